// The download script of every model against hand-written expected scripts, the page
// skipping rules, the settings block and the progress counts.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"
#include "media/CVzFontSet.h"
#include "shapes/CVzRect.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readData(const QString& name) {
    QFile f(QStringLiteral(VIZMO_TEST_DATA "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The expected file export minus its last line, the maintenance line.
QByteArray expectedScript(int model) {
    QByteArray bytes = readData(QStringLiteral("script_m%1.txt").arg(model));
    const QByteArray fi("FI,0,3,1,000,0,0\r\n");
    EXPECT_TRUE(bytes.endsWith(fi));
    bytes.chop(fi.size());
    return bytes;
}

class Script : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }

    static void load(CVzDoc& doc, int model) {
        doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/script_m%1.evz").arg(model));
    }
    static QByteArray script(CVzDoc& doc, long* progress = nullptr) {
        BufferScriptOut out;
        ProgressSink sink;
        ScriptExport::Write(doc, ScriptExport::KindForModel(doc.KSVTYPE), out, sink);
        if (progress) *progress = sink.Value();
        return out.bytes();
    }
};

TEST_F(Script, EveryModelMatchesItsExpectedScript) {
    for (int model = 0; model <= 5; ++model) {
        SCOPED_TRACE(model);
        CVzDoc doc;
        load(doc, model);
        ASSERT_EQ(doc.KSVTYPE, model);
        const QByteArray got = script(doc);
        const QByteArray want = expectedScript(model);
        if (got != want) {
            // Show the first differing line rather than two long blobs.
            const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
            for (int i = 0; i < std::min(g.size(), w.size()); ++i)
                ASSERT_EQ(g[i].toStdString(), w[i].toStdString()) << "line " << i + 1;
            ASSERT_EQ(g.size(), w.size());
        }
    }
}

TEST_F(Script, ProgressMaximaAndValues) {
    // model: maximum, what the export adds (memory-action lines count in the maximum only)
    const struct { int model; long size; long added; } cases[] = {
        {4, 546, 536}, {1, 546, 536}, {5, 546, 536}, {2, 533, 526}, {0, 18, 18}, {3, 22, 22},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CVzDoc doc;
        load(doc, c.model);
        EXPECT_EQ(ScriptExport::Size(doc, ScriptExport::KindForModel(doc.KSVTYPE)), c.size);
        long added = 0;
        script(doc, &added);
        EXPECT_EQ(added, c.added);
        EXPECT_LE(added, c.size);
    }
}

TEST_F(Script, SkippingRules) {
    CVzDoc doc;
    load(doc, 4);
    // A page marked "not exported" is left out of every model's script; the slots keep
    // their numbers.
    doc.GetPage(1)->IsExport = true;
    QByteArray s = script(doc);
    EXPECT_FALSE(s.contains("P1,"));
    EXPECT_TRUE(s.contains("P3,P{"));
    doc.SetKsvType(2);
    EXPECT_FALSE(script(doc).contains("P1,"));
    doc.SetKsvType(0);
    EXPECT_FALSE(script(doc).contains("P1\r\n"));
    doc.SetKsvType(3);
    EXPECT_EQ(script(doc).count("P\r\n"), 3);

    // A page whose only content would be the common I/O actions is not written for the
    // KSV850; one with its own I/O actions is.
    doc.SetKsvType(4);
    doc.changepage(9);
    EXPECT_FALSE(script(doc).contains("P9,"));
    doc.GetPage(9)->IoActions = doc.CommonIoActions;
    EXPECT_TRUE(script(doc).contains("P9,ff{\r\nMI\r\nME\r\nIO\r\n"));

    // No start page, no wide contrast.
    doc.StartPage = 0;
    doc.IsUseWideContrast = false;
    s = script(doc);
    EXPECT_FALSE(s.contains("MWS,Page,"));
    EXPECT_TRUE(s.startsWith("P0,{\r\nMS000,"));
}

TEST_F(Script, AllPagesSkippedLeavesTheSettingsBlock) {
    CVzDoc doc;
    load(doc, 4);
    for (int n = 1; n <= doc.GetMaxpage(); ++n)
        if (CVzPageCollection* p = doc.GetPage(n)) p->IsExport = true;
    const QByteArray s = script(doc);
    EXPECT_TRUE(s.endsWith("MB0,1\r\nMB2,1\r\nUR,1,2,5\r\nMWS,Page,3\r\n}\r\n"));
    EXPECT_EQ(s.count("{"), 1);
}

TEST_F(Script, TheTerminalIsAskedForAnswersAtTheFrameAndEachPage) {
    CVzDoc doc;
    load(doc, 4);
    int asked = 0;
    QObject::connect(&doc, &CVzDoc::ReqPespons, [&] { ++asked; });
    script(doc);
    EXPECT_EQ(asked, 1 + 3);  // the settings frame and pages 1, 3, 5
    asked = 0;
    doc.SetKsvType(2);
    script(doc);
    EXPECT_EQ(asked, 0);  // the KSV740 script does not ask
}

TEST_F(Script, ExportKeepsTheCurrentPage) {
    CVzDoc doc;
    load(doc, 4);
    doc.changepage(3);
    CVzObject* selected = doc.GetCurrentPageCol().front().get();
    doc.SelectObject(selected);
    script(doc);
    EXPECT_EQ(doc.GetCurrentPage(), 3);
    EXPECT_EQ(doc.Selection().front(), selected);
}

TEST_F(Script, FileExportWritesTheScriptAndTheMaintenanceLine) {
    QTemporaryDir dir;
    for (int model : {0, 3, 4}) {
        SCOPED_TRACE(model);
        CVzDoc doc;
        load(doc, model);
        const QString path = dir.filePath(QStringLiteral("out%1.txt").arg(model));
        ScriptExport::WriteScriptFile(doc, path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), readData(QStringLiteral("script_m%1.txt").arg(model)));
    }
    CVzDoc doc;
    load(doc, 4);
    doc.Maintenance.Enable = false;
    const QString path = dir.filePath(QStringLiteral("plain.txt"));
    ScriptExport::WriteScriptFile(doc, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), expectedScript(4));
    EXPECT_THROW(ScriptExport::WriteScriptFile(doc, dir.filePath(QStringLiteral("no/such/dir/x.txt"))), EvzError);
}

} // namespace

namespace {
class Messages : public CVzNullUi {
public:
    void Message(const QString& text, const QString&) override { seen << text; }
    QStringList seen;
};
} // namespace

// The project with two pictures: the blocks go ahead of everything for the models
// that take them when asked (the KSV730 always, in its 64-colour form), the picture
// list counts in the progress maximum either way, and the file loads and saves back
// byte for byte.
TEST_F(Script, PicturesGoAheadOfTheScript) {
    struct Case {
        short model;
        bool bitmaps;
        const char* expected;   // the whole script
        long pictureSize;       // what the picture list adds to the maximum
        long pictureAdded;      // and to the progress when written
        long imageWeight;       // what the two images with a picture count and add
    };
    const Case cases[] = {
        {4, true, "pictures_m4.txt", 9, 5, 2}, {4, false, nullptr, 9, 0, 2}, {0, false, "pictures_m0.txt", 9, 5, 2},
        {3, true, "pictures_m3.txt", 9, 5, 6}, {3, false, nullptr, 9, 0, 6}, {1, true, nullptr, 9, 5, 2},
    };
    const QByteArray project = readData(QStringLiteral("pictures_project.evz"));
    ASSERT_FALSE(project.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        SCOPED_TRACE(c.bitmaps);
        CVzDoc doc;
        doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/pictures_project.evz"));
        ASSERT_EQ(doc.vzImageList.Count(), 2);
        doc.SetKsvType(c.model);
        doc.IsExportBitmap = c.bitmaps;
        Messages ui;
        doc.SetUi(&ui);
        long added = 0;
        const QByteArray got = script(doc, &added);
        EXPECT_TRUE(ui.seen.isEmpty());
        if (c.expected) {
            EXPECT_EQ(got, readData(QLatin1String(c.expected)));
        }
        EXPECT_EQ(got.startsWith("B0\r\n2, 1\r\n"), c.bitmaps || c.model == 0);

        const ScriptExport::Kind kind = ScriptExport::KindForModel(c.model);
        const long size = ScriptExport::Size(doc, kind);
        long pagesAdded = 0;
        doc.vzImageList.Clear();
        script(doc, &pagesAdded);
        // Emptied, the list counts nothing and the images write nothing.
        EXPECT_EQ(size - ScriptExport::Size(doc, kind), c.pictureSize + c.imageWeight);
        EXPECT_EQ(added - pagesAdded, c.pictureAdded + c.imageWeight);
        EXPECT_GE(size, added);
    }

    CVzDoc doc;
    doc.LoadevzFile(QStringLiteral(VIZMO_TEST_DATA "/pictures_project.evz"));
    QBuffer saved;
    saved.open(QIODevice::WriteOnly);
    EvzWriter w(&saved);
    doc.SaveEvz(w);
    w.flush();
    EXPECT_EQ(saved.data(), project);
}

// Bitmap font sets go with the bitmaps ahead of the "P0" frame in the scripts of models
// 2, 4 and 5, and never in the others.
TEST_F(Script, FontSetsGoWithTheBitmapsOfTheModelsThatTakeThem) {
    struct Case {
        short model;
        bool bitmaps;
        bool fonts;
    };
    const Case cases[] = {{4, true, true},   {5, true, true},   {2, true, true},  {1, true, false},
                          {0, true, false},  {3, true, false},  {4, false, false}, {2, false, false}};
    CVzFontSet set;
    QImage dot(8, 8, QImage::Format_RGB32);
    dot.fill(Qt::black);
    for (int g = 0; g < CVzFontSet::Glyphs; ++g) ASSERT_TRUE(set.SetImage(g, dot));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        CVzDoc doc;
        load(doc, 4);
        doc.SetKsvType(c.model);
        doc.IsExportBitmap = c.bitmaps;
        const QByteArray without = script(doc);
        doc.vzBmpFont.SetSet(1, set);
        // 104 bytes of an all-ink 8 x 8 set: six lines of 16 and one of 8.
        QByteArray block = "C1,8,8,104\r\n";
        for (int line = 0; line < 6; ++line) block += QByteArray("ff,").repeated(15) + "ff\r\n";
        block += QByteArray("ff,").repeated(7) + "ff\r\n";
        EXPECT_EQ(script(doc), c.fonts ? block + without : without);
    }
}
