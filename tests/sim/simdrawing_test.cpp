// The drawing commands and the head's bitmaps and fonts as the simulator reads them from
// hand-written scripts.
#include "core/Cp932.h"
#include "sim/SimTerminal.h"

#include <gtest/gtest.h>

namespace {

QByteArray script(const QStringList& lines) { return Cp932::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

QStringList page(const QStringList& body, const QString& frame = QStringLiteral("P1,ff{")) {
    return QStringList{frame, QStringLiteral("MI"), QStringLiteral("ME")} + body + QStringList{QStringLiteral("}")};
}

} // namespace

TEST(SimDrawing, BitmapsAndFontsOfTheHeadAreStoredAndShown) {
    QStringList s{"B3", "2, 2", "e0,1c", "03,ff",
                  // 16 wide: each row is a full line with its comma, then an empty line.
                  "B4", "16, 1", "00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,", "",
                  // A 9 x 1 font: two bytes a row, 26 bytes over two lines.
                  "C2,9,1,26", "80,80,00,00,80,00,00,80,ff,ff,00,00,00,00,00,00",
                  "00,00,00,00,00,00,00,00,01,00"};
    s += page({"DI,5,6,3", "DI,0,10,4", "DI,50,50,9"});
    SimTerminal t(4, QSize(64, 32));
    EXPECT_TRUE(t.Load(script(s))) << t.Errors().join(u'\n').toStdString();

    ASSERT_EQ(t.Media().pictures.count(3), 1u);
    const QImage& b3 = t.Media().pictures.at(3);
    ASSERT_EQ(b3.size(), QSize(2, 2));
    EXPECT_EQ(b3.pixel(0, 0), qRgb(252, 0, 0));
    EXPECT_EQ(b3.pixel(1, 0), qRgb(0, 252, 0));
    EXPECT_EQ(b3.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(b3.pixel(1, 1), qRgb(252, 252, 255));
    ASSERT_EQ(t.Media().pictures.at(4).size(), QSize(16, 1));
    EXPECT_EQ(t.Media().pictures.at(4).pixel(15, 0), qRgb(0, 108, 255));

    const auto& set = t.Media().fontGlyphs.at(2);
    ASSERT_EQ(set.size(), 13u);
    auto ink = [&](char16_t c, int x) { return set.at(c).pixelIndex(x, 0) == 1; };
    // Glyph g is bytes 2g and 2g + 1, counted across the line end.
    EXPECT_TRUE(ink(u'0', 0));
    EXPECT_TRUE(ink(u'0', 8));  // the second byte of the row
    EXPECT_FALSE(ink(u'1', 0));
    EXPECT_TRUE(ink(u'2', 0) && !ink(u'2', 8));
    EXPECT_TRUE(!ink(u'3', 0) && ink(u'3', 8));
    EXPECT_TRUE(ink(u'4', 7) && ink(u'4', 8));  // ff, ff: bits past the width are dropped
    EXPECT_FALSE(ink(u'-', 0));
    EXPECT_TRUE(ink(u'.', 7) && !ink(u'.', 0));
    EXPECT_EQ(set.at(u'.').size(), QSize(9, 1));

    // The page shows both bitmaps; a bitmap the flash does not hold shows nothing.
    const QImage& screen = t.Screen();
    EXPECT_EQ(screen.pixel(5, 6), qRgb(252, 0, 0));
    EXPECT_EQ(screen.pixel(6, 7), qRgb(252, 252, 255));
    EXPECT_EQ(screen.pixel(15, 10), qRgb(0, 108, 255));
    EXPECT_EQ(screen.pixel(50, 30), qRgb(252, 252, 255));  // the page's background "ff"
}

TEST(SimDrawing, CommandsThatCannotBeReadAreReportedWithTheirLine) {
    const struct { int model; QStringList head; QString line; } cases[] = {
        {4, {}, "DB,1,2,3,4,ff"},                 // a field short
        {4, {}, "DB,1,2,3,x,ff,00"},              // not a number
        {4, {}, "DB,1,2,3,4,zz,00"},              // not a colour
        {5, {}, "DB,1,2,3,4,10,00"},              // no grey of the KSV640
        {4, {}, "DC,5,5,-1,2,ff,00"},             // negative radius
        {4, {}, "DN,0,0,9,9,-1,ff,00"},
        {4, {}, "DS,0,0,9,9,2,ff,00"},
        {4, {}, "DL,1,2,3,4,ff,'x"},              // a text where none belongs
        {4, {}, "DO,4,0,0,0,ff,00,'x"},           // no character size 4
        {4, {}, "DO,0,0,0,0,ff,00"},              // the text is missing
        {4, {}, "DI,0,0,1024"},
        {2, {}, "DX,1,2"},                        // no such command
        {4, {"B5", "3, 1", "00,01"}, ""},         // a code short
        {4, {"B6", "0, 1"}, ""},                  // no size
        {4, {"B7", "2, 3", "00,00"}, ""},         // the script ends inside the bitmap
        {5, {"B8", "1, 1", "10"}, ""},            // a code the KSV640 has not
        {4, {"C3,8,1,13", "00"}, ""},             // no such font set
        {4, {"C0,8,1,12", "00"}, ""},             // the byte count does not fit the size
        {4, {"C1,8,1,13", "00,00"}, ""},          // the script ends inside the font
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.head.join(u'|') + c.line).toStdString());
        QStringList s = c.head;
        const int line = int(s.size()) + 4;
        s += page(c.line.isEmpty() ? QStringList{"DB,0,0,1,1,00,00"} : QStringList{c.line, "DB,0,0,1,1,00,00"},
                  c.model == 5 ? QStringLiteral("P1,0f{") : QStringLiteral("P1,ff{"));
        SimTerminal t(c.model, QSize(32, 32));
        EXPECT_FALSE(t.Load(script(s)));
        ASSERT_EQ(t.Errors().size(), 1) << t.Errors().join(u'\n').toStdString();
        if (!c.line.isEmpty()) {
            EXPECT_TRUE(t.Errors()[0].startsWith(QStringLiteral("line %1: ").arg(line)));
        }
        // The next line is still read and drawn.
        EXPECT_EQ(t.Screen().pixel(1, 1), qRgb(0, 0, 0));
    }
}
