// The switch: its record in both file forms and the parts form, its commands for every
// model with their progress sizes, its C code, its box rules, hit tests and looks.
#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "export/CVzButtonArray.h"
#include "media/CVzPicture.h"
#include "media/CVzPictures.h"
#include "memory/CVzMemAction.h"
#include "render/DrawSub.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"

#include "../render/render_test_util.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lines as the file holds them: CP932, each ended by CR LF. "␕" stands for 0x15.
QByteArray Lines(const QStringList& lines) {
    QByteArray b;
    // The loop variable is a copy, so replace changes only this line and not the caller's list;
    // every line, the last one included, gets CR LF, which is how the expected records are
    // compared byte for byte with what the writers produce.
    for (QString l : lines) b += Cp932::Encode(l.replace(QStringLiteral("␕"), QString(QChar(0x15)))) + "\r\n";
    return b;
}

// Runs the given save call against an EvzWriter over an in-memory buffer and hands back the bytes;
// the flush comes before the return so whatever the writer still holds ends up in them.
QByteArray Written(const std::function<void(EvzWriter&)>& save) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    save(w);
    w.flush();
    return bytes;
}

// Decodes the CP932 output, requires the final CR LF, drops it and splits, so N written lines give
// N entries with no empty one at the end; empty bytes would fail the endsWith check, which is why
// callers test isEmpty first.
QStringList ScriptLines(const QByteArray& bytes) {
    QString text;
    EXPECT_TRUE(Cp932::Decode(bytes, text));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// One memory action in the current record form with 0x15 between fields; the fields themselves are
// read by CVzMemActionList, not here.
const QString kAction = QStringLiteral("1␕1␕3␕False␕0␕5␕-1␕False␕10␕␕-1␕-1␕-1␕-1␕0␕");  // MS003 = 10

// An action list holding "MS003 = 10".
void AddAction(CVzMemActionList& list) {
    // The action is read into a temporary list and then each entry is copied into the target, so
    // the same helper fills MemActions, PressMA or ReleaseMA alike.
    CVzMemActionList loaded;
    EvzReader r(Lines({kAction, QStringLiteral("<END MEM ACTION>")}));
    loaded.Loadevz(r);
    for (const auto& a : loaded.GetMemActionlist()) list.Add(std::make_unique<CVzMemAction>(*a));
}

// A plain white RGB32 picture of the given size; SetImage must accept it or the test that uses it
// fails here.
std::unique_ptr<CVzPicture> Picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    auto p = std::make_unique<CVzPicture>();
    EXPECT_TRUE(p->SetImage(image, 0, 0, 0));
    return p;
}

// Every test starts from switch SW1 on a model 1 document at (10, 20), 80 x 40; globals are reset
// before and after, so no setting leaks between tests.
class Switch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetVzGlobals();
        doc.SetKsvType(1);
        // The parent document supplies the model, the picture list and the flags the switch reads
        // while exporting and drawing.
        sw.setParent(&doc);
        sw.setCaption(QStringLiteral("SW1"));
        // The inclusive right and bottom edges come out as 10 + 80 - 1 = 89 and 20 + 40 - 1 = 59
        // in the expected lines.
        place(sw, 10, 20, 80, 40);
    }
    void TearDown() override { ResetVzGlobals(); }

    static void place(CVzSW& s, double l, double t, double w, double h) {
        s.setLeft(l);
        s.setTop(t);
        s.setWidth(w);
        s.setHeight(h);
    }
    // Exports in the KSV850 form into a buffer and returns its lines; when asked, it also returns
    // the count the progress sink collected.
    QStringList script850(const CVzSW& s, long* progress = nullptr) {
        BufferScriptOut out;
        ProgressSink p;
        s.ExportKsv850(out, p);
        if (progress) *progress = p.Value();
        return ScriptLines(out.bytes());
    }

    CVzDoc doc;
    CVzSW sw;
};

// ------------------------------------------------------------------ KSV850 / KSV740

TEST_F(Switch, MomentaryDefaultSwitchWithActionsOnEachModel) {
    sw.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);
    AddAction(sw.MemActions);
    AddAction(sw.PressMA);
    AddAction(sw.ReleaseMA);
    // The touch area SL,13,23,87,57 is the box 10..89 x 20..59 moved in by 3 at the top left and
    // by 2 at the bottom right.
    const QStringList head{"SW", "SL,13,23,87,57", "SR,0", "SI,0", "ST,0", "SA,0", "MA,MS003,=,10"};
    const QStringList tail{"SU,DS,10,20,89,59,2,6f,b6,49", "SU,DO,0,0,42,32,00,P,'ON",
                           "SP,DS,10,20,89,59,2,6f,49,b6", "SP,DO,0,0,42,32,00,P,'ON", "SE"};
    // Model 1 writes no separate press and release lists, while models 2 and 4 add an SC and an SO
    // line, each two more in size.
    const struct {
        short model;
        QStringList lists;  // the press and release lists between the basic list and the looks
        long size;
    } cases[] = {
        {1, {}, 2 + 15 + 2},
        {2, {"SC,MA,MS003,=,10", "SO,MA,MS003,=,10"}, 2 + 2 + 2 + 15 + 2},
        {4, {"SC,MA,MS003,=,10", "SO,MA,MS003,=,10"}, 2 + 2 + 2 + 15 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        doc.SetKsvType(c.model);
        long progress = 0;
        EXPECT_EQ(script850(sw, &progress), head + c.lists + tail);
        // Both sizes are checked against the same number for every model.
        EXPECT_EQ(sw.ExportSizeKsv850(), c.size);
        EXPECT_EQ(sw.ExportSizeKsv740(), c.size);
        // The progress stays at 17 whatever the model, so the extra list lines count toward the
        // size only.
        EXPECT_EQ(progress, 15 + 2);  // the lists add nothing, each label line one
    }
}

TEST_F(Switch, AlternateSwitchWithItsOwnPressedLabel) {
    // With AlternateFlag 5 the expected script names MS005 both in the press action and in the LM
    // line of the LP block that picks between the LT and LF looks.
    sw.AlternateFlag = 5;
    sw.FrameType = CVzSW::FrameBox;
    sw.IsChangeColor = 1;
    // With separate labels the second look draws OFF (38 wide at 38) instead of repeating ON.
    sw.IsSameLabel = false;
    sw.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);
    sw.SetLabel(QStringLiteral("OFF"), 0, 0, 0, 2);
    EXPECT_EQ(script850(sw), (QStringList{"SW", "SL,13,23,87,57", "SR,0", "SI,0", "ST,0", "SA,0",
                                          "MA,MS005,X,1", "SE", "LP", "LM,MS005,=,0",
                                          "LT,DB,10,20,89,59,6f,00", "LT,DO,0,0,42,32,00,P,'ON",
                                          "LF,DB,10,20,89,59,db,00", "LF,DO,0,0,38,32,00,P,'OFF", "LE"}));
    // The expected size for this alternate switch is 1 + 15 + 1 + 1.
    EXPECT_EQ(sw.ExportSizeKsv850(), 1 + 15 + 1 + 1);
}

TEST_F(Switch, LooksOfEachFrame) {
    // Pictures 3 and 4, both 30 x 12, are there for the bitmap case only.
    doc.vzImageList.SetPicture(3, Picture(30, 12));
    doc.vzImageList.SetPicture(4, Picture(30, 12));
    const struct {
        const char* name;
        std::function<void(CVzSW&)> setUp;
        QStringList looks;  // the lines after "SA,0"
    } cases[] = {
        {"rounded box with its shadow",
         [](CVzSW& s) { s.FrameType = CVzSW::FrameRound; },
         {"SU,DN,12,22,89,59,5,00,00", "SU,DN,10,20,87,57,5,6f,00", "SP,DN,10,20,87,57,5,00,00",
          "SP,DN,12,22,89,59,5,6f,00", "SE"}},
        {"rounded box without raise height",
         [](CVzSW& s) {
             s.FrameType = CVzSW::FrameRound;
             s.OffSet = 0;
         },
         {"SU,DN,10,20,89,59,5,6f,00", "SP,DN,10,20,89,59,5,6f,00", "SE"}},
        {"rounded frame no wider than twice the radius is an ellipse",
         [](CVzSW& s) {
             s.FrameType = CVzSW::FrameRound;
             s.setWidth(10);
             s.IsChangeColor = 1;
         },
         // rx = Int((10 - 2) / 2) = 4, ry = Int((40 - 2) / 2) = 19
         {"SU,DC,16,41,4,19,00,00", "SU,DC,14,39,4,19,6f,00", "SP,DC,16,41,4,19,00,00",
          "SP,DC,14,39,4,19,db,00", "SE"}},
        {"bitmap", [](CVzSW& s) {
             s.FrameType = CVzSW::FrameBitmap;
             s.OffBitmap = 3;
             s.OnBitmap = 4;
         },
         {"SU,DI,10,20,3", "SP,DI,10,20,4", "SE"}},
        {"transparent", [](CVzSW& s) { s.FrameType = CVzSW::FrameClear; }, {"SE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case works on a copy of the fixture switch, so one case's frame settings never
        // reach the next.
        CVzSW s(sw);
        c.setUp(s);
        QStringList lines = script850(s);
        // The looks are taken as everything after "SA,0", which must be present.
        const qsizetype at = lines.indexOf(QStringLiteral("SA,0"));
        ASSERT_GE(at, 0);
        // Worked: the 30 x 12 picture at (10, 20) gives edges 39 and 31, and moving in by 3 and 2
        // as above gives 13,23,37,29.
        if (c.looks.first().startsWith(QLatin1String("SU,DI"))) {
            // The bitmap frame's box is its picture's: the touch area follows it.
            EXPECT_EQ(lines[1], QStringLiteral("SL,13,23,37,29"));
        }
        EXPECT_EQ(lines.mid(at + 1), c.looks);
    }
}

// ------------------------------------------------------------------ other models

TEST_F(Switch, Ksv730DrawsBoxEdgesAndTouchKey) {
    // With LineWidth 1 the expected edges are still drawn as two lines each, one dot apart,
    // lighter colour on the top and left and darker on the bottom and right.
    sw.LineWidth = 1;
    BufferScriptOut out;
    ProgressSink p;
    sw.ExportKsv730(out, p);
    EXPECT_EQ(ScriptLines(out.bytes()),
              (QStringList{"cf,0,0,0,0", "B1,10,20,89,59", "cf,0,0,0,0", "B0,10,20,89,59", "cf,2,2,2,0",
                           "L10,20,10,60", "L10,20,90,20", "L11,21,11,59", "L11,21,89,21", "cf,1,1,1,0",
                           "L90,60,10,60", "L90,60,90,20", "L89,59,11,59", "L89,59,89,21",
                           "T000,10,20,89,59,1"}));
    // The progress and the size both come to 14 for this switch.
    EXPECT_EQ(p.Value(), 14);
    EXPECT_EQ(sw.ExportSizeKsv730(), 14);
}

TEST_F(Switch, DemonstrationRecordsPerFrame) {
    // The event macro 0x1A appears as "1a" in the second byte of each frame's switch line.
    sw.event_macro = 0x1A;
    // The shared tail written after each frame's switch line; each coordinate takes two hex bytes,
    // so 10 is 00,0a and 89 is 00,59.
    const QStringList tail{"00,0a,00,14", "00,59,00,3b", "00,00,00,04", "", "00,00,00,00"};
    const struct {
        short frame;
        QStringList lines;
        long progress;
    } cases[] = {
        {CVzSW::Frame3D,
         QStringList{";rect", "10,00,00,6f", "00,0a,00,14", "00,59,00,3b", ";sw", "20,1a,b6,49"} + tail, 31},
        {CVzSW::FrameBitmap, QStringList{";bmpsw", "21,1a,ff,03"} + tail, 28},
        {CVzSW::FrameClear, QStringList{";clearsw", "22,1a,00,00"} + tail, 28},
        {CVzSW::FrameBox, {}, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        CVzSW s(sw);
        s.FrameType = c.frame;
        // Picture 3 is never loaded, so even the bitmap frame keeps the 80 x 40 box and all frames
        // share the same coordinates.
        s.OnBitmap = 3;  // no picture: the box stays 80 x 40
        BufferScriptOut out;
        ProgressSink p;
        s.ExportKsv850DEMO(out, p);
        // The box frame writes nothing at all, so empty output is compared as an empty list rather
        // than being split.
        EXPECT_EQ(out.bytes().isEmpty() ? QStringList() : ScriptLines(out.bytes()), c.lines);
        EXPECT_EQ(p.Value(), c.progress);
        // The size is 31 for every frame, while the progress is 31 only for the 3D frame with its
        // extra ;rect block and 28 for the others, the box frame included.
        EXPECT_EQ(s.ExportSizeKsv850DEMO(), 31);
    }
}

TEST_F(Switch, CCodeRegistersTheButtonAndItsDrawingFunctions) {
    // The export texts are shared through Current(), so they are cleared before this test and
    // again after it.
    CExportTexts& texts = CExportTexts::Current();
    texts.Clear();
    // The area already in the list makes this switch the second button: its define is 2, Areas()
    // holds two entries and this one is at index 1.
    texts.Buttons.AddArray(0, 0, 1, 1);  // a switch of an earlier page
    sw.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);
    // IsSameLabel is still at its default here, so both drawing functions use ON and the second
    // label never appears.
    sw.SetLabel(QStringLiteral("OFF"), 0, 0, 0, 2);  // not shown: both looks share the first label
    BufferScriptOut out;
    sw.ExportC(out);
    EXPECT_EQ(out.text(), QStringLiteral("\tEntryButton(10,20,89,59,BT_SW1,DrawSW1Release,DrawSW1Press);\r\n"));
    EXPECT_EQ(texts.ButtonDefines, QStringLiteral("#define BT_SW1 2\r\n"));
    EXPECT_EQ(texts.ButtonPrototypes, QStringLiteral("void DrawSW1Release();\r\nvoid DrawSW1Press();\r\n"));
    EXPECT_EQ(ScriptLines(Cp932::Encode(texts.DrawingFunctions)),
              (QStringList{"/*ﾎﾞﾀﾝの定義 ButtonArray No = 1  */", "\t/*押されていない時の絵柄*/",
                           "\tvoid DrawSW1Release(){", "\t\trectangle(10,20,89,59,0x00,0x6f);",
                           "\t\tframerect(10,20,89,59,0xb6,0x49,2);",
                           "\tputS(42,32,0,0,(unsigned char *)\"ON\",0x00,VZCOLOR_TARNSPARENT);", "\t}",
                           "\t/*押されている時の絵柄*/", "\tvoid DrawSW1Press(){",
                           "\t\tframerect(10,20,89,59,0x49,0xb6,2);", "\t}", "/* ﾎﾞﾀﾝ定義終了 */"}));
    ASSERT_EQ(texts.Buttons.Areas().size(), 2);
    EXPECT_EQ(texts.Buttons.Areas()[1].x2, 89);
    texts.Clear();
}

// ------------------------------------------------------------------ records

// A switch whose labels, macro and action lists hold lines that read like keywords.
QStringList CurrentRecord() {
    // The labels hold RECT and PAGE and the macro holds RECT, PAGE and A=1, so the reader must
    // treat these as text and not as the start of other records; " 3 " becomes event_macro 3.
    return {"SW",
            "10␕20␕60␕30␕11187380␕5589064␕3␕1␕5␕SW7␕0␕-1␕0␕1␕3␕5␕2␕16767192␕-1␕-1␕1␕1␕True␕False␕12␕",
            "<-LABEL", "TEXT", "12,22,0,-1,0,0,RECT␕False␕0␕", "LABEL->",
            "<-LABEL2", "TEXT", "14,24,252,-1,0,0,PAGE␕False␕0␕", "LABEL->",
            "<-SCRIPT", " 3 ", "RECT", "PAGE", "A=1", "", "SCRIPT->",
            "<MEM_ACTION>", kAction, "<END MEM ACTION>",
            "<PRESS_MA>", "<MEM_ACTION>", kAction, "<END MEM ACTION>",
            "<RELEASE_MA>", "<MEM_ACTION>", "<END MEM ACTION>"};
}

TEST_F(Switch, RecordsReadAndWriteBackByteForByteInBothForms) {
    // The older action form uses commas and has fewer fields than kAction.
    const QString oldAction = QStringLiteral("1,1,3,False,0,5,-1,False,10,,");
    const QStringList oldRecord{"SW",
                                "10,20,60,30,11187380,5589064,3,1,5,SW7,0,-1,0,1,3,5,2,16767192,-1,-1,1,1,True,",
                                "<-LABEL", "TEXT", "12,22,0,-1,0,0,RECT␕False␕0␕", "LABEL->",
                                "<-LABEL2", "LABEL->",
                                "<-SCRIPT", " 0 ", "", "SCRIPT->",
                                "<MEM_ACTION>", oldAction, "<END MEM ACTION>",
                                "<PRESS_MA>", "<MEM_ACTION>", "<END MEM ACTION>",
                                "<RELEASE_MA>", "<MEM_ACTION>", oldAction, "<END MEM ACTION>"};
    for (const QStringList& record : {CurrentRecord(), oldRecord}) {
        // The form is told apart by comparing with the current record; SaveVer is then set to
        // match, so the writer reproduces that same form.
        const bool current = record == CurrentRecord();
        SCOPED_TRACE(current ? "current" : "version 1.15");
        doc.SaveVer = current;
        CVzSW s;
        s.setParent(&doc);
        // The reader starts after the leading "SW" line, which the caller consumes, yet SaveEvz
        // writes that line itself, which is why the expected bytes use the whole record.
        EvzReader r(Lines(record.mid(1)));
        s.Loadevz(r);
        // The whole record must be consumed, with nothing left over and nothing read beyond it.
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(Written([&](EvzWriter& w) { s.SaveEvz(w); }).toStdString(), Lines(record).toStdString());
        // A copy made by CopyObj must save the very same bytes as the original.
        EXPECT_EQ(Written([&](EvzWriter& w) { s.CopyObj()->SaveEvz(w); }).toStdString(), Lines(record).toStdString());
        EXPECT_EQ(s.Caption(), QStringLiteral("SW7"));
        EXPECT_EQ(s.IsMoveLock, true);
        if (current) {
            EXPECT_EQ(s.str_macro, QStringLiteral("RECT\r\nPAGE\r\nA=1\r\n"));
            EXPECT_EQ(s.event_macro, 3);
            EXPECT_EQ(s.m_label2.TEXT(), QStringLiteral("PAGE"));
            EXPECT_EQ(s.PressMA.Count(), 1);
            EXPECT_FALSE(s.IsSameLabel);
            EXPECT_EQ(s.AlternateFlag, 12);
        } else {
            // The older form knew neither: a momentary switch showing one label.
            EXPECT_TRUE(s.IsSameLabel);
            EXPECT_EQ(s.AlternateFlag, -1);
            EXPECT_EQ(s.ReleaseMA.Count(), 1);
        }
    }
}

TEST_F(Switch, OptionalBlocksMayBeMissingAndPartsLeaveTheActionsBehind) {
    // Only the settings and the first label: the rest keeps the defaults, and the
    // next record is left for its reader.
    CVzSW s;
    s.setParent(&doc);
    // Four settings fields and an empty first label, followed by "RECT" as the start of the next
    // record, which Loadevz must leave unread.
    EvzReader r(Lines({"5␕6␕70␕30␕", "<-LABEL", "LABEL->", "RECT"}));
    s.Loadevz(r);
    EXPECT_EQ(r.readLine(), QStringLiteral("RECT"));
    EXPECT_EQ(s.width(), 70);
    EXPECT_EQ(s.FrameType, CVzSW::Frame3D);
    EXPECT_TRUE(s.str_macro.isEmpty());

    // A part goes without its actions unless the project keeps memory information in
    // parts; reading one gives the switch a fresh name.
    AddAction(s.MemActions);
    // PartsWithMeminfo is still off here, so this part holds no action block and ends with the
    // macro block.
    const QByteArray part = Written([&](EvzWriter& w) { s.SavePvz(w); });
    EXPECT_FALSE(part.contains("<MEM_ACTION>"));
    EXPECT_TRUE(part.endsWith("SCRIPT->\r\n"));
    doc.PartsWithMeminfo = true;
    EXPECT_TRUE(Written([&](EvzWriter& w) { s.SavePvz(w); }).contains("<MEM_ACTION>"));
    // With the flag on, the part form and the file form are the same bytes.
    EXPECT_EQ(Written([&](EvzWriter& w) { s.SaveEvz(w); }), Written([&](EvzWriter& w) { s.SavePvz(w); }));

    CVzSW pasted;
    pasted.setParent(&doc);
    // The first 4 bytes are "SW" and its CR LF, which the caller reads before LoadPvz.
    EvzReader pr(part.mid(4));  // after "SW\r\n"
    pasted.LoadPvz(pr);
    EXPECT_NE(pasted.Caption(), s.Caption());
    EXPECT_TRUE(pasted.Caption().startsWith(QLatin1String("SW")));
    // The part read back was written before the flag was set, so it has no actions to restore.
    EXPECT_TRUE(pasted.MemActions.isEmpty());
}

TEST_F(Switch, DamagedRecordsStopAtTheirLine) {
    const struct {
        const char* name;
        QStringList lines;
        int line;
        const char* message;
    } cases[] = {
        {"macro without its end", {"1␕", "<-SCRIPT", " 0 ", "A=1"}, 5, "<-SCRIPT"},
        {"labels nested without end",
         [] {
             QStringList l{"1␕"};
             for (int i = 0; i < 70; ++i) l << "<-LABEL" << "SW" << "1␕";
             return l;
         }(),
         1 + 3 * 64, "nested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No parent is set here; the error is raised while reading.
        CVzSW s;
        EvzReader r(Lines(c.lines));
        try {
            s.Loadevz(r);
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
    }
}

// ------------------------------------------------------------------ box, hits, creation

TEST_F(Switch, BitmapFrameTakesItsPictureSize) {
    sw.FrameType = CVzSW::FrameBitmap;
    sw.OnBitmap = 3;
    // The stored 80 is used as long as picture 3 is missing, and the picture's size takes over as
    // soon as it is added.
    EXPECT_EQ(sw.width(), 80);  // no picture yet: the stored box
    doc.vzImageList.SetPicture(3, Picture(24, 16));
    EXPECT_EQ(sw.width(), 24);
    EXPECT_EQ(sw.height(), 16);
    // While the frame is a bitmap the picture's width wins, the box cannot be resized, and a fore
    // colour of 255 reads back as 0.
    sw.setWidth(50);  // ignored for a bitmap
    EXPECT_EQ(sw.width(), 24);
    EXPECT_FALSE(sw.IsResizeble());
    sw.setForeColor(255);
    EXPECT_EQ(sw.ForeColor(), 0);
}

TEST_F(Switch, HitTestsPerFrameAndLabel) {
    sw.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);  // 42..58 x 32..48
    // With centring off, the label's own top of 70 puts it below the switch's bottom edge at 59.
    sw.setIsCentering(0);
    sw.m_Label.setTop(70);  // below the switch
    const struct {
        short frame;
        qint32 off;
        double x, y;
        bool hit;
    } cases[] = {
        {CVzSW::Frame3D, -1, 11, 21, true},   // on the band of width 2
        {CVzSW::Frame3D, -1, 13, 23, false},  // inside it
        {CVzSW::Frame3D, 0, 13, 23, true},
        {CVzSW::FrameBox, -1, 10, 40, true},
        {CVzSW::FrameBox, -1, 12, 40, false},
        {CVzSW::FrameRound, -1, 10, 20, true},  // the whole box, whatever the look
        {CVzSW::FrameClear, 0, 89, 59, true},
        {CVzSW::FrameClear, 0, 90, 59, false},
        {CVzSW::FrameBox, -1, 45, 75, true},  // the label
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame << " " << c.x << "," << c.y);
        sw.FrameType = c.frame;
        sw.OffColor.setRGBColor(c.off);
        EXPECT_EQ(sw.IsExistPoint(c.x, c.y), c.hit);
    }
    // The label counts as a child and is found by point only inside its own box, not inside the
    // switch.
    EXPECT_TRUE(sw.HaveChild());
    EXPECT_EQ(sw.GetChildObject(45, 75), &sw.m_Label);
    EXPECT_EQ(sw.GetChildObject(45, 40), nullptr);
}

TEST_F(Switch, CreationCoversBothCornersAndCarriesTheLabel) {
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    CVzSW s;
    s.setParent(&doc);
    s.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);
    // Dragging from (30, 20) to (10, 5) gives a box at the smaller corner, with both ends counted:
    // 30 - 10 + 1 = 21 and 20 - 5 + 1 = 16.
    s.addStart(30, 20);
    s.AddDraw(p, 0, 10, 5);
    EXPECT_EQ(s.left(), 10);
    EXPECT_EQ(s.top(), 5);
    EXPECT_EQ(s.width(), 21);
    EXPECT_EQ(s.height(), 16);
    EXPECT_EQ(s.m_Label.left(), 12);  // centred: 10 + (21 - 16) / 2 rounded to even
    EXPECT_EQ(s.m_Label.top(), 5);
}

// ------------------------------------------------------------------ drawing

TEST_F(Switch, NormalLooksOnThePage) {
    // A background colour that no part of the switch uses, so untouched dots can be told apart
    // from drawn ones.
    constexpr QRgb bg = 0xFF204060;
    const qint32 off = sw.OffColor.RGBColor();
    const QRgb ul = rt::rgb(sw.LineColorUL.RGBColor()), br = rt::rgb(sw.LineColorBR.RGBColor());
    const struct {
        short frame;
        std::vector<std::pair<QPoint, QRgb>> dots;
    } cases[] = {
        // 3D frame at (2, 2) 30 x 20, edges 2 dots wide.
        {CVzSW::Frame3D, {{{2, 2}, ul}, {{3, 12}, ul}, {{31, 21}, br}, {{30, 12}, br}, {{15, 10}, rt::rgb(off)}}},
        // Rounded: body 28 x 18 at (2, 2), the black shadow 2 dots lower right.
        {CVzSW::FrameRound, {{{2, 2}, bg}, {{2, 12}, rt::rgb(0)}, {{15, 10}, rt::rgb(off)}, {{31, 12}, rt::rgb(0)},
                             {{15, 21}, rt::rgb(0)}}},
        {CVzSW::FrameBox, {{{2, 2}, rt::rgb(0)}, {{31, 21}, rt::rgb(0)}, {{15, 10}, rt::rgb(off)}, {{32, 22}, bg}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        CVzSW s(sw);
        s.FrameType = c.frame;
        place(s, 2, 2, 30, 20);
        QImage img = rt::blank(40, 30, bg);
        {
            QPainter p(&img);
            s.ReDraw(p);
        }
        for (const auto& [at, colour] : c.dots) EXPECT_EQ(img.pixel(at), colour) << at.x() << "," << at.y();
    }

    // The transparent frame shows its guide box only while guides are drawn.
    sw.FrameType = CVzSW::FrameClear;
    for (bool guide : {false, true}) {
        // Only the guide flag changes between the two passes; the result is judged by whether any
        // dot differs from the background.
        doc.IsDrawGuide = guide;
        QImage img = rt::blank(100, 70, bg);
        {
            QPainter p(&img);
            sw.ReDraw(p);
        }
        EXPECT_EQ(rt::changed(img, bg).isEmpty(), !guide);
    }
}

// ------------------------------------------------------------------ tables and document

TEST_F(Switch, CsvRowsAndDocumentEntryNameTheLists) {
    AddAction(sw.MemActions);
    AddAction(sw.PressMA);
    AddAction(sw.ReleaseMA);
    // One row per non-empty list; the 3 passed in shows up next to the caption as ",3,SW1".
    const QStringList rows = sw.CreateWriteTableCSV(3).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].contains(QStringLiteral(",3,SW1,SW:"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[1].contains(QStringLiteral("SW1,SW:押されたときの動作"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("SW1,SW:離されたときの動作"))) << rows[2].toStdString();

    sw.SetLabel(QStringLiteral("ON"), 0, 0, 0, 1);
    sw.SetLabel(QStringLiteral("OFF"), 0, 0, 0, 2);
    // While IsSameLabel is still on, the spec shows only the first label.
    EXPECT_TRUE(sw.CreateSpec(1).contains(QStringLiteral("<tr><td width='25%'>ラベル<td width='75%'>ON</td></tr>\r\n")));
    // Turning it off makes the label cell show both texts as ON/OFF and brings in the press-action
    // row built from PressMA's own spec.
    sw.IsSameLabel = false;
    const QString spec = sw.CreateSpec(1);
    EXPECT_TRUE(spec.startsWith(QStringLiteral("<blockquote>\r\n<table border='1'")));
    EXPECT_TRUE(spec.contains(QStringLiteral("ラベル<td width='75%'>ON/OFF</td></tr>")));
    EXPECT_TRUE(spec.contains(QStringLiteral("<tr><td width='25%'>押された時の動作</td><td width='75%'>") +
                              sw.PressMA.CreateSpec() + QStringLiteral("</td></tr>\r\n")));
    EXPECT_TRUE(spec.endsWith(QStringLiteral("</table>\r\n</blockquote>\r\n")));
}

} // namespace

// A label the terminal could not show (wider or taller than the page) is refused and the
// label stays as it was; the lamp refuses likewise.
TEST_F(Switch, LabelsThatDoNotFitThePageAreRefused) {
    // RUN is set first so that each refused case can be seen to leave it in place.
    ASSERT_TRUE(sw.SetLabel(QStringLiteral("RUN"), 0, 0, 0, 1));
    const QString wide = QString(41, QLatin1Char('W'));       // 41 x 8 dots on a 320-dot page
    const QString tall = QStringLiteral("A\r\nB\r\nC\r\nD\r\nE\r\nF");  // 6 x 48 dots on 240
    struct Case { QString text; qint32 pitch, size; bool fits; };
    // At pitch 0 and size 0, 40 W fit and 41 do not, since the existing comment counts 8 dots each
    // on a 320-dot page; the same six lines fit at size 0 and are refused at size 3.
    const Case cases[] = {{QString(40, QLatin1Char('W')), 0, 0, true}, {wide, 0, 0, false},
                          {QString(20, QLatin1Char('W')), 1, 0, true}, {QString(20, QLatin1Char('W')), 1, 2, false},
                          {tall, 0, 3, false}, {tall, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A fresh copy and a fresh lamp for each case, so an accepted label never becomes the
        // starting point of the next case.
        CVzSW s(sw);
        CVzLamp lamp;
        lamp.setParent(&doc);
        EXPECT_EQ(s.SetLabel(c.text, 0, c.pitch, c.size, 1), c.fits);
        EXPECT_EQ(lamp.SetLabel(c.text, 0, c.pitch, c.size, 2), c.fits);
        if (!c.fits) {
            EXPECT_EQ(s.m_Label.TEXT(), QStringLiteral("RUN"));
            // The lamp's second label starts empty and stays empty when its text is refused.
            EXPECT_TRUE(lamp.m_label2.IsEmpty());
        }
    }
}
