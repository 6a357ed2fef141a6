#include "ui/main/ToolIcons.h"

#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

// The objects of the drawing bands have pictures, not letters: each has its own drawing at
// the double scale (not an enlarged small picture), carries ink and differs from every other.
TEST(ToolIcons, ObjectToolsHaveOwnPicturesSharpAtDoubleScale) {
    const char* keys[] = {"BITMAP",   "TEXT",   "SW",       "SW730",    "COUNTER",  "TEXTBOX",
                          "LAMP",     "METER",  "TREND",    "TENKEY",   "ALPHAKEY", "KANAKEY",
                          "BARGRAPH", "CHARTGRAPH", "CLOCK", "CALENDAR"};
    QSet<QByteArray> seen;
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        const QIcon icon = ToolIcons::ForKey(QString::fromLatin1(key));
        ASSERT_FALSE(icon.isNull());
        const QImage big = icon.pixmap(QSize(24, 24), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(big.size(), QSize(48, 48));
        const QImage small = icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_NE(big, small.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_NE(big, small.scaled(48, 48));
        int ink = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (qAlpha(big.pixel(x, y)) > 128) ++ink;
        EXPECT_GT(ink, 48 * 48 / 20);
        seen.insert(QByteArray(reinterpret_cast<const char*>(small.constBits()), small.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), int(std::size(keys)));
}
