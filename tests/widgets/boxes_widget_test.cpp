// Text boxes and counter boxes: their derived sizes, the counter's sample text, names,
// records (project and parts file, a bitmap font carried along), the script, C, CSV and
// document forms, and the two drawings on a small surface.
#include "core/CVzDoc.h"
#include "core/CVzUi.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/CVzButtonArray.h"
#include "media/CVzFontSet.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzTextBox.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Lines as the file holds them: CP932, each ended by CR LF. "␕" stands for 0x15.
QByteArray Lines(const QStringList& lines) {
    // Each string is taken by value so replace() rewrites only the copy; every line, the last one
    // included, gets CR LF after its CP932 bytes.
    QByteArray b;
    for (QString l : lines) b += Cp932::Encode(l.replace(QStringLiteral("␕"), QString(QChar(0x15)))) + "\r\n";
    return b;
}

// Runs a save callback against a writer on an in-memory buffer and returns the bytes; the inner
// scope ends the writer before buf.data() is read.
QByteArray Written(const std::function<void(EvzWriter&)>& save) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    {
        EvzWriter w(&buf);
        save(w);
        // Flushing here puts any bytes the writer still holds into the buffer before the data is
        // taken.
        w.flush();
    }
    return buf.data();
}

// Collects the script text an export call writes; the progress total it reported is handed back
// only when a place for it is given, so callers that check just the text pass nothing.
QString Script(const std::function<void(ScriptOut&, ProgressSink&)>& write, long* progress = nullptr) {
    BufferScriptOut out;
    ProgressSink p;
    write(out, p);
    if (progress) *progress = p.Value();
    return out.text();
}

// Answers every question No, refuses property edits, ignores clipboard images and keeps each
// message text in order so a test can check what the document told the user.
struct RecordingUi : CVzUi {
    QStringList messages;
    Answer Question(const QString&, bool) override { return Answer::No; }
    void Message(const QString& text, const QString&) override { messages << text; }
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}
};

// A complete font set of w x h dots whose glyphs are all ink.
CVzFontSet SolidFont(int w, int h) {
    CVzFontSet set;
    set.SetSize(w, h);
    QImage ink(w, h, QImage::Format_RGB32);
    ink.fill(Qt::black);
    // Every glyph index below Glyphs gets the same all-black image, so any character drawn from
    // this set is a solid block of w x h.
    for (int n = 0; n < CVzFontSet::Glyphs; ++n) set.SetImage(n, ink);
    return set;
}

class Boxes : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    // Clearing the UI pointer keeps the fixture document from holding an interface that a test
    // body set and then destroyed; globals are reset on both ends so one test's counters do not
    // reach the next.
    void TearDown() override {
        doc.SetUi(nullptr);
        ResetVzGlobals();
    }
    CVzDoc doc;
};

// Colours as the terminals show them (red and green levels step by 36).
constexpr qint32 White = 0xFFFCFC, Red = 0x0000FC, Blue = 0xFF0000;
// The warning mark's own colours.
constexpr qint32 MarkRed = 0x0000FF, MarkWhite = 0xFFFFFF;

// Turns a colour kept with red in the low byte and blue in the high byte into an opaque QRgb; for
// example Red 0x0000FC becomes 0xFFFC0000.
QRgb Q(qint32 rgb) {
    return 0xFF000000u | (quint32(rgb & 0xFF) << 16) | quint32(rgb & 0xFF00) | quint32((rgb >> 16) & 0xFF);
}

// Counts the dots in r that equal c exactly; QRect's right() and bottom() are inclusive, hence the
// <= bounds.
int rectCount(const QImage& img, const QRect& r, QRgb c) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == c;
    return n;
}

// Paints the object on a mid-grey surface so any dot it leaves alone still reads 0x808080; the
// painter is ended before the image is returned.
QImage Drawn(const CVzObject& o, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Q(0x808080));
    QPainter p(&img);
    o.ReDraw(p);
    p.end();
    return img;
}

TEST_F(Boxes, CounterSizeFollowsFontSizeSignPointAndPitch) {
    // Set 1 gets a 12 x 20 font, so the cases with font 2 and BmpFontNo 1 take 12-dot cells 20
    // dots high.
    doc.vzBmpFont.SetSet(1, SolidFont(12, 20));
    struct Case {
        short font; int size; int colum; short floats; short sign; int pitch; double w, h;
    } cases[] = {
        {0, 0, 5, 2, 1, 1, 53, 16},   // 6 cells: digits and sign, the point takes none
        {2, 0, 5, 2, 1, 1, 90, 20},   // 7 cells: the point takes one in a bitmap font
        {2, 0, 5, 0, 0, 0, 60, 20},
        {2, 1, 3, 0, 0, 0, 36, 40},
        {2, 2, 3, 0, 0, 0, 72, 40},
        {2, 3, 3, 0, 0, 2, 112, 60},
        {0, 1, 5, 0, 0, 0, 40, 32},
        {0, 2, 5, 0, 0, 0, 80, 32},
        {0, 3, 5, 0, 0, 0, 120, 48},
        {1, 0, 3, 1, 2, 0, 64, 16},
        {1, 2, 3, 0, 0, 0, 96, 32},
    };
    // Worked case: font 2, size 3, three digits, pitch 2 gives three 36-dot cells plus two 2-dot
    // gaps, 108 + 4 = 112, and a height of 3 x 20 = 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font " << c.font << " size " << c.size << " colum " << c.colum);
        CVzCounterBox box;
        box.setParent(&doc);
        box.IsWideFont = c.font;
        box.BmpFontNo = 1;
        box.size = c.size;
        box.Colum = c.colum;
        box.FloatColum = c.floats;
        box.signType = c.sign;
        box.pitch = c.pitch;
        // The 500 x 500 asked for is not taken: the counter sets its own size from its settings
        // and reports that it cannot be resized.
        box.setWidth(500);
        box.setHeight(500);
        EXPECT_EQ(box.width(), c.w);
        EXPECT_EQ(box.height(), c.h);
        EXPECT_FALSE(box.IsResizeble());
    }
}

TEST_F(Boxes, TextBoxIsEightDotsPerCharacterInEverySize) {
    CVzTextBox box;
    const double heights[] = {16, 32, 32, 48};
    for (int size = 0; size < 4; ++size) {
        box.size = size;
        // The 3 x 3 asked for is replaced: the width stays 160 in every size and only the height
        // follows the size.
        box.setWidth(3);
        box.setHeight(3);
        EXPECT_EQ(box.width(), 160) << size;
        EXPECT_EQ(box.height(), heights[size]) << size;
    }
    // A transparent colour is not taken; any other is.
    box.setForeColor(White);
    box.setBackColor(-1);
    EXPECT_EQ(box.ForeColor(), White);
    EXPECT_EQ(box.BackColor(), 0);
}

TEST_F(Boxes, CounterSampleText) {
    struct Case {
        short font; int colum; short floats; short sign; short blanks; const char* sample;
    } cases[] = {
        {0, 4, 0, 0, 1, "   0"},
        {0, 4, 0, 0, 0, "0000"},
        {0, 5, 2, 1, 0, "-00000"},
        {2, 5, 2, 1, 0, "-000.00"},
        {2, 3, 0, 2, 1, "+  0"},
        {1, 3, 1, 0, 1, "　００"},
        {1, 3, 0, 2, 0, "+０００"},
    };
    for (const Case& c : cases) {
        CVzCounterBox box;
        box.IsWideFont = c.font;
        box.Colum = c.colum;
        box.FloatColum = c.floats;
        box.signType = c.sign;
        box.Is0Saples = c.blanks;
        // Only the bitmap font (2) puts a point in the sample, so five digits with two decimals
        // read -00000 in font 0 but -000.00 in font 2; sign 1 leads with a minus, sign 2 with a
        // plus.
        EXPECT_EQ(box.SampleText(), QString::fromUtf8(c.sample));
    }
}

TEST_F(Boxes, NamesComeFromTheDocumentCounters) {
    CVzTextBox t1, t2;
    CVzCounterBox c1;
    for (CVzObject* o : std::initializer_list<CVzObject*>{&t1, &t2, &c1}) {
        o->setParent(&doc);
        // Each kind draws its number from its own counter in the document, so the two text boxes
        // get 0 and 1 while the counter box starts at 0 on its own.
        o->ReName();
    }
    EXPECT_EQ(t1.Caption(), QStringLiteral("TEXTBOX0"));
    EXPECT_EQ(t2.Caption(), QStringLiteral("TEXTBOX1"));
    EXPECT_EQ(c1.Caption(), QStringLiteral("カウンタ0"));
    // The copy keeps the name and every setting.
    c1.Colum = 7;
    c1.memIndex = 12;
    c1.setLeft(30);
    auto copy = c1.CopyObj();
    EXPECT_EQ(copy->Caption(), QStringLiteral("カウンタ0"));
    EXPECT_EQ(dynamic_cast<CVzCounterBox&>(*copy).Colum, 7);
    EXPECT_EQ(copy->left(), 30);
    // The copy points at the same document as the original.
    EXPECT_EQ(copy->Parent(), &doc);
}

TEST_F(Boxes, RecordsIgnoreStoredSizeCutPositionsAndKeepDefaultsOfShortRecords) {
    CVzTextBox text;
    EvzReader r1(Lines({"10.7␕20.2␕999␕999␕16776444␕252␕3␕3␕1␕7␕True␕TB,9␕4␕True␕5␕2␕1␕True␕"}));
    // The stored 999 x 999 is not used: the size comes from the record's settings and reads as 32
    // x 48, and the saved record cuts 10.7 and 20.2 to 10 and 20 rather than rounding.
    text.Loadevz(r1);
    EXPECT_TRUE(r1.atEnd());
    EXPECT_EQ(text.width(), 32);
    EXPECT_EQ(text.height(), 48);
    EXPECT_EQ(Written([&](EvzWriter& w) { text.SaveEvz(w); }),
              Lines({"TEXTBOX", "10␕20␕32␕48␕16776444␕252␕3␕3␕1␕7␕True␕TB,9␕4␕True␕5␕2␕1␕True␕"}));

    // An older record that stops after the caption.
    CVzCounterBox counter;
    EvzReader r2(Lines({"1␕2␕0␕0␕252␕0␕0␕0␕1␕3␕False␕C␕"}));
    // The record ends after the caption, so Colum and BmpFontNo keep their defaults of 5 and -1,
    // and saving writes every field out again.
    counter.Loadevz(r2);
    EXPECT_EQ(counter.Colum, 5);
    EXPECT_EQ(counter.BmpFontNo, -1);
    EXPECT_EQ(Written([&](EvzWriter& w) { counter.SaveEvz(w); }),
              Lines({"COUNTERBOX", "1␕2␕40␕16␕252␕0␕0␕0␕1␕3␕False␕C␕5␕0␕0␕0␕False␕-1␕-1␕0␕-1␕0␕"}));

    // Digit counts beyond any terminal's are held to the largest, so the field's size stays sane.
    const struct { const char* counts; int colum, floats; double width; } cases[] = {
        {"99999999999␕99␕", 9, 8, 72}, {"-5␕-3␕", 1, 0, 8}, {"7␕2␕", 7, 2, 56}};
    // Eleven digits are held to 9 and 99 decimals to 8, negative counts rise to 1 and 0; with 8
    // dots a digit and no cell for the point, 9 digits give 72 and 1 digit 8.
    for (const auto& c : cases) {
        CVzCounterBox box;
        EvzReader r(Lines({QStringLiteral("1␕2␕0␕0␕252␕0␕0␕0␕1␕3␕False␕C␕") + QString::fromUtf8(c.counts)}));
        box.Loadevz(r);
        EXPECT_EQ(box.Colum, c.colum) << c.counts;
        EXPECT_EQ(box.FloatColum, c.floats) << c.counts;
        EXPECT_EQ(box.width(), c.width) << c.counts;
    }
}

TEST_F(Boxes, PartsFileDropsTheMemoryUnlessAskedToKeepIt) {
    CVzTextBox text;
    text.setParent(&doc);
    text.setCaption(QStringLiteral("TEXTBOX4"));
    text.memIndex = 3;
    text.IsRef = true;
    text.RefIndex = 5;
    text.RefOffset = 2;
    // Without PartsWithMeminfo the parts record writes the memory and reference fields as -1, -1,
    // 0 and False, while the box's own values stay as set, as the next two checks show.
    const QByteArray without = Written([&](EvzWriter& w) { text.SavePvz(w); });
    EXPECT_EQ(without,
              Lines({"TEXTBOX", "0␕0␕160␕16␕0␕0␕0␕0␕0␕-1␕False␕TEXTBOX4␕20␕False␕-1␕-1␕0␕False␕"}));
    EXPECT_EQ(text.memIndex, 3);
    EXPECT_EQ(text.RefIndex, 5);
    // With PartsWithMeminfo on, the parts record is byte for byte the project record.
    doc.PartsWithMeminfo = true;
    EXPECT_EQ(Written([&](EvzWriter& w) { text.SavePvz(w); }),
              Written([&](EvzWriter& w) { text.SaveEvz(w); }));

    // Read back from a parts file the box takes a new name.
    doc.OBJCOUNTER.setValue(1, 8);
    CVzTextBox pasted;
    pasted.setParent(&doc);
    // sizeof counts the terminating zero, so subtracting 1 skips exactly the keyword line and its
    // CR LF, leaving the record line for LoadPvz.
    EvzReader r(without.mid(int(sizeof("TEXTBOX\r\n")) - 1));
    pasted.LoadPvz(r);
    EXPECT_EQ(pasted.Caption(), QStringLiteral("TEXTBOX8"));
    EXPECT_EQ(pasted.memIndex, -1);
}

TEST_F(Boxes, BitmapFontCounterCarriesItsFontThroughAPartsFile) {
    doc.vzBmpFont.SetSet(2, SolidFont(4, 6));
    CVzCounterBox box;
    box.setParent(&doc);
    box.setCaption(QStringLiteral("カウンター0"));
    box.IsWideFont = 2;
    box.BmpFontNo = 2;
    box.Colum = 3;
    box.memIndex = 9;
    const QByteArray parts = Written([&](EvzWriter& w) { box.SavePvz(w); });
    const QByteArray font = Written([&](EvzWriter& w) { doc.vzBmpFont.SavePvz(w, 2); });
    // The font set's own parts record is written after the box record, so a paste can rebuild the
    // font the counter uses.
    ASSERT_TRUE(parts.endsWith(font));
    EXPECT_TRUE(parts.startsWith(Lines({"COUNTERBOX", "0␕0␕12␕6␕0␕0␕0␕0␕1␕-1␕False␕カウンター0␕3␕0␕0␕2␕"
                                                      "False␕-1␕-1␕0␕2␕0␕"})));
    // PVZ_END is appended so the test can see that LoadPvz reads the box and its font and stops
    // right before the marker.
    const QByteArray body = parts.mid(int(sizeof("COUNTERBOX\r\n")) - 1) + "PVZ_END\r\n";

    // Into a document with set 0 taken: the font becomes set 1, the box is renamed.
    CVzDoc other;
    other.vzBmpFont.SetSet(0, SolidFont(8, 8));
    // Counter slot 2 is set to 4, which gives the pasted counter the name カウンタ4.
    other.OBJCOUNTER.setValue(2, 4);
    CVzCounterBox pasted;
    pasted.setParent(&other);
    EvzReader r(body);
    pasted.LoadPvz(r);
    EXPECT_EQ(r.readLine(), QStringLiteral("PVZ_END"));
    EXPECT_EQ(pasted.IsWideFont, 2);
    // Set 0 is taken in the target, so the carried font goes into set 1 and the box is pointed
    // there; its width stays 3 x 4 = 12.
    EXPECT_EQ(pasted.BmpFontNo, 1);
    EXPECT_TRUE(other.vzBmpFont.PictureFull(1));
    EXPECT_EQ(pasted.width(), 12);
    EXPECT_EQ(pasted.Caption(), QStringLiteral("カウンタ4"));

    // Into a document whose three sets are all taken: message, half-width font.
    CVzDoc full;
    RecordingUi ui;
    full.SetUi(&ui);
    for (int n = 0; n < 3; ++n) full.vzBmpFont.SetSet(n, SolidFont(8, 8));
    CVzCounterBox refused;
    refused.setParent(&full);
    EvzReader r2(body);
    refused.LoadPvz(r2);
    EXPECT_EQ(r2.readLine(), QStringLiteral("PVZ_END"));
    // With all three sets in use the font cannot be placed: the user gets one message, the box
    // drops to font 0 and its width becomes 3 x 8 = 24, and the font lines are still read through
    // to the marker.
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄがいっぱいです。")});
    EXPECT_EQ(refused.IsWideFont, 0);
    EXPECT_EQ(refused.Caption(), QStringLiteral("カウンタ0"));
    EXPECT_EQ(refused.width(), 24);
    // ui is destroyed before full, so the document's pointer to it is cleared first.
    full.SetUi(nullptr);
}

TEST_F(Boxes, TextBoxCommands) {
    CVzTextBox box;
    box.setParent(&doc);
    box.setLeft(10.4);
    box.setTop(20);
    box.Length = 4;
    box.size = 1;
    box.pitch = 2;
    box.Alignment = 2;
    box.setForeColor(White);
    box.setBackColor(Red);
    long progress = 0;
    // TL gives the inclusive corners: width 4 x 8 = 32 and size 1's height 32, so 10 + 32 - 1 = 41
    // and 20 + 32 - 1 = 51; 10.4 is written as 10 and an unbound box as 未設定.
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv850(o, p); }, &progress),
              QStringLiteral("TB\r\nTL,10,20,41,51\r\nTO,1,2,ff,e0\r\nTA,2\r\nTM,未設定\r\nTE\r\n"));
    EXPECT_EQ(progress, 7);
    box.IsRef = true;
    box.RefIndex = 5;
    box.RefOffset = 3;
    // With a reference set, the memory is written as MS followed by the index in three digits plus
    // the offset.
    EXPECT_TRUE(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv740(o, p); }).contains("\r\nTM,MT(MS005+3)\r\n"));

    // The KSV730 draws only the background.
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv730(o, p); }, &progress),
              QStringLiteral("cf,0,0,3,0\r\nB1,10,20,41,51\r\n"));
    EXPECT_EQ(progress, 4);
    // bcolor takes -1 directly, which setBackColor refuses; then the KSV730 writes no line yet
    // still reports 4 progress.
    box.bcolor.setRGBColor(-1);
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv730(o, p); }, &progress), QString());
    EXPECT_EQ(progress, 4);
    // The demonstration form writes nothing for a text box and reports no progress.
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv850DEMO(o, p); }, &progress), QString());
    EXPECT_EQ(progress, 0);
}

TEST_F(Boxes, CounterCommandsByModel) {
    CVzCounterBox box;
    box.setParent(&doc);
    box.setLeft(300);
    box.setTop(10);
    box.IsWideFont = 2;
    box.BmpFontNo = 1;
    box.signType = 1;
    box.FloatColum = 2;
    box.size = 2;
    box.setForeColor(White);
    box.memIndex = 402;
    const QString tail = QStringLiteral("CL,300,10\r\nCH,2,5\r\nCO,2,0,ff,00\r\nCF,2\r\nCS,0\r\n");
    struct Case { short model; QString expected; } cases[] = {
        {1, "CT\r\n" + tail + "CM,MB2S\r\nCE\r\n"},
        {2, "CB,1\r\n" + tail + "CD,1\r\nCM,MB2S\r\nCE\r\n"},
        {4, "CB,1\r\n" + tail + "CD,1\r\nCM,MB2S\r\nCE\r\n"},
    };
    for (const Case& c : cases) {
        // Model 1 writes CT with no bitmap lines; models 2 and 4 write CB,1 and CD,1 naming the
        // font set; memory 402 is written as MB2S on each.
        doc.SetKsvType(c.model);
        long progress = 0;
        EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv850(o, p); }, &progress), c.expected)
            << c.model;
        EXPECT_EQ(progress, 8);
    }
    // A terminal font writes "CT" on every model.
    box.IsWideFont = 0;
    EXPECT_TRUE(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv850(o, p); }).startsWith("CT\r\nCL,"));
    // The KSV730 writes nothing for a counter.
    EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv730(o, p); }), QString());
}

TEST_F(Boxes, CounterDemonstrationBytes) {
    doc.SetKsvType(3);
    struct Case { int size; int colum; short mem; qint32 fore; const char* expected; } cases[] = {
        {2, 5, -1, White, ";cunter\r\n30,21,ff,00\r\n01,2c,00,0a\r\n00,00,ff,ff\r\n"},
        {0, 3, 200, Red, ";cunter\r\n30,00,e0,00\r\n01,2c,00,0a\r\n00,00,00,c8\r\n"},
    };
    for (const Case& c : cases) {
        CVzCounterBox box;
        box.setParent(&doc);
        box.setLeft(300);
        box.setTop(10);
        box.size = c.size;
        box.Colum = c.colum;
        box.memIndex = c.mem;
        box.setForeColor(c.fore);
        long progress = 0;
        // Left 300, top 10 and memory 200 appear high byte first as 01,2c, 00,0a and 00,c8; no
        // memory is ff,ff, and each box reports 3 progress.
        EXPECT_EQ(Script([&](ScriptOut& o, ProgressSink& p) { box.ExportKsv850DEMO(o, p); }, &progress),
                  QString::fromUtf8(c.expected));
        EXPECT_EQ(progress, 3);
    }
}

TEST_F(Boxes, CCsvAndDocumentForms) {
    // ExportC appends defines to shared export texts, so they are cleared before and after to keep
    // counts from other code out.
    CExportTexts::Current().Clear();
    CVzTextBox a, b;
    for (CVzTextBox* t : {&a, &b}) {
        t->setParent(&doc);
        t->ReName();
        t->setLeft(4);
        t->setTop(6);
        t->Length = 2;
        t->setForeColor(White);
    }
    b.memIndex = 7;
    doc.vzTextMEM.GetItem(7)->setName(QStringLiteral("品名"));
    BufferScriptOut out;
    a.ExportC(out);
    b.ExportC(out);
    // Two characters make a 16 x 16 box, so the right and bottom are 4 + 16 - 1 = 19 and 6 + 16 -
    // 1 = 21.
    EXPECT_EQ(out.text(), QStringLiteral("\t EntryTextBox(4,6,19,21,TEXTBOX0,FALSE,0x00,0xff,0,0,\"\");\r\n"
                                         "\t EntryTextBox(4,6,19,21,TEXTBOX1,FALSE,0x00,0xff,0,0,\"\");\r\n"));
    EXPECT_EQ(CExportTexts::Current().TextBoxDefines,
              QStringLiteral("#define TEXTBOX0 1\r\n#define TEXTBOX1 2\r\n"));
    // Each text box adds one define numbered from 1, and TextBoxNumber ends one past the last
    // given.
    EXPECT_EQ(CExportTexts::Current().TextBoxNumber, 3);
    CExportTexts::Current().Clear();

    CVzCounterBox c;
    c.setParent(&doc);
    c.setCaption(QStringLiteral("カウンタ2"));
    c.memIndex = 301;
    BufferScriptOut cout;
    c.ExportC(cout);
    // A counter writes only a comment line in the C form.
    EXPECT_EQ(cout.text(), QStringLiteral("\t/*ここにカウンターを描画します*/\r\n"));

    // Each read-table line begins with the memory name, MT007 for index 7 or 未設定 when unbound,
    // then the given number, the name and the kind.
    EXPECT_EQ(b.CreateReadTableCSV(3), QStringLiteral("MT007,3,TEXTBOX1,テキストボックス\r\n"));
    EXPECT_EQ(a.CreateReadTableCSV(1), QStringLiteral("未設定,1,TEXTBOX0,テキストボックス\r\n"));
    EXPECT_EQ(c.CreateReadTableCSV(12), QStringLiteral("MB1,12,カウンタ2,カウンタ\r\n"));
    // A counter has no write-table line.
    EXPECT_EQ(c.CreateWriteTableCSV(12), QString());

    const QString table = QStringLiteral(
        "<blockquote>\r\n<table border='1' width='500' bordercolor='#000000' cellspacing='0' "
        "style='border-style: solid; border-width: 1'>\r\n");
    // The spec shows the memory name with the item name set on the text memory in brackets.
    EXPECT_EQ(b.CreateSpec(3), table + QStringLiteral("<tr><td width='25%'>テキストボックス名</td><td width='75%'>"
                                                      "TEXTBOX1</td></tr>\r\n<tr><td width='25%'>リンクメモリ</td>"
                                                      "<td width='75%'>MT007[品名]</td></tr>\r\n</table>\r\n"
                                                      "</blockquote>\r\n"));
    EXPECT_EQ(c.CreateSpec(3), table + QStringLiteral("<tr><td width='25%'>カウンタ名</td><td width='75%'>"
                                                      "カウンタ2</td></tr>\r\n<tr><td width='25%'>リンクメモリ</td>"
                                                      "<td width='75%'>MB1[ﾊﾞｯﾌｧ1]</td></tr>\r\n</table>\r\n"
                                                      "</blockquote>\r\n"));
}

TEST_F(Boxes, PlacingKeepsTheBoxOnThePageAndHitsItsDots) {
    doc.SetDocSize(100, 50);
    CVzCounterBox box;  // 40 x 16
    box.setParent(&doc);
    QImage canvas(100, 50, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    // Starting at 90,45 would put the 40 x 16 box past the 100 x 50 page, so it is pulled back to
    // 100 - 40 = 60 and 50 - 16 = 34.
    box.addStart(90, 45);
    box.AddDraw(p, 0, 90, 45);
    EXPECT_EQ(box.left(), 60);
    EXPECT_EQ(box.top(), 34);
    p.end();
    // The dotted outline inverts dots on the box's edge only.
    const QRgb white = QColor(Qt::white).rgb();
    int edge = 0, elsewhere = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x) {
            if (canvas.pixel(x, y) == white) continue;
            // Only dots on the box's four edges, from 60,34 to 99,49, may differ from white.
            const bool onEdge = (x == 60 || x == 99 || y == 34 || y == 49) && x >= 60 && y >= 34;
            ++(onEdge ? edge : elsewhere);
        }
    EXPECT_GT(edge, 40);
    EXPECT_EQ(elsewhere, 0);

    // Hits cover left to left + width - 1 and top to top + height - 1, here 60..99 and 34..49.
    EXPECT_TRUE(box.IsExistPoint(60, 34));
    EXPECT_TRUE(box.IsExistPoint(99, 49));
    EXPECT_FALSE(box.IsExistPoint(100, 49));
    EXPECT_FALSE(box.IsExistPoint(99, 50));
}

TEST_F(Boxes, TextBoxDrawing) {
    CVzTextBox box;
    box.setParent(&doc);
    box.setCaption(QStringLiteral("WWWWWW"));
    box.setLeft(2);
    box.setTop(1);
    box.Length = 2;  // 16 dots: the caption is cut after two characters
    box.memIndex = 0;
    box.setForeColor(White);
    box.setBackColor(Blue);
    QImage img = Drawn(box, 40, 20);
    int fore = 0, back = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= 2 && x < 18 && y >= 1 && y < 17;
            const QRgb c = img.pixel(x, y);
            if (!inside) other += c != Q(0x808080);
            else if (c == Q(Blue)) ++back;
            else if (c == Q(White)) ++fore;
            else ++other;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(fore, 10);
    // Every dot of the 16 x 16 box is the fore or the back colour and nothing is painted outside
    // it.
    EXPECT_EQ(fore + back, 16 * 16);
    // Both characters show: ink in each 8-dot cell.
    EXPECT_EQ(rectCount(img, QRect(2, 1, 8, 16), Q(White)), rectCount(img, QRect(10, 1, 8, 16), Q(White)));

    // Unbound: the warning mark's red bar on its white plate at the corner.
    box.memIndex = -1;
    img = Drawn(box, 40, 20);
    // Dots at 5,4 and 4,3 from the box's corner carry the mark's red and white.
    EXPECT_EQ(img.pixel(2 + 5, 1 + 4), Q(MarkRed));
    EXPECT_EQ(img.pixel(2 + 4, 1 + 3), Q(MarkWhite));

    // No caption: only the fill.
    box.memIndex = 0;
    box.setCaption(QString());
    img = Drawn(box, 40, 20);
    // With an empty caption the whole 16 x 16 box is background.
    EXPECT_EQ(rectCount(img, QRect(2, 1, 16, 16), Q(Blue)), 16 * 16);
}

TEST_F(Boxes, CounterDrawing) {
    CVzCounterBox box;
    box.setParent(&doc);
    box.memIndex = 0;
    box.setForeColor(White);
    box.setBackColor(Blue);
    box.Colum = 3;
    // "000" either way: with one decimal the only change is the 1 x 2 point at the
    // right of the second cell, on its bottom two rows.
    QImage plain = Drawn(box, 30, 20);
    box.FloatColum = 1;
    QImage point = Drawn(box, 30, 20);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool dot = x == 15 && (y == 14 || y == 15);
            if (dot) {
                EXPECT_EQ(plain.pixel(x, y), Q(Blue));
                EXPECT_EQ(point.pixel(x, y), Q(White));
            } else {
                ASSERT_EQ(point.pixel(x, y), plain.pixel(x, y)) << x << "," << y;
            }
        }
    // Three 8-dot cells end at x = 23, so x = 24 is still untouched grey.
    EXPECT_EQ(plain.pixel(24, 0), Q(0x808080));

    // In a bitmap font: " 0" paints one blank cell, one pitch gap, one solid glyph.
    doc.vzBmpFont.SetSet(0, SolidFont(4, 6));
    CVzCounterBox bmp;
    bmp.setParent(&doc);
    bmp.setLeft(1);
    bmp.memIndex = 0;
    bmp.IsWideFont = 2;
    bmp.BmpFontNo = 0;
    bmp.Colum = 2;
    bmp.Is0Saples = 1;
    bmp.pitch = 1;
    bmp.setForeColor(White);
    bmp.setBackColor(Blue);
    const QImage img = Drawn(bmp, 12, 8);
    for (int x = 0; x < 12; ++x) {
        // At left 1 the blank cell takes x 1..4, the pitch gap x 5, both blue, and the solid glyph
        // x 6..9 white; x 0 and beyond 9 stay grey, as does row 6, below the 6-dot glyph.
        const QRgb want = x == 0 || x > 9 ? Q(0x808080) : x >= 6 ? Q(White) : Q(Blue);
        EXPECT_EQ(img.pixel(x, 5), want) << x;
        EXPECT_EQ(img.pixel(x, 6), Q(0x808080)) << x;
    }
    // Unbound: the warning mark at the top-left corner.
    bmp.memIndex = -1;
    const QImage warned = Drawn(bmp, 12, 16);
    // The box sits at 1,0, so this is the mark's red 5 dots right and 12 down from its corner.
    EXPECT_EQ(warned.pixel(1 + 5, 0 + 12), Q(MarkRed));
}

} // namespace
