// Lamps: the download-script lines of each shape and look, the project record in both
// forms and the parts-file form, the two looks drawn dot by dot, the warning mark, the
// hit tests, label placement and the list and document texts.
#include "core/CVzDoc.h"
#include "core/CVzColor.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "widgets/CVzLamp.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lines as the file holds them: CP932, each ended by CR LF. "␕" stands for 0x15.
QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    // The list is taken by value so replace() works on a copy; each line has ␕ turned into the
    // 0x15 separator, is CP932-encoded and gets CR LF, giving the exact bytes the writers produce.
    for (QString l : lines) b += Cp932::Encode(l.replace(QStringLiteral("␕"), QString(QChar(0x15)))) + "\r\n";
    return b;
}

// Shown reverses Lines for failure messages only: it decodes CP932, turns 0x15 back into ␕ and
// marks each CR LF as "|" plus a newline, so a mismatch prints one record line per row.
QString Shown(const QByteArray& bytes) {
    QString s;
    Cp932::Decode(bytes, s);
    return s.replace(QChar(0x15), QStringLiteral("␕")).replace(QStringLiteral("\r\n"), QStringLiteral("|\n"));
}

// When parts is true the parts-file writer SavePvz is used instead of SaveEvz; either way one
// whole record ends up in an in-memory buffer.
QByteArray Saved(const CVzLamp& lamp, bool parts = false) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        // The writer sits in its own scope and is flushed before buf.data() is read, so every byte
        // it holds has reached the buffer.
        EvzWriter w(&buf);
        if (parts) lamp.SavePvz(w);
        else lamp.SaveEvz(w);
        w.flush();
    }
    return buf.data();
}

// Reads a record (its keyword line first) into a fresh lamp of doc.
std::unique_ptr<CVzLamp> Loaded(CVzDoc& doc, const QByteArray& bytes, bool parts = false) {
    // The lamp is parented to doc before any field is read, the same way every other lamp in these
    // tests is built.
    auto lamp = std::make_unique<CVzLamp>();
    lamp->setParent(&doc);
    EvzReader r(bytes);
    // The load functions start after the keyword line, so the helper reads and checks "LAMP"
    // itself; atEnd then shows the load used up the whole record, label blocks included.
    EXPECT_EQ(r.readLine(), QStringLiteral("LAMP"));
    if (parts) lamp->LoadPvz(r);
    else lamp->Loadevz(r);
    EXPECT_TRUE(r.atEnd());
    return lamp;
}

class LampTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        // The colour numbers expected in the record and script tests are the ones this model type
        // gives.
        doc.SetKsvType(1);
        lamp.setParent(&doc);
        lamp.setWidth(20);
        lamp.setHeight(20);
    }
    void TearDown() override { ResetVzGlobals(); }

    CVzDoc doc;
    // Members are destroyed in reverse order, so the lamp goes before the document it is parented
    // to.
    CVzLamp lamp;
};

} // namespace

// --- download script ---

TEST_F(LampTest, ScriptOfEachShapeAndLook) {
    // Colour codes: true fill 7d, false fill ed, outline 00; frame edges true 6c/d8,
    // false 0d/1b; a red label e0.
    struct Case {
        const char* name;
        std::function<void(CVzLamp&)> setup;
        QStringList lines;
    };
    const Case cases[] = {
        {"default box without memory", [](CVzLamp&) {},
         {"LP", "LM,未設定,=,0", "LT,DB,0,0,19,19,7d,00", "LF,DB,0,0,19,19,ed,00", "LE"}},
        {"labels: the true look shows m_label2",
         [](CVzLamp& l) {
             l.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
             l.SetLabel(QStringLiteral("B"), 255, 0, 0, 2);
         },
         {"LP", "LM,未設定,=,0", "LT,DB,0,0,19,19,7d,00", "LT,DO,0,0,6,2,e0,P,'B", "LF,DB,0,0,19,19,ed,00",
          "LF,DO,0,0,6,2,00,P,'A", "LE"}},
        {"same label in both looks",
         [](CVzLamp& l) {
             l.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
             l.SetLabel(QStringLiteral("B"), 255, 0, 0, 2);
             l.IsSameLabel = true;
         },
         {"LP", "LM,未設定,=,0", "LT,DB,0,0,19,19,7d,00", "LT,DO,0,0,6,2,00,P,'A", "LF,DB,0,0,19,19,ed,00",
          "LF,DO,0,0,6,2,00,P,'A", "LE"}},
        {"rounded 10 x 10 is an ellipse",
         [](CVzLamp& l) {
             l.LampType = CVzLamp::ShapeRound;
             l.setWidth(10);
             l.setHeight(10);
             l.memIndex = 3;
             l.CMPCODE = 1;
             l.cmpValue = 7;
         },
         {"LP", "LM,MS003,>,7", "LT,DC,5,5,5,5,7d,00", "LF,DC,5,5,5,5,ed,00", "LE"}},
        {"rounded with room for the corners",
         [](CVzLamp& l) {
             l.LampType = CVzLamp::ShapeRound;
             l.RoundR = 4;
             l.setLeft(1);
             l.setTop(2);
             l.setWidth(9);
             l.setHeight(11);
         },
         {"LP", "LM,未設定,=,0", "LT,DN,1,2,9,12,4,7d,00", "LF,DN,1,2,9,12,4,ed,00", "LE"}},
        {"ellipse of odd size",
         [](CVzLamp& l) {
             l.LampType = CVzLamp::ShapeEllipse;
             l.setLeft(3);
             l.setWidth(9);
             l.setHeight(6);
         },
         {"LP", "LM,未設定,=,0", "LT,DC,7,3,4,3,7d,00", "LF,DC,7,3,4,3,ed,00", "LE"}},
        {"frame, indirect memory, not equal",
         [](CVzLamp& l) {
             l.LampType = CVzLamp::ShapeFrame;
             l.LineWidth = 3;
             l.memIndex = 0;
             l.IsRef = true;
             l.RefIndex = 5;
             l.RefOffset = 3;
             l.CMPCODE = 3;
             l.cmpValue = -7;
         },
         {"LP", "LM,MS(MS005+3),!,-7", "LT,DS,0,0,19,19,3,P,6c,d8", "LF,DS,0,0,19,19,3,P,0d,1b", "LE"}},
        {"bitmap: only the looks with a picture, position cut",
         [](CVzLamp& l) {
             l.LampType = CVzLamp::ShapeBitmap;
             l.FalseBitmap = 4;
             l.setLeft(3.7);
             l.setTop(2.5);
         },
         {"LP", "LM,未設定,=,0", "LF,DI,3,2,4", "LE"}},
    };
    // Each case builds a fresh 20 x 20 lamp, so no setup carries into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzLamp l;
        l.setParent(&doc);
        l.setWidth(20);
        l.setHeight(20);
        c.setup(l);
        BufferScriptOut out;
        ProgressSink p;
        l.ExportKsv850(out, p);
        EXPECT_EQ(out.bytes(), Lines(c.lines)) << Shown(out.bytes()).toStdString();
        // The progress sink must end at exactly the size the lamp reports in advance.
        EXPECT_EQ(p.Value(), l.ExportSizeKsv850());

        BufferScriptOut out740;
        ProgressSink p740;
        l.ExportKsv740(out740, p740);
        // The two newer models get byte-identical scripts and equal sizes.
        EXPECT_EQ(out740.bytes(), out.bytes());
        EXPECT_EQ(l.ExportSizeKsv740(), l.ExportSizeKsv850());

        // The oldest model and the demonstration unit have no lamp.
        BufferScriptOut none;
        // The same sink is passed again; only the empty output is checked here.
        l.ExportKsv730(none, p);
        l.ExportKsv850DEMO(none, p);
        EXPECT_TRUE(none.bytes().isEmpty());
        EXPECT_EQ(l.ExportSizeKsv730() + l.ExportSizeKsv850DEMO(), 0);
    }
}

TEST_F(LampTest, SizeCountsTheShownLabels) {
    // Three label lines plus one: 10 + 3 + 1 = 14. With IsSameLabel both looks show the first
    // label, so 10 + 3 + 3 = 16. The base of 10 is the same in both cases.
    lamp.SetLabel(QStringLiteral("A\r\nB\r\nC"), 0, 0, 0, 1);
    lamp.SetLabel(QStringLiteral("D"), 0, 0, 0, 2);
    EXPECT_EQ(lamp.ExportSizeKsv850(), 10 + 3 + 1);
    lamp.IsSameLabel = true;
    EXPECT_EQ(lamp.ExportSizeKsv850(), 10 + 3 + 3);
}

// --- project and parts records ---

TEST_F(LampTest, RecordsInBothFormsReadBackByteForByte) {
    // A lamp with no labels still writes both label blocks, each just an opening and a closing
    // line.
    const QStringList noLabels{"<-LABEL", "LABEL->", "<-LABEL2", "LABEL->"};
    // Every field gets a value that differs from its default and from the other fields, so a lost
    // or swapped field would change the bytes.
    auto configured = [](CVzLamp& l) {
        l.setLeft(10);
        l.setTop(20);
        l.setWidth(30);
        l.setHeight(16);
        l.SHAPETYPE = 7;
        l.CMPCODE = 2;
        l.cmpValue = -12;
        l.memIndex = 5;
        l.IsRef = true;
        l.setCaption(QStringLiteral("ランプ3"));
        l.LampType = CVzLamp::ShapeFrame;
        l.RoundR = 6;
        l.TrueBitmap = 2;
        l.RefIndex = 9;
        l.RefOffset = 4;
        l.MemSelectMode = 1;
        l.TrueULColor.setRGBColor(36);
        l.TrueBRColor.setRGBColor(72);
        l.FalseULColor.setRGBColor(108);
        l.FalseBrColor.setRGBColor(144);
        l.LineWidth = 3;
        l.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
        l.SetLabel(QStringLiteral("ON"), 255, 0, 0, 2);
    };
    const QStringList labels{"<-LABEL", "TEXT", "21,20,0,-1,0,0,A␕False␕0␕", "LABEL->",
                             "<-LABEL2", "TEXT", "17,20,252,-1,0,0,ON␕False␕0␕", "LABEL->"};
    struct Case {
        const char* name;
        bool saveVer;
        std::function<void(CVzLamp&)> setup;
        QStringList lines;
    };
    const Case cases[] = {
        // Colours are written as the model (code 1, 256 colours) shows them.
        {"defaults, current form", true, [](CVzLamp&) {},
         QStringList{"LAMP", "0␕0␕20␕20␕0␕5635180␕5598460␕0␕0␕0␕-1␕False␕␕0␕5␕-1␕-1␕1␕False␕-1␕-1␕0␕False␕27756␕"
                             "55512␕5598208␕16766976␕2␕"} +
             noLabels},
        {"every field, current form (edge colours true UL, true BR, false UL, false BR)", true, configured,
         QStringList{"LAMP", "10␕20␕30␕16␕0␕5635180␕5598460␕7␕2␕-12␕5␕True␕ランプ3␕4␕6␕-1␕2␕1␕False␕9␕4␕1␕False␕36␕72␕108␕"
                             "144␕3␕"} +
             labels},
        {"every field, older form up to RefOffset", false, configured,
         QStringList{"LAMP", "10,20,30,16,0,5635180,5598460,7,2,-12,5,True,ランプ3,4,6,-1,2,1,False,9,4,"} + labels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SaveVer picks the form: the current one separated by 0x15, or the older comma form that
        // stops after RefOffset and is followed by the same label blocks.
        doc.SaveVer = c.saveVer;
        CVzLamp l;
        l.setParent(&doc);
        l.setWidth(20);
        l.setHeight(20);
        c.setup(l);
        const QByteArray file = Lines(c.lines);
        // Three checks per form: the written bytes match, reading them back and saving again gives
        // the same bytes, and so does a CopyObj of the read lamp.
        EXPECT_EQ(Saved(l), file) << Shown(Saved(l)).toStdString();
        auto back = Loaded(doc, file);
        EXPECT_EQ(Saved(*back), file) << Shown(Saved(*back)).toStdString();
        const auto copy = back->CopyObj();
        EXPECT_EQ(Saved(static_cast<const CVzLamp&>(*copy)), file);
    }
}

TEST_F(LampTest, OlderFormKeepsDefaultsOfTheLaterFields) {
    lamp.LineWidth = 5;
    lamp.IsSameLabel = true;
    lamp.MemSelectMode = 2;
    // No keyword line here, since Loadevz is called directly. The 4 sits where the configured
    // record put the frame's LampType, and the trailing 0 and True are read as IsCentering and
    // IsMoveLock.
    EvzReader r(Lines({"1,2,3,4,0,0,0,0,1,9,7,False,L,4,5,-1,-1,0,True,-1,-1,"}));
    lamp.Loadevz(r);
    EXPECT_EQ(lamp.left(), 1);
    EXPECT_EQ(lamp.height(), 4);
    EXPECT_EQ(lamp.Caption(), QStringLiteral("L"));
    EXPECT_EQ(lamp.LampType, CVzLamp::ShapeFrame);
    EXPECT_TRUE(lamp.IsMoveLock);
    EXPECT_EQ(lamp.IsCentering(), 0);
    // Not in the older record: untouched.
    EXPECT_EQ(lamp.LineWidth, 5);
    EXPECT_TRUE(lamp.IsSameLabel);
    EXPECT_EQ(lamp.MemSelectMode, 2);
}

TEST_F(LampTest, ViewValueIsNotSaved) {
    // ViewValue goes along with CopyObj but is not in the record, so a lamp read back starts at 0.
    lamp.ViewValue = 1;
    const auto copy = lamp.CopyObj();
    EXPECT_EQ(static_cast<const CVzLamp&>(*copy).ViewValue, 1);
    EXPECT_EQ(Loaded(doc, Saved(lamp))->ViewValue, 0);
}

TEST_F(LampTest, PartsFileLeavesMemoryOutUnlessAsked) {
    lamp.memIndex = 5;
    lamp.IsRef = true;
    lamp.RefIndex = 7;
    lamp.RefOffset = 2;
    lamp.setCaption(QStringLiteral("ランプ9"));
    // The caption and the fields between it and RefIndex are the same in both parts forms; only
    // the memory fields around them change.
    const QString tail = QStringLiteral("␕ランプ9␕0␕5␕-1␕-1␕1␕False␕");

    // Without PartsWithMeminfo the record holds -1, False, -1, -1 for memIndex, IsRef, RefIndex
    // and RefOffset, which are their unbound values.
    doc.PartsWithMeminfo = false;
    const QByteArray parts = Saved(lamp, true);
    EXPECT_TRUE(Shown(parts).contains(QStringLiteral("␕-1␕False") + tail + QStringLiteral("-1␕-1␕")))
        << Shown(parts).toStdString();
    // The lamp itself keeps its memory.
    EXPECT_EQ(lamp.memIndex, 5);
    EXPECT_TRUE(lamp.IsRef);
    EXPECT_EQ(lamp.RefIndex, 7);
    EXPECT_EQ(lamp.RefOffset, 2);

    // Reading a parts record gives the lamp a fresh name.
    auto pasted = Loaded(doc, parts, true);
    // The pasted lamp reads back the unbound memory and does not keep the saved caption ランプ9.
    EXPECT_EQ(pasted->memIndex, -1);
    EXPECT_EQ(pasted->Caption(), QStringLiteral("ランプ0"));

    // With PartsWithMeminfo the real 5, True, 7 and 2 are written in the same places.
    doc.PartsWithMeminfo = true;
    EXPECT_TRUE(Shown(Saved(lamp, true)).contains(QStringLiteral("␕5␕True") + tail + QStringLiteral("7␕2␕")));
}

// --- drawing ---

namespace {

// The surface after ReDraw, as a map of letters: '.' background, and for each dot the
// letter of its colour in `legend`, '?' for any other colour.

QStringList Drawn(const CVzLamp& lamp, int w, int h, const std::map<QChar, qint32>& legend) {
    // The background is set to one fixed colour so that any dot the lamp leaves alone maps to '.'.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFF204060);
    {
        // The painter is closed before pixels are read, so all drawing has reached the image.
        QPainter p(&img);
        lamp.ReDraw(p);
    }
    QStringList rows;
    for (int y = 0; y < h; ++y) {
        QString row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            QChar ch = c == 0xFF204060 ? QLatin1Char('.') : QLatin1Char('?');
            for (const auto& [letter, rgb] : legend)
                if (qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF) == c) ch = letter;
            row += ch;
        }
        rows << row;
    }
    return rows;
}

// A colour as the model shows it on the page.
qint32 OnPage(qint32 rgb) { return CVzColor(rgb).RGBColor(); }

} // namespace

// The lamp covers (1,1) to (5,4) on a 7 x 6 surface. View 0 draws with the false colours and view
// 1 with the true ones: the box has a black outline around its fill, and the frame splits into
// upper-left and bottom-right edge colours.
TEST_F(LampTest, BothLooksOfBoxAndFrameDotByDot) {
    const std::map<QChar, qint32> legend{{'K', 0},
                                         {'T', lamp.TrueColor.RGBColor()},
                                         {'F', lamp.FalseColor.RGBColor()},
                                         {'U', lamp.TrueULColor.RGBColor()},
                                         {'B', lamp.TrueBRColor.RGBColor()},
                                         {'u', lamp.FalseULColor.RGBColor()},
                                         {'b', lamp.FalseBrColor.RGBColor()}};
    struct Case {
        qint32 shape;
        short view;
        QStringList rows;
    };
    const Case cases[] = {
        {CVzLamp::ShapeBox, 0, {".......", ".KKKKK.", ".KFFFK.", ".KFFFK.", ".KKKKK.", "......."}},
        {CVzLamp::ShapeBox, 1, {".......", ".KKKKK.", ".KTTTK.", ".KTTTK.", ".KKKKK.", "......."}},
        {CVzLamp::ShapeFrame, 0, {".......", ".uuuu..", ".uuu.b.", ".u.bbb.", "..bbbb.", "......."}},
        {CVzLamp::ShapeFrame, 1, {".......", ".UUUU..", ".UUU.B.", ".U.BBB.", "..BBBB.", "......."}},
    };
    lamp.memIndex = 0;  // bound: no warning mark
    lamp.setLeft(1);
    lamp.setTop(1);
    lamp.setWidth(5);
    lamp.setHeight(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " view " << c.view);
        // Shape and view are changed on the fixture's lamp between cases; position and size stay
        // as set above.
        lamp.LampType = c.shape;
        lamp.ViewValue = c.view;
        EXPECT_EQ(Drawn(lamp, 7, 6, legend).join(QLatin1Char('\n')).toStdString(),
                  c.rows.join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(LampTest, UnboundLampShowsTheWarningMark) {
    lamp.setWidth(10);
    lamp.setHeight(16);
    // White and red are given as plain colour numbers, while K and F are looked up from the lamp.
    const std::map<QChar, qint32> legend{{'K', 0}, {'F', lamp.FalseColor.RGBColor()}, {'W', 0xFFFFFF}, {'R', 255}};
    const QStringList unbound = Drawn(lamp, 10, 16, legend);
    lamp.memIndex = 0;
    const QStringList bound = Drawn(lamp, 10, 16, legend);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 10; ++x) {
            // The mark is a white plate over x 4..7, y 3..14 with two red bars in columns 5 and 6,
            // a long one at y 4..8 and a short one at y 11..13; every other dot must equal the
            // bound drawing.
            const bool plate = x >= 4 && x <= 7 && y >= 3 && y <= 14;
            const bool red = (x == 5 || x == 6) && ((y >= 4 && y <= 8) || (y >= 11 && y <= 13));
            const QChar want = red ? QLatin1Char('R') : plate ? QLatin1Char('W') : bound[y][x];
            EXPECT_EQ(unbound[y][x], want) << x << "," << y;
        }
    // Bound only through an index memory: no mark either.
    lamp.memIndex = -1;
    lamp.RefIndex = 3;
    EXPECT_EQ(Drawn(lamp, 10, 16, legend), bound);
}

TEST_F(LampTest, EachLookShowsItsLabel) {
    lamp.setWidth(24);
    lamp.memIndex = 0;
    // Both labels are the same letter, so only the colour tells which label was drawn.
    lamp.SetLabel(QStringLiteral("A"), 255 * 65536, 0, 0, 1);  // blue
    lamp.SetLabel(QStringLiteral("A"), 255, 0, 0, 2);          // red
    struct Case {
        bool same;
        short view;
        bool blue, red;
    };
    // False look shows the first (blue) label, true look shows label 2 (red), and with IsSameLabel
    // the true look shows the first label again.
    const Case cases[] = {{false, 0, true, false}, {false, 1, false, true}, {true, 1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "same " << c.same << " view " << c.view);
        lamp.IsSameLabel = c.same;
        lamp.ViewValue = c.view;
        // Expected colours go through OnPage because a drawn label colour can differ from the
        // number set; the record test writes label colour 255 as 252.
        const QString dots = Drawn(lamp, 24, 20, {{'b', OnPage(255 * 65536)}, {'r', OnPage(255)}}).join(QString());
        EXPECT_EQ(dots.contains(QLatin1Char('b')), c.blue);
        EXPECT_EQ(dots.contains(QLatin1Char('r')), c.red);
    }
}

// --- hit tests and labels ---

TEST_F(LampTest, HitTestsFollowShapeAndFalseFill) {
    struct Case {
        const char* name;
        qint32 shape;
        bool transparent;
        double x, y;
        bool hit;
    };
    // Lamp at (0, 0), 20 x 20, RoundR 5; its empty label sits at (10, 10).
    const Case cases[] = {
        {"box inside", CVzLamp::ShapeBox, false, 8, 8, true},
        {"box right edge is left + width - 1", CVzLamp::ShapeBox, false, 20, 10, false},
        {"transparent box inside", CVzLamp::ShapeBox, true, 8, 8, false},
        {"transparent box edge", CVzLamp::ShapeBox, true, 0, 10, true},
        {"frame inside", CVzLamp::ShapeFrame, false, 8, 8, false},
        {"frame edge", CVzLamp::ShapeFrame, false, 19, 5, true},
        {"bitmap inside", CVzLamp::ShapeBitmap, true, 8, 8, true},
        {"ellipse corner", CVzLamp::ShapeEllipse, false, 1, 1, false},
        {"ellipse centre", CVzLamp::ShapeEllipse, false, 8, 8, true},
        {"transparent ellipse centre", CVzLamp::ShapeEllipse, true, 8, 8, false},
        {"rounded corner", CVzLamp::ShapeRound, false, 0, 0, false},
        {"rounded side", CVzLamp::ShapeRound, false, 0, 10, true},
        {"transparent rounded inside", CVzLamp::ShapeRound, true, 8, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lamp.LampType = c.shape;
        // The false fill decides the hit: -1 leaves the inside transparent, so box, ellipse and
        // rounded lamps are hit only on their outline. A bitmap is hit inside anyway.
        lamp.FalseColor.setRGBColor(c.transparent ? -1 : 255);
        EXPECT_EQ(lamp.IsExistPoint(c.x, c.y), c.hit);
    }
    // A rounded lamp is hit tested as a rounded box while both sides are at least
    // 2 x RoundR, as an ellipse once it is narrower: (0, 6) lies on the round box's
    // straight side but outside the ellipse.
    lamp.LampType = CVzLamp::ShapeRound;
    lamp.FalseColor.setRGBColor(255);
    // With the radius 5 given above, width 10 is still 2 x RoundR. In the script a 10 x 10 rounded
    // lamp already becomes DC, so the two rules differ at this size.
    lamp.setWidth(10);
    EXPECT_TRUE(lamp.IsExistPoint(0, 6));
    lamp.setWidth(9);
    EXPECT_FALSE(lamp.IsExistPoint(0, 6));

    // The label's box counts, and is the child, with or without lines.
    lamp.LampType = CVzLamp::ShapeFrame;
    lamp.setWidth(20);
    // The point (10, 10) lies in the empty label's box, so it is both the child under the mouse
    // and a hit on the lamp, even though it is inside the frame.
    EXPECT_EQ(lamp.GetChildObject(10, 10), &lamp.m_Label);
    EXPECT_TRUE(lamp.IsExistPoint(10, 10));
    EXPECT_EQ(lamp.GetChildObject(5, 5), nullptr);
    // Once the label has text its box changes, and (6, 2) now falls in it.
    lamp.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
    EXPECT_EQ(lamp.GetChildObject(6, 2), &lamp.m_Label);
    EXPECT_TRUE(lamp.HaveChild());
}

TEST_F(LampTest, NewLabelStartsCentredOnTheLamp) {
    lamp.setLeft(10);
    lamp.setTop(10);
    lamp.setWidth(40);
    lamp.setHeight(40);
    EXPECT_FALSE(lamp.IsSameLabel);
    lamp.setIsCentering(0);
    lamp.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
    // Since IsCentering is 0, the numbers fit a box 8 wide and 16 high centred on the lamp: 10 +
    // (40 - 8) / 2 = 26 and 10 + (40 - 16) / 2 = 22.
    EXPECT_EQ(lamp.m_Label.left(), 26);
    EXPECT_EQ(lamp.m_Label.top(), 22);
    // Dragged aside but still inside: the first label stays where it was put while the
    // second one starts on the lamp's centre.
    lamp.m_Label.MoveSet(-5, 3);
    lamp.SetLabel(QStringLiteral("ON"), 0, 0, 0, 2);
    EXPECT_EQ(lamp.m_Label.left(), 21);
    EXPECT_EQ(lamp.m_Label.top(), 25);
    // The second label is centred anew: 22 = 10 + (40 - 16) / 2 fits a box 16 wide for "ON".
    EXPECT_EQ(lamp.m_label2.left(), 22);
    EXPECT_EQ(lamp.m_label2.top(), 22);
}

// --- names, lists, document, C ---

TEST_F(LampTest, NamesListsDocumentAndC) {
    // Each ReName takes the next number, so a second call gives ランプ1.
    lamp.ReName();
    EXPECT_EQ(lamp.Caption(), QStringLiteral("ランプ0"));
    lamp.ReName();
    EXPECT_EQ(lamp.Caption(), QStringLiteral("ランプ1"));

    lamp.SetLabel(QStringLiteral("OFF"), 0, 0, 0, 1);
    lamp.SetLabel(QStringLiteral("ON"), 0, 0, 0, 2);
    lamp.CMPCODE = 1;
    lamp.cmpValue = 5;
    // The read table line holds the memory name (未設定 while unbound), the given index, the caption
    // and the kind of object.
    EXPECT_EQ(lamp.CreateReadTableCSV(3), QStringLiteral("未設定,3,ランプ1,ランプ\r\n"));
    // A lamp only reads its memory, so it adds no line to the write table.
    EXPECT_EQ(lamp.CreateWriteTableCSV(3), QString());
    // The spec shows both labels joined by "/" and the condition with the same ">" the script uses
    // for CMPCODE 1.
    EXPECT_EQ(lamp.CreateSpec(3),
              QStringLiteral("<blockquote>\r\n"
                             "<table border='1' width='500' bordercolor='#000000' cellspacing='0' style='border-style: "
                             "solid; border-width: 1'>\r\n"
                             "<tr><td width='25%'>ランプ名</td><td width='75%'>ランプ1</td></tr>\r\n"
                             "<tr><td width='25%'>ラベル</td><td width='75%'>OFF/ON</td></tr>\r\n"
                             "<tr><td width='25%'>リンクメモリ</td><td width='75%'>未設定[未設定]</td></tr>\r\n"
                             "<tr><td width='25%'>点灯条件</td><td width='75%'> 未設定>5</td></tr>\r\n"
                             "</table>\r\n"
                             "</blockquote>\r\n"));
    lamp.IsSameLabel = true;
    // With IsSameLabel only the first label is listed.
    EXPECT_TRUE(lamp.CreateSpec(3).contains(QStringLiteral("<td width='75%'>OFF</td>")));

    BufferScriptOut c;
    // For C output a lamp writes just one tab-indented comment line.
    lamp.ExportC(c);
    EXPECT_EQ(c.bytes(), Lines({"\t/*ここにランプ*/"}));
}

TEST_F(LampTest, DraggingOutSetsTheBoxAndItsRubberBandErasesItself) {
    lamp.SetLabel(QStringLiteral("A"), 0, 0, 0, 1);
    // Every drawable shape is checked; the bitmap shape is not part of this loop.
    for (qint32 shape : {CVzLamp::ShapeBox, CVzLamp::ShapeEllipse, CVzLamp::ShapeRound, CVzLamp::ShapeFrame}) {
        SCOPED_TRACE(shape);
        lamp.LampType = shape;
        QImage canvas(60, 60, QImage::Format_RGB32);
        canvas.fill(0xFF336699);
        const QImage before = canvas;
        // The start point (40, 50) is below and to the right of the later mouse point, so the box
        // has to be turned around: width 40 - 10 + 1 = 31.
        lamp.addStart(40, 50);
        {
            QPainter p(&canvas);
            lamp.AddDraw(p, 0, 10, 20);
        }
        EXPECT_NE(canvas, before);
        // The box runs from the mouse to the start point, both included, whichever way
        // the mouse went, and the label is centred on it.
        EXPECT_EQ(lamp.left(), 10);
        EXPECT_EQ(lamp.top(), 20);
        EXPECT_EQ(lamp.width(), 31);
        EXPECT_EQ(lamp.height(), 31);
        EXPECT_EQ(lamp.m_Label.left(), 22);  // 10 + (31 - 8) / 2, half to even
        EXPECT_EQ(lamp.m_Label.top(), 28);   // 20 + (31 - 16) / 2, half to even
        {
            QPainter p(&canvas);
            lamp.AddDraw(p, 0, 10, 20);
        }
        // Drawing the same band a second time with the same arguments brings back every dot, so
        // the band removes itself without a saved copy of the canvas.
        EXPECT_EQ(canvas, before);
    }
}
