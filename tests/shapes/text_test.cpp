// Texts and widget labels: geometry, records (including hostile texts), the script
// forms of every model, C lines, drawing in the four sizes, creation and moving.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "render/TerminalGlyphs.h"
#include "shapes/CVzLabel.h"
#include "shapes/CVzText.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include "ShapeScript.h"

#include <gtest/gtest.h>

namespace {

// Screen values of the 256-colour models, which read back unchanged.
constexpr qint32 kRed = 252, kWhite = 16776444, kBlue = 16711680;
const QString kSep = QString(QChar(0x15));
const QString kBr = QString(QChar(0x13));

class Text : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }

    static QByteArray saved(const CVzObject& o) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EvzWriter w(&buf);
        o.SaveEvz(w);
        w.flush();
        return bytes;
    }
    // A record as the file holds it: keyword line and record line, CP932, CR LF.
    static QByteArray file(const QString& keyword, const QString& line) {
        return Cp932::Encode(keyword + QStringLiteral("\r\n") + line + QStringLiteral("\r\n"));
    }
    static std::unique_ptr<CVzText> load(const QString& line) {
        auto t = std::make_unique<CVzText>();
        EvzReader r(Cp932::Encode(line + QStringLiteral("\r\n")));
        t->Loadevz(r);
        EXPECT_TRUE(r.atEnd());
        return t;
    }
    static std::unique_ptr<CVzText> make(const QString& text, int size, int pitch, double left = 10, double top = 20,
                                         short align = 0, qint32 fore = kRed, qint32 back = kWhite) {
        auto t = std::make_unique<CVzText>();
        t->setTEXT(text);
        t->setSize(size);
        t->setPitch(pitch);
        t->setLeft(left);
        t->setTop(top);
        t->Alignment = align;
        t->setForeColor(fore);
        t->setBackColor(back);
        return t;
    }
    using Model = ShapeScript::Model;
    using enum ShapeScript::Model;
    static QByteArray script(const CVzObject& o, Model m, long* steps = nullptr) {
        return ShapeScript::Export(o, m, steps).bytes();
    }
};

TEST_F(Text, DerivedBoxAndIsSize) {
    struct Case { QString text; int size, pitch; double w, h; };
    const Case cases[] = {
        {QStringLiteral("AB\r\nABC"), 0, 1, 26, 32},          // the last line counts
        {QStringLiteral("ABC\r\nXYZ"), 0, 2, 28, 32},         // ties: the first line
        {QStringLiteral("漢字"), 2, 0, 64, 32},                // two bytes per full-width character
        {QStringLiteral("A"), 1, 0, 8, 32},
        {QStringLiteral("ｱｲ"), 3, 5, 53, 48},                 // half-width katakana is one byte
        {QStringLiteral("A\r\n\r\nB"), 0, 0, 8, 48},          // an empty line keeps its height
        {QString(), 3, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto t = make(c.text, c.size, c.pitch);
        EXPECT_EQ(t->width(), c.w);
        EXPECT_EQ(t->height(), c.h);
        t->setWidth(500);
        t->setHeight(-3);
        EXPECT_EQ(t->width(), c.w);
        EXPECT_EQ(t->left(), 10);
    }

    CVzDoc doc;
    auto t = make(QString(40, QLatin1Char('x')), 0, 0);  // 320 wide: fits exactly
    t->setParent(&doc);
    EXPECT_TRUE(t->IsSize());
    t->setPitch(1);
    EXPECT_FALSE(t->IsSize());
    t->setTEXT(QStringLiteral("A\r\nB\r\nC\r\nD\r\nE"));
    t->setSize(3);  // 5 x 48 = 240 high
    EXPECT_TRUE(t->IsSize());
    t->setTEXT(t->TEXT() + QStringLiteral("\r\nF"));
    EXPECT_FALSE(t->IsSize());
}

TEST_F(Text, RecordsByteForByte) {
    // Records as written: the text runs to 0x15 with 0x13 between lines, so commas,
    // full-width characters and an empty text all come back unchanged.
    const QString lines[] = {
        QStringLiteral("10,20,252,16776444,1,0,AB") + kBr + QStringLiteral("ABC") + kSep + "False" + kSep + "0" + kSep,
        QStringLiteral("0,0,16711680,-1,10,3,a,b,,c 漢字ｶﾅ,") + kSep + "True" + kSep + "2" + kSep,
        QStringLiteral("300,220,0,-1,0,0,") + kSep + "False" + kSep + "1" + kSep,
        QStringLiteral("5,6,0,0,0,2,") + kBr + kBr + kSep + "False" + kSep + "0" + kSep,
    };
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        auto t = load(line);
        EXPECT_EQ(saved(*t), file(QStringLiteral("TEXT"), line));
        EXPECT_EQ(saved(*t->CopyObj()), file(QStringLiteral("TEXT"), line));
    }
    auto t = load(lines[1]);
    EXPECT_EQ(t->TEXT(), QStringLiteral("a,b,,c 漢字ｶﾅ,"));
    EXPECT_TRUE(t->IsMoveLock);
    EXPECT_EQ(t->Alignment, 2);
    EXPECT_EQ(load(lines[3])->LineCount(), 3);

    // An older record ends with the text; fractions are cut; the copy rounds its position.
    t = load(QStringLiteral("12.7,3.2,252,-1,1,1,Hello, world"));
    EXPECT_EQ(t->text(), QStringLiteral("Hello, world"));
    EXPECT_EQ(t->left(), 12);
    EXPECT_EQ(saved(*t), file(QStringLiteral("TEXT"), QStringLiteral("12,3,252,-1,1,1,Hello, world") + kSep + "False" +
                                                          kSep + "0" + kSep));
    t->setLeft(7.5);
    EXPECT_EQ(t->CopyObj()->left(), 8);
}

TEST_F(Text, HostileTextsKeepTheRecordAndTheScriptLines) {
    // Typed or pasted text: every kind of line end becomes a line break, the field
    // separator a blank; a character CP932 cannot hold is written as '?'.
    auto t = make(QStringLiteral("a\rb\nc\r\nd") + kSep + QStringLiteral("e,f\u00e9"), 0, 0, 1, 2, 0, 0, -1);
    EXPECT_EQ(t->text(), QStringLiteral("a") + kBr + "b" + kBr + "c" + kBr + QStringLiteral("d e,f\u00e9"));
    EXPECT_EQ(t->TEXT(), QStringLiteral("a\r\nb\r\nc\r\nd e,f\u00e9"));
    const QString expected = QStringLiteral("1,2,0,-1,0,0,a") + kBr + "b" + kBr + "c" + kBr + "d e,f?" + kSep +
                             "False" + kSep + "0" + kSep;
    const QByteArray bytes = saved(*t);
    EXPECT_EQ(bytes, file(QStringLiteral("TEXT"), expected));
    EXPECT_EQ(bytes.count("\r\n"), 2);
    EXPECT_EQ(saved(*load(expected)), bytes);

    // A very long line stays one record line and one script line.
    auto longText = make(QString(5000, QLatin1Char('x')), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(longText->width(), 40000);
    EXPECT_FALSE(longText->IsSize());
    EXPECT_EQ(saved(*load(QString::fromLatin1(saved(*longText)).section(QStringLiteral("\r\n"), 1, 1))),
              saved(*longText));
    const QByteArray lines = script(*longText, Ksv850);
    EXPECT_EQ(lines.count("\r\n"), 1);
    EXPECT_TRUE(lines.startsWith("DO,0,0,0,0,00,00,'xxx"));

    // C: quotes and backslashes cannot end the string early.
    auto quoted = make(QStringLiteral("say \"hi\" \\"), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(script(*quoted, C), QByteArray("\tputS(0,0,0,0,(unsigned char *)\"say \\\"hi\\\" \\\\\",0x00,0x00);\r\n"));
}

TEST_F(Text, ScriptsOfEveryModel) {
    // "AB", a break, "ABC"; size 0, pitch 1, box 26 x 32 at (10, 20); red on white.
    struct Case { short align; Model model; const char* expected; long steps; };
    const Case cases[] = {
        {1, Ksv850, "DO,0,1,18,20,e0,ff,'AB\r\nDO,0,1,9,36,e0,ff,'ABC\r\n", 1},
        {2, Ksv740, "DO,0,1,14,20,e0,ff,'AB\r\nDO,0,1,9,36,e0,ff,'ABC\r\n", 1},  // 9.5 cut to 9
        {0, Ksv850, "DO,0,1,10,20,e0,ff,'AB\r\nDO,0,1,10,36,e0,ff,'ABC\r\n", 1},
        {1, Ksv730, "cb,3,3,3,0\r\ncf,0,0,3,0\r\nr0,0\r\nw,1\r\nm10,51\r\nPAB\x13" "ABC\r\n", 6},
        {1, Demo,
         ";text\r\n13,00,e0,ff\r\n00,0a,00,14\r\n41,42,13,41\r\n42,43,00,00\r\n00,00,00,00\r\n00,00,00,00\r\n"
         "00,00,00,00\r\n00,00,00,00\r\n00,00,00,00\r\n00,00,00,00\r\n00,00,00,00\r\n00,00,00,00\r\n\r\n"
         "00,00,00,00\r\n",
         13},
        // In C every line starts at the left edge.
        {1, C, "\tputS(10,20,1,0,(unsigned char *)\"AB\",0xe0,0xff);\r\n\tputS(10,36,1,0,(unsigned char *)\"ABC\",0xe0,0xff);\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.align << " " << c.model);
        auto t = make(QStringLiteral("AB\r\nABC"), 0, 1, 10, 20, c.align);
        long steps = -1;
        EXPECT_EQ(script(*t, c.model, &steps), QByteArray(c.expected));
        EXPECT_EQ(steps, c.steps);
    }
    auto t = make(QStringLiteral("AB\r\nABC"), 0, 1);
    EXPECT_EQ(t->ExportSizeKsv850(), 1);
    EXPECT_EQ(t->ExportSizeKsv740(), 1);
    EXPECT_EQ(t->ExportSizeKsv730(), 6);
    EXPECT_EQ(t->ExportSizeKsv850DEMO(), 13);
    EXPECT_EQ(t->ExportCstr(), QString::fromLatin1(script(*t, C)));
}

TEST_F(Text, EmptyAndLongTextsInTheScripts) {
    auto empty = make(QString(), 1, 2, 3, 4, 0, 0, kBlue);
    long steps = 0;
    EXPECT_EQ(script(*empty, Ksv850, &steps), QByteArray());
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(script(*empty, C), QByteArray());
    EXPECT_EQ(script(*empty, Ksv730), QByteArray("cb,3,0,0,0\r\ncf,0,0,0,0\r\nr0,1\r\nw,2\r\nm3,3\r\nP\r\n"));
    const QByteArray demo = script(*empty, Demo);
    EXPECT_TRUE(demo.startsWith(";text\r\n13,01,00,03\r\n00,03,00,04\r\n00,00,00,00\r\n"));
    EXPECT_EQ(demo.count("00,00,00,00\r\n"), 11);

    // 41 bytes: the block keeps 40, cutting the last two-byte character in half; the
    // full-width characters go out as two bytes in the other scripts.
    auto full = make(QStringLiteral("A") + QString(20, QChar(0x3042)), 0, 0, 0, 0, 0, 0, 0);
    const QByteArray block = script(*full, Demo);
    EXPECT_NE(block.indexOf("\r\n41,82,a0,82\r\n"), -1);
    EXPECT_NE(block.indexOf("\r\na0,82,a0,82\r\n\r\n00,00,00,00\r\n"), -1);
    EXPECT_EQ(script(*full, Ksv850), QByteArray("DO,0,0,0,0,00,00,'A") + Cp932::Encode(QString(20, QChar(0x3042))) +
                                         "\r\n");
}

TEST_F(Text, HitTestsCreationAndMoving) {
    CVzDoc doc;
    auto t = make(QStringLiteral("ABCD"), 0, 0, 100, 50);  // 32 x 16
    t->setParent(&doc);
    EXPECT_TRUE(t->IsExistPoint(100, 50));
    EXPECT_TRUE(t->IsExistPoint(132, 66));
    EXPECT_FALSE(t->IsExistPoint(133, 60));
    EXPECT_TRUE(t->IsExistRect(132, 66, 100, 50));
    EXPECT_FALSE(t->IsExistRect(100, 50, 131, 66));
    EXPECT_EQ(t->IsExistMaker(132, 66, 0), 4);
    EXPECT_FALSE(t->IsResizeble());

    // Creation follows the pointer and stays inside the page; drawing the same outline
    // twice leaves the canvas as it was.
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage before = canvas.copy();
    QPainter p(&canvas);
    t->addStart(0, 0);
    t->AddDraw(p, 0, 310, 235);
    EXPECT_EQ(t->left(), 288);
    EXPECT_EQ(t->top(), 224);
    EXPECT_NE(canvas, before);
    t->AddDraw(p, 0, 310, 235);
    p.end();
    EXPECT_EQ(canvas, before);

    t->MoveSet(-8, 4);
    EXPECT_EQ(t->left(), 280);
    EXPECT_EQ(t->top(), 228);
}

// The dots of a text on the page: every cell is the 16-dot glyph enlarged by whole
// factors, in the character colour on the cell colour, lines stacked by the line height.
TEST_F(Text, DotsInTheFourSizes) {
    const TerminalGlyphs& glyphs = TerminalGlyphs::Default();
    ASSERT_NE(glyphs.Rows(u'A'), nullptr);
    const int f[4] = {1, 1, 2, 3}, v[4] = {1, 2, 2, 3};
    for (int size = 0; size < 4; ++size) {
        SCOPED_TRACE(size);
        CVzDoc doc;
        doc.GetPage(1)->BackColor.setRGBColor(-1);
        auto t = make(QStringLiteral("AB\r\nA"), size, 2, 11, 7, 1, kRed, kBlue);
        t->setParent(&doc);
        const int w = 8 * f[size], h = 16 * v[size];
        // Right-aligned: the box is 2w + 2 wide; line 2 is w + 2 wide.
        const struct { char16_t ch; int x, y; } cells[] = {
            {u'A', 11 - 2, 7}, {u'B', 11 - 2 + w + 2, 7}, {u'A', 11 + (2 * w + 2) - (w + 2), 7 + h}};
        doc.GetCurrentPageCol().push_back(std::move(t));
        const QImage page = doc.PageImage(1);
        int glyphDots = 0;
        for (const auto& c : cells) {
            const quint16* rows = glyphs.Rows(c.ch);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const bool on = rows[y / v[size]] & (0x8000 >> (x / f[size]));
                    glyphDots += on;
                    ASSERT_EQ(page.pixel(c.x + x, c.y + y), on ? 0xFFFC0000u : 0xFF0000FFu) << x << "," << y;
                }
        }
        EXPECT_GT(glyphDots, 0);
        // Nothing outside the cells: the pitch gap and the rest of the page stay white.
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) coloured += page.pixel(x, y) != 0xFFFFFFFFu;
        EXPECT_EQ(coloured, 3 * w * h);
    }
}

// --- labels ---

TEST(Label, LayoutOfSetString) {
    struct Case { QString text; QStringList lines; };
    const Case cases[] = {
        {QStringLiteral("A\r\n\r\nB"), {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("B")}},
        {QStringLiteral("A\r\n"), {QStringLiteral("A")}},
        {QString(), {}},
        {QStringLiteral("\r\n"), {}},
    };
    for (const Case& c : cases) {
        CVzLabel label;
        label.SetString(c.text, kRed, 0, 0);
        QStringList got;
        for (const auto& l : label.Lines()) got << l->TEXT();
        EXPECT_EQ(got, c.lines) << c.text.toStdString();
        EXPECT_EQ(label.IsEmpty(), c.lines.isEmpty());
    }

    CVzLabel label;
    label.setLeft(50);
    label.setTop(100);
    label.SetString(QStringLiteral("AB\r\nABCD"), kRed, 1, 1);  // 17 and 35 wide, 32 high
    EXPECT_EQ(label.width(), 35);
    EXPECT_EQ(label.height(), 64);
    EXPECT_EQ(label.TEXT(), QStringLiteral("AB\r\nABCD"));
    EXPECT_EQ(label.pitch(), 1);
    EXPECT_EQ(label.size(), 1);
    EXPECT_EQ(label.ForeColor(), kRed);
    EXPECT_EQ(label.Lines()[0]->left(), 59);
    EXPECT_EQ(label.Lines()[0]->top(), 100);
    EXPECT_EQ(label.Lines()[1]->left(), 50);
    EXPECT_EQ(label.Lines()[1]->top(), 132);
    EXPECT_EQ(label.Lines()[0]->BackColor(), -1);
    EXPECT_TRUE(label.IsExistPoint(85, 164));
    EXPECT_FALSE(label.IsExistPoint(86, 100));

    label.MoveSet(10.4, -0.5);  // rounded: 60, 100 (half to even)
    EXPECT_EQ(label.left(), 60);
    EXPECT_EQ(label.top(), 100);
    EXPECT_EQ(label.Lines()[0]->left(), 69);
    label.Clear();
    EXPECT_TRUE(label.IsEmpty());
    EXPECT_EQ(label.pitch(), 0);
}

TEST(Label, PartnerStaysCentred) {
    CVzLabel first, second;
    first.pair = &second;
    first.SetString(QStringLiteral("A"), kRed, 0, 0);            // 8 x 16
    second.SetString(QStringLiteral("ABCD"), kWhite, 1, 1);      // 35 x 32
    first.setLeft(100);
    first.setTop(50);
    // 100 - 13.5 rounds to the even 86; 50 - 8 = 42.
    EXPECT_EQ(second.left(), 86);
    EXPECT_EQ(second.top(), 42);
    EXPECT_EQ(second.Lines()[0]->top(), 42);
    first.MoveSet(1, 1);
    EXPECT_EQ(second.left(), 88);  // 101 - 13.5 = 87.5 -> 88
    EXPECT_EQ(second.top(), 43);
    // The copy has no partner.
    auto copy = first.CopyLabel();
    EXPECT_EQ(copy->pair, nullptr);
    copy->setLeft(0);
    EXPECT_EQ(second.left(), 88);
}

TEST(Label, RecordAndCommands) {
    CVzDoc doc;
    CVzLabel label;
    label.setParent(&doc);
    label.setLeft(50);
    label.setTop(100);
    label.SetString(QStringLiteral("AB\r\nABCD"), kRed, 0, 0);
    const QString rec = QStringLiteral("TEXT\r\n58,100,252,-1,0,0,AB") + kSep + "False" + kSep + "0" + kSep +
                        "\r\nTEXT\r\n50,116,252,-1,0,0,ABCD" + kSep + "False" + kSep + "0" + kSep + "\r\nLABEL->\r\n";
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        EvzWriter w(&buf);
        label.SaveEvz(w);
        w.flush();
    }
    EXPECT_EQ(bytes, Cp932::Encode(rec));

    CVzLabel back;
    back.setParent(&doc);
    EvzReader r(bytes + "NEXT\r\n");
    back.Loadevz(r);
    EXPECT_EQ(r.readLine(), QStringLiteral("NEXT"));
    EXPECT_EQ(back.left(), 50);
    EXPECT_EQ(back.top(), 100);
    ASSERT_EQ(back.Lines().size(), 2u);
    EXPECT_EQ(back.Lines()[1]->Parent(), &doc);
    EXPECT_EQ(back.TEXT(), label.TEXT());

    CVzLabel empty;
    EvzReader er(QByteArray("LABEL->\r\n"));
    empty.Loadevz(er);
    EXPECT_TRUE(empty.IsEmpty());

    BufferScriptOut out;
    ProgressSink p;
    label.ExportKsv850(out, p, QStringLiteral("SU,"));
    EXPECT_EQ(out.bytes(), QByteArray("SU,DO,0,0,58,100,e0,P,'AB\r\nSU,DO,0,0,50,116,e0,P,'ABCD\r\n"));
    EXPECT_EQ(p.Value(), 2);
    EXPECT_EQ(label.ExportSizeKsv850(), 2);
    const QString c = QStringLiteral("\tputS(58,100,0,0,(unsigned char *)\"AB\",0xe0,VZCOLOR_TARNSPARENT);\r\n"
                                     "\tputS(50,116,0,0,(unsigned char *)\"ABCD\",0xe0,VZCOLOR_TARNSPARENT);\r\n");
    EXPECT_EQ(label.ExportCstr(), c);
    BufferScriptOut cOut;
    label.ExportC(cOut);
    EXPECT_EQ(cOut.text(), c);
}

} // namespace
