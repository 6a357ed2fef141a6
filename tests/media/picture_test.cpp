// The picture and the picture list: import and fitting, colour reduction, the project
// section, the download-script data lines and the C arrays.
#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <deque>

#include <gtest/gtest.h>

namespace {

// Answers questions from a list and records them.
class AnswerUi : public CVzNullUi {
public:
    // Answers are taken from the front. Once the queue is empty, every further question gets No.
    std::deque<Answer> answers;
    QStringList questions;
    // Each question text is recorded before it is answered, and the bool argument is ignored.
    Answer Question(const QString& text, bool) override {
        questions << text;
        const Answer a = answers.empty() ? Answer::No : answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
};

class PictureGlobals : public ::testing::Test {
protected:
    // Tests on this fixture set Mono4Mode and BlueMode. Resetting them here keeps later tests from
    // inheriting a grey flag.
    void TearDown() override { ResetVzGlobals(); }
};

QImage filled(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// The mode is set before SetImage, so the import converts in that mode. Limits of 0, 0 mean the
// picture is not fitted, as the last fitting case shows.
std::unique_ptr<CVzPicture> picture(const QImage& img, short mode, short dither = 0) {
    auto p = std::make_unique<CVzPicture>();
    p->setColormode(mode);
    EXPECT_TRUE(p->SetImage(img, 0, 0, dither));
    return p;
}

// The writer is flushed before the buffer is read, so buffered lines reach the returned bytes.
QByteArray saved(const CVzPictures& list) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EvzWriter w(&buffer);
    list.SaveEvz(w);
    w.flush();
    return buffer.data();
}

// Loads a section from its lines (the "PICTURES" keyword included).
void load(CVzPictures& list, const QByteArray& bytes, CVzUi& ui) {
    // Loadevz gets the reader positioned after the keyword, so the keyword line is read and
    // checked here.
    EvzReader r(bytes);
    EXPECT_EQ(r.readLine(), QStringLiteral("PICTURES"));
    list.Loadevz(r, ui);
}

// A 2 x 2 picture of one colour shows the dither pattern through the four thresholds.
struct ConversionCase {
    const char* name;
    short mode;
    short dither;
    bool mono4;
    bool blue;
    // Index i is the pixel at x = i % 2, y = i / 2, so entry 1 is x 1, y 0. The threshold at (1,1)
    // is the one that differs in every dithered case.
    std::array<quint32, 4> expected;  // (0,0), (0,1), (1,0), (1,1)
};

// In grey mode the level is the grey value divided by 16 and shown times 16: 152 / 16 = 9, shown
// as 0x90. The data-line test writes the same 9 as "09".
TEST_F(PictureGlobals, ConversionFollowsModeDitherAndGreyFlags) {
    // (100, 200, 40): grey 151.86 -> 152.
    const QRgb colour = qRgb(100, 200, 40);
    const ConversionCase cases[] = {
        {"64 colours", 0, 0, false, false, {0x55FF00, 0x55FF00, 0x55FF00, 0x55FF00}},
        {"64 colours dithered", 0, 1, false, false, {0xAAFF55, 0xAAFF55, 0xAAFF55, 0x55FF00}},
        {"256 colours", 1, 0, false, false, {0x6CD800, 0x6CD800, 0x6CD800, 0x6CD800}},
        {"256 colours dithered", 1, 1, false, false, {0x6CD800, 0x90FC55, 0x6CFC55, 0x6CD800}},
        {"grey", 2, 0, false, false, {0x909090, 0x909090, 0x909090, 0x909090}},
        {"grey dithered", 2, 1, false, false, {0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0x909090}},
        {"grey four levels", 2, 0, true, false, {0x505050, 0x505050, 0x505050, 0x505050}},
        {"grey four levels dithered", 2, 1, true, false, {0xA0A0A0, 0xA0A0A0, 0xA0A0A0, 0x505050}},
        {"grey blue tint", 2, 0, false, true, {0x907AAA, 0x907AAA, 0x907AAA, 0x907AAA}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mono4Mode = c.mono4;
        BlueMode = c.blue;
        // Imported in 64 colours and then switched, so the switch reconverts.
        auto p = picture(filled(2, 2, colour), CVzPicture::Colors64, c.dither);
        p->setColormode(c.mode);
        // isMono4 follows the global at the time of conversion.
        EXPECT_EQ(p->isMono4(), c.mono4);
        const std::vector<quint32> expected(c.expected.begin(), c.expected.end());
        // displayPixels holds 0xRRGGBB without alpha. The displayed image adds an alpha of 0xff,
        // which is why the pixel check ORs it in.
        EXPECT_EQ(p->displayPixels(), expected);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p->displayImage().pixel(i % 2, i / 2), 0xff000000u | c.expected[size_t(i)]) << i;
    }
}

TEST(Picture, FittingResamplesByNearestNeighbour) {
    struct Case {
        // Source size, page limits and fitted size, then the source row and column each fitted
        // pixel takes. An empty list means every second row or column.
        int w, h, lw, lh, fw, fh;
        std::vector<int> rows, cols;
    };
    const Case cases[] = {
        {40, 10, 20, 100, 20, 5, {0, 2, 4, 6, 8}, {}},  // wider than the page: page width, height in proportion
        {10, 40, 100, 20, 5, 20, {}, {0, 2, 4, 6, 8}},  // taller than the page
        {7, 3, 5, 100, 5, 2, {0, 1}, {0, 1, 2, 4, 5}},  // 3 * 5 / 7 = 2.14 -> 2
        {7, 3, 0, 2, 7, 3, {0, 1, 2}, {0, 1, 2, 3, 4, 5, 6}},  // no fitting without both limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " into " << c.lw << "x" << c.lh);
        QImage img(c.w, c.h, QImage::Format_RGB32);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) img.setPixel(x, y, qRgb(0, y, x));
        CVzPicture p;
        ASSERT_TRUE(p.SetImage(img, c.lw, c.lh, 0));
        ASSERT_EQ(p.width(), c.fw);
        ASSERT_EQ(p.height(), c.fh);
        for (int r = 0; r < c.fh; ++r)
            for (int col = 0; col < c.fw; ++col) {
                const int sr = c.rows.empty() ? r * 2 : c.rows[size_t(r)];
                const int sc = c.cols.empty() ? col * 2 : c.cols[size_t(col)];
                EXPECT_EQ(p.sourcePixels()[size_t(r * c.fw + col)], quint32(sr << 8 | sc)) << r << "," << col;
            }
    }
}

TEST(Picture, PaintsTheDisplayPixelsAtNaturalAndStretchedSize) {
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(1, 0, qRgb(0, 0, 255));
    // In 256 colours the red shows as 252 while the blue stays 255, as the expected table holds.
    auto p = picture(img, CVzPicture::Colors256);
    QImage page = filled(8, 4, qRgb(0, 255, 0));
    {
        QPainter painter(&page);
        p->PaintPicture(painter, 1, 0);
        // The second call stretches the 2 x 1 picture to 4 x 2 at (4,2), so each source pixel
        // covers a 2 x 2 square.
        p->PaintPicture(painter, 4, 2, 4, 2);
    }
    const QRgb r = qRgb(252, 0, 0), b = qRgb(0, 0, 255), g = qRgb(0, 255, 0);
    const QRgb expected[4][8] = {{g, r, b, g, g, g, g, g},
                                 {g, g, g, g, g, g, g, g},
                                 {g, g, g, g, r, r, b, b},
                                 {g, g, g, g, r, r, b, b}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(page.pixel(x, y), expected[y][x]) << x << "," << y;
}

TEST(Picture, ImportsFilesAndTheClipboard) {
    QTemporaryDir dir;
    QImage img(3, 2, QImage::Format_RGB32);
    for (int i = 0; i < 6; ++i) img.setPixel(i % 3, i / 3, qRgb(i * 40, 255 - i, i));
    const QString png = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(img.save(png));
    CVzPicture p;
    // A 3 x 2 image fits within 320 x 240 untouched, and source pixels drop the alpha byte, hence
    // the 0xffffff mask.
    ASSERT_TRUE(p.SetPicture(png, 320, 240, 0));
    ASSERT_EQ(p.width(), 3);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.sourcePixels()[size_t(i)], img.pixel(i % 3, i / 3) & 0xffffffu);

    QGuiApplication::clipboard()->setImage(filled(5, 4, qRgb(1, 2, 3)));
    CVzPicture clip;
    // The name "ClipBoard" takes the clipboard image instead of a file.
    ASSERT_TRUE(clip.SetPicture(QStringLiteral("ClipBoard"), 0, 0, 0));
    EXPECT_EQ(clip.width(), 5);
    EXPECT_EQ(clip.sourcePixels()[0], 0x010203u);
}

// Transparent dots of PNG files and of palette images (as GIF files load) are laid over
// white before the colours are reduced.
TEST(Picture, TransparencyIsLaidOverWhite) {
    QTemporaryDir dir;
    QImage img(4, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, qRgba(0, 0, 0, 0));        // fully transparent, black colour bytes
    img.setPixel(1, 0, qRgba(255, 0, 0, 128));    // half-transparent red
    img.setPixel(2, 0, qRgba(0, 0, 255, 255));    // opaque blue
    img.setPixel(3, 0, qRgba(10, 200, 30, 0));    // transparent green
    const QString png = dir.filePath(QStringLiteral("alpha.png"));
    ASSERT_TRUE(img.save(png));
    CVzPicture p;
    ASSERT_TRUE(p.SetPicture(png, 0, 0, 0));
    // Half-transparent red over white gives green and blue of 255 * (255 - 128) / 255 = 127, that
    // is 0x7F. Fully transparent dots come out white whatever their colour bytes hold.
    EXPECT_EQ(p.sourcePixels(), (std::vector<quint32>{0xFFFFFF, 0xFF7F7F, 0x0000FF, 0xFFFFFF}));

    QImage indexed(2, 1, QImage::Format_Indexed8);
    // Palette entry 0 is transparent, so dot 0 comes out white, while entry 1 keeps 0x008000.
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgb(0, 128, 0)});
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    CVzPicture gif;
    ASSERT_TRUE(gif.SetImage(indexed, 0, 0, 0));
    EXPECT_EQ(gif.sourcePixels(), (std::vector<quint32>{0xFFFFFF, 0x008000}));
}

TEST(Picture, RefusesBadImagesAndKeepsThePicture) {
    QTemporaryDir dir;
    // Writes the bytes to a file in the temporary directory and returns its path.
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        filled(64, 64, qRgb(10, 20, 30)).save(&b, "PNG");
    }
    // A BMP header declaring 9000 x 9000 pixels of 24 bits, and nothing after it.
    QByteArray huge("BM", 2);
    // Appends v as four little-endian bytes.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i) huge.append(char((v >> (8 * i)) & 0xff));
    };
    // The comma operator calls the lambda left to right, laying out file size, reserved, pixel
    // offset 54, header size 40, width and height. A full 9000 x 9000 image at 24 bits would need
    // 243,000,000 bytes.
    le32(54 + 16), le32(0), le32(54), le32(40), le32(9000), le32(9000);
    huge.append("\x01\x00\x18\x00", 4);
    le32(0), le32(0), le32(2835), le32(2835), le32(0), le32(0);
    huge.append(QByteArray(16, '\0'));

    // These are a cut PNG, text posing as a BMP, the oversized header, a path that does not exist,
    // and the name "RES99999".
    const QString files[] = {
        write("truncated.png", png.left(png.size() / 2)),
        write("text.bmp", "this is not a picture\r\n"),
        write("huge.bmp", huge),
        dir.filePath(QStringLiteral("missing.png")),
        QStringLiteral("RES99999"),
    };
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // Each attempt starts from a 1 x 1 picture of (9,9,9), so a failed load can be checked to
        // leave it untouched. The error text must contain the path.
        auto p = picture(filled(1, 1, qRgb(9, 9, 9)), CVzPicture::Colors256);
        QString error;
        EXPECT_FALSE(p->SetPicture(path, 0, 0, 1, &error));
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        // The declared size is refused before anything is decoded.
        if (path.endsWith(QLatin1String("huge.bmp"))) {
            EXPECT_TRUE(error.contains(QLatin1String("9000 x 9000"))) << error.toStdString();
        }
        EXPECT_EQ(p->width(), 1);
        EXPECT_EQ(p->sourcePixels(), std::vector<quint32>{0x090909u});
        EXPECT_EQ(p->isDiza(), 0);
    }
}

TEST(Picture, DataLinesAndProgress) {
    struct Case {
        int w, h;
        short mode;
        bool export64;
        QRgb colour;
        QByteArray expected;
        long progress;
    };
    // A data line holds at most 16 hex values, and each row ends its last line. A row of exactly
    // 16 therefore leaves an empty line after it, and a row of 20 splits 16 + 4.
    const QByteArray ff16 = QByteArray("ff,").repeated(16);
    const QByteArray row20 = ff16 + "\r\n" + QByteArray("ff,ff,ff,ff") + "\r\n";
    const Case cases[] = {
        {16, 1, 1, false, qRgb(255, 255, 255), "16, 1\r\n" + ff16 + "\r\n\r\n", 1},
        {20, 2, 1, false, qRgb(255, 255, 255), "20, 2\r\n" + row20 + row20, 3},
        {3, 1, 0, true, qRgb(255, 255, 255), "3, 1\r\n3f,3f,3f\r\n", 0},
        {2, 1, 0, false, qRgb(100, 200, 40), "2, 1\r\n5c,5c\r\n", 0},  // 85,255,0 -> 010 111 00
        {2, 1, 2, false, qRgb(100, 200, 40), "2, 1\r\n09,09\r\n", 0},  // grey 152 / 16 from the source
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        auto p = picture(filled(c.w, c.h, c.colour), c.mode);
        BufferScriptOut out;
        ProgressSink count;
        if (c.export64)
            p->Export64Bitmap(out, count);
        else
            p->Export256Bitmap(out, count);
        EXPECT_EQ(out.bytes(), c.expected);
        EXPECT_EQ(count.Value(), c.progress);
        // The expected size is one line per started block of 16 values per row, plus the size
        // line: 20 x 2 gives (1 + 1) * 2 + 1 = 5.
        EXPECT_EQ(p->ExportSizeBitmap(), (c.w / 16 + 1) * c.h + 1);
    }
}

TEST(Pictures, ScriptBlocksAndCArrays) {
    CVzPictures list;
    list.SetPicture(3, picture(filled(20, 2, qRgb(255, 255, 255)), CVzPicture::Colors256));
    list.SetPicture(7, picture(filled(1, 1, qRgb(0, 0, 255)), CVzPicture::Colors64));

    BufferScriptOut out;
    ProgressSink count;
    // Each filled slot becomes a "B<index>" line followed by its data lines, taken in slot order.
    list.ExportKsv850(out, count);
    EXPECT_TRUE(out.bytes().startsWith("B3\r\n20, 2\r\n"));
    EXPECT_TRUE(out.bytes().endsWith("\r\nB7\r\n1, 1\r\n03\r\n"));
    EXPECT_EQ(count.Value(), 1 + 3 + 1 + 0);
    // Each picture counts its bitmap size plus one for its B line: 5 + 1 for the 20 x 2 picture
    // and 2 + 1 for the 1 x 1 one.
    EXPECT_EQ(list.ExportSizeKsv850(), (2 * 2 + 1 + 1) + (1 + 1 + 1));

    BufferScriptOut k730;
    list.ExportKsv730(k730, count);
    EXPECT_TRUE(k730.bytes().endsWith("\r\nB7\r\n1, 1\r\n03\r\n"));
    // For the KSV730 the white 256-colour picture is written with 64-colour values, 3f.
    EXPECT_TRUE(k730.bytes().contains("\r\n3f,3f,3f,3f\r\n"));

    BufferScriptOut c;
    QStringList declarations;
    list.ExportC(c, &declarations);
    const QByteArray ff16 = QByteArray("0xff,").repeated(16);
    // Each array starts with the width and height as big-endian 16-bit values, 0x0014 and 0x0002
    // for 20 x 2. The last value has no trailing comma.
    EXPECT_EQ(c.bytes(), "const unsigned char bitmapdata_B3[]={\r\n0x00,0x14,0x00,0x02,\r\n\t" + ff16 +
                             "\r\n\t0xff,0xff,0xff,0xff,\r\n\t" + ff16 + "\r\n\t0xff,0xff,0xff,0xff\r\n};\r\n" +
                             "const unsigned char bitmapdata_B7[]={\r\n0x00,0x01,0x00,0x01,\r\n\t0x03\r\n};\r\n");
    EXPECT_EQ(declarations, QStringList({QStringLiteral("extern const unsigned char bitmapdata_B3[];"),
                                         QStringLiteral("extern const unsigned char bitmapdata_B7[];")}));
}

TEST(Pictures, ModesForTheModel) {
    CVzPictures list;
    list.SetPicture(0, picture(filled(1, 1, qRgb(0, 0, 0)), CVzPicture::Colors64));
    // Opening a project gives its pictures the mode a new picture gets: 256 colours on
    // every colour model but the KSV730.
    const short newModes[6] = {0, 1, 1, 1, 1, 2};
    for (short k = 0; k < 6; ++k) {
        // The picture imported in 64 colours ends in the new-picture mode for each of models 0 to
        // 5.
        list.SetMode(k);
        EXPECT_EQ(list.getPicture(0)->Colormode(), newModes[k]) << k;
        EXPECT_EQ(CVzPictures::NewPictureMode(k), newModes[k]) << k;
    }
}

TEST_F(PictureGlobals, SectionRoundTripsByteForByte) {
    Mono4Mode = true;
    CVzPictures list;
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(0, 0, 255));
    img.setPixel(1, 0, qRgb(0, 0, 0));
    list.SetPicture(0, picture(img, CVzPicture::Colors256));
    list.SetPicture(1023, picture(filled(17, 3, qRgb(18, 52, 86)), CVzPicture::Grey16, 1));
    const QByteArray bytes = saved(list);
    // A picture line holds width, height, each source pixel in hex without leading zeros, then
    // mode, dither and a flag. Blue 0x0000FF is written "FF" and black is written "0".
    EXPECT_TRUE(bytes.startsWith("PICTURES\r\nINDEX\r\n 0 \r\nPICTURE\r\n2,1,FF,0,1,0,True,\r\nINDEX\r\n 1 \r\n"));
    // The 17 x 3 picture has 51 pixels of qRgb(18, 52, 86), that is 0x123456. It ends with mode 2,
    // dither 1 and the flag saved while Mono4Mode was on.
    EXPECT_TRUE(bytes.endsWith("INDEX\r\n 1023 \r\nPICTURE\r\n17,3," + QByteArray("123456,").repeated(51) +
                               "2,1,True,\r\nPICTURES_END\r\n"));
    // Every slot from 0 to 1023 gets an INDEX line, and only filled slots are followed by PICTURE.
    EXPECT_EQ(bytes.count("INDEX\r\n"), 1024);

    // Loading with the global off still saves the same bytes and shows the same pixels, so the
    // grey flag comes from the file, not the global.
    Mono4Mode = false;
    CVzPictures again;
    CVzNullUi ui;
    load(again, bytes, ui);
    EXPECT_EQ(saved(again), bytes);
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(again.getPicture(1023)->displayPixels(), list.getPicture(1023)->displayPixels());
}

TEST(Pictures, LoadingOverAFilledSlotAsksFirst) {
    const QByteArray section = "PICTURES\r\nINDEX\r\n 5 \r\nPICTURE\r\n2,1,0,0,0,0,False,\r\nPICTURES_END\r\n";
    for (auto answer : {CVzUi::Answer::Yes, CVzUi::Answer::No}) {
        CVzPictures list;
        list.SetPicture(5, picture(filled(1, 1, qRgb(1, 1, 1)), 0));
        QSignalSpy changed(&list, &CVzPictures::ChangedPic);
        AnswerUi ui;
        ui.answers = {answer};
        load(list, section, ui);
        EXPECT_EQ(ui.questions, QStringList{QStringLiteral("ビットマップ5は既に存在します。上書きしますか？")});
        const bool yes = answer == CVzUi::Answer::Yes;
        EXPECT_EQ(list.getPicture(5)->width(), yes ? 2 : 1);
        // Only an overwrite emits ChangedPic, carrying the index, width and height: 5, 2, 1.
        ASSERT_EQ(changed.count(), yes ? 1 : 0);
        if (yes) {
            EXPECT_EQ(changed[0], QVariantList({5, 2, 1}));
        }
    }
}

TEST(Pictures, BadSectionsStopTheLoadAtTheirLine) {
    struct Case {
        const char* body;  // after the "PICTURES" line
        int line;
    };
    // Lines count from the PICTURES line as 1. A missing PICTURES_END or record reports the line
    // after the last one, and each bad record reports the line it is on.
    const Case cases[] = {
        {"INDEX\r\n 1024 \r\n", 3},
        {"INDEX\r\n-1\r\n", 3},
        {"INDEX\r\nfive\r\n", 3},
        {"PICTURE\r\n1,1,0,0,0,False,\r\n", 2},
        {"BITMAP\r\n", 2},
        {"INDEX\r\n 0 \r\n", 4},  // no PICTURES_END
        {"INDEX\r\n 0 \r\nPICTURE\r\n0,1,0,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n9000,1,0,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n8192,8192,0,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n2,1,FF,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,XY,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,123456789,0,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,FF,3,0,False,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,FF,0,0,Maybe,\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n1,1,FF,0,0,False\r\n", 5},
        {"INDEX\r\n 0 \r\nPICTURE\r\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CVzPictures list;
        CVzNullUi ui;
        try {
            load(list, QByteArray("PICTURES\r\n") + c.body, ui);
            ADD_FAILURE() << "loaded";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
        }
        // A load that throws keeps none of the pictures it read.
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST(Pictures, SlotsAndRange) {
    CVzPictures list;
    // Slots run from 0 to 1023. Indexes outside that range are refused, and getPicture returns
    // null for them.
    EXPECT_FALSE(list.SetPicture(1024, std::make_unique<CVzPicture>()));
    EXPECT_FALSE(list.SetPicture(-1, std::make_unique<CVzPicture>()));
    EXPECT_EQ(list.getPicture(1024), nullptr);
    QSignalSpy changed(&list, &CVzPictures::ChangedPic);
    EXPECT_TRUE(list.SetPicture(1023, picture(filled(1, 1, 0), 0)));
    // Filling an empty slot emits nothing, while replacing a filled one emits the index and the
    // new size.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(list.SetPicture(1023, picture(filled(3, 2, 0), 0)));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0], QVariantList({1023, 3, 2}));
    EXPECT_EQ(list.Count(), 1);
    list.ErasePicture(1023);
    EXPECT_EQ(list.getPicture(1023), nullptr);
}

} // namespace
