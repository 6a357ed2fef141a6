// What the file readers refuse before reading (pipes, devices, files far too large) and
// how they limit what they read (coordinates beyond any page).
#include "EvzTestSupport.h"

#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace evztest;

TEST(ReaderLimits, OnlyRegularFilesOfASaneSizeAreRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.evz"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString small = dir.filePath(QStringLiteral("small.pvz"));
    {
        QFile f(small);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PVZ_END\r\n");
    }
    struct Case { QString path; qint64 limit; const char* why; };
    const Case refused[] = {
        {fifo, EvzReader::MaxFileBytes, "not a regular file"},
        {QStringLiteral("/dev/zero"), EvzReader::MaxFileBytes, "not a regular file"},
        {dir.path(), EvzReader::MaxFileBytes, "not a regular file"},
        {small, 8, "file too large"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            EvzReader::fromFile(c.path, c.limit);
            ADD_FAILURE() << "read";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("ファイルが開けません (%1)").arg(QLatin1String(c.why)));
        }
    }
    EvzReader r = EvzReader::fromFile(small, 9);
    EXPECT_EQ(r.readLine(), QStringLiteral("PVZ_END"));
}

// Objects at the far end of the number range: their coordinates are limited to what a
// page can hold, so drawing them and writing them back stays within the int range.
TEST(ReaderLimits, FarCoordinatesAreLimitedAndDraw) {
    ResetVzGlobals();
    CVzDoc doc;
    {
        EvzReader r(readData("far_parts.pvz"));
        doc.LoadPvz(r);
    }
    ASSERT_EQ(doc.GetCurrentPageCol().size(), 3u);
    QImage surface(320, 240, QImage::Format_RGB32);
    QPainter p(&surface);
    for (const auto& o : doc.GetCurrentPageCol()) {
        SCOPED_TRACE(o->FileKeyword().toStdString());
        for (double v : {o->left(), o->top(), o->width(), o->height()}) {
            EXPECT_GE(v, -32768);
            EXPECT_LE(v, 32767);
        }
        EXPECT_EQ(o->left(), 32767);
        o->ReDraw(p);
        doc.SelectObject(o.get(), true);
    }
    p.end();
    const QByteArray parts = savePvz(doc);
    CVzDoc again;
    EvzReader r(parts);
    again.LoadPvz(r);
    for (const auto& o : again.GetCurrentPageCol()) again.SelectObject(o.get(), true);
    EXPECT_EQ(savePvz(again), parts);
    ResetVzGlobals();
}
