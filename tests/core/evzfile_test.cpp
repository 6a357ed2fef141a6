// Project files (.evz) and parts files (.pvz): round trips against hand-written
// fixtures, the page record's optional sections, blue mode, inserting a project,
// parts, unknown lines, and read errors with their line numbers.
#include "EvzTestSupport.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzRect.h"
#include "shapes/CVzRoundRect.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace evztest;

namespace {

// A section as the project file holds it.
template <typename Section> QByteArray sectionBytes(const Section& section) {
    // Writes the one section through an EvzWriter into an in-memory buffer, giving exactly the
    // bytes that section would have inside a saved project, so two states of a section can be
    // compared byte for byte.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    EvzWriter w(&buf);
    section.SaveEvz(w);
    // The writer is flushed before the byte array is returned, so output it may still hold is part
    // of the result.
    w.flush();
    return bytes;
}

// Gives the VzType of each object in page order; a null page gives an empty list, so an absent
// page and an empty page both compare equal to QStringList{}.
QStringList typesOf(const CVzPageCollection* page) {
    QStringList t;
    if (page)
        for (const auto& o : page->PageDATA) t << o->VzType();
    return t;
}

// BlueMode, Mono4Mode and CurrentKsvType are process-wide, and loads and saves change them, so
// they are reset before and after each test to keep one test's modes out of the next.
class EvzFile : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

// Loads the hand-written fixture, checks pages, objects, sections and settings one by one, then
// requires both save paths to reproduce the file exactly.
TEST_F(EvzFile, BoxesProjectRoundTripsByteForByte) {
    const QByteArray original = readData("boxes_project.evz");
    ASSERT_FALSE(original.isEmpty());
    CVzDoc doc;
    doc.LoadevzFile(dataPath("boxes_project.evz"));

    // Pages 1 and 3 only, each with its objects in file order.
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"RECT", "ROUNDRECT", "ELLIPSE"}));
    // A page number the file has no PAGE record for stays null rather than becoming an empty page.
    EXPECT_EQ(doc.GetPage(2), nullptr);
    EXPECT_EQ(typesOf(doc.GetPage(3)), (QStringList{"3DRECT", "EMBOSSRECT", "RECT"}));
    // Pages up to 255 are valid page numbers (256 is a read error below), so these are unused but
    // legal slots.
    for (int n : {4, 100, 255}) EXPECT_EQ(doc.GetPage(n), nullptr);
    // Every object read is owned by the document; its Parent must be the CVzDoc itself.
    for (int n : {1, 3})
        for (const auto& o : doc.GetPage(n)->PageDATA) EXPECT_EQ(o->Parent(), &doc);

    const CVzPageCollection* p1 = doc.GetPage(1);
    const CVzPageCollection* p3 = doc.GetPage(3);
    EXPECT_EQ(p1->title, QStringLiteral("メイン画面"));
    EXPECT_FALSE(p1->IsUnUseCommonIo);
    EXPECT_TRUE(p3->IsUnUseCommonIo);
    EXPECT_EQ(p3->title, QStringLiteral("ページ３ 設定"));
    EXPECT_EQ(p3->BackColor.RGBColor(), 11168876);
    EXPECT_EQ(p3->event_macro, 12);
    // Each macro line comes back ending in CR LF, including the last one.
    EXPECT_EQ(p3->str_macro, QStringLiteral("A=1\r\n' 温度を読む\r\nB=A+2\r\n"));
    EXPECT_EQ(p1->MemActions.Count(), 1);
    EXPECT_EQ(p3->IoActions.Count(), 1);
    EXPECT_EQ(p3->Ifs.Count(), 1);

    auto* round = dynamic_cast<CVzRoundRect*>(p1->PageDATA[1].get());
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundR, 8);
    EXPECT_TRUE(round->IsMoveLock);
    EXPECT_EQ(round->ForeColor(), 252);
    auto* frame = dynamic_cast<CVz3DRect*>(p3->PageDATA[0].get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->LineWidth, 4);

    // Sections kept as read, settings, counters.
    EXPECT_EQ(doc.vzCounterMEM.GetItem(0)->Name(), QStringLiteral("温度"));
    EXPECT_EQ(doc.vzCounterMEM.GetItem(1)->SendToPort(), QStringLiteral("COM"));
    EXPECT_EQ(doc.vzTextMEM.GetItem(0)->Value(), QStringLiteral("ABC"));
    EXPECT_EQ(doc.vzBufferMEM.IsOverFlow(1), 1);
    EXPECT_EQ(doc.vzBufferMEM.IsOverFlow(0), 0);
    EXPECT_TRUE(doc.vzBmpFont.PictureFull(1));
    EXPECT_FALSE(doc.vzBmpFont.PictureFull(0));
    EXPECT_TRUE(doc.vzBmpFont.Set(1).Glyph(8).IsInk(0, 0));
    EXPECT_FALSE(doc.vzBmpFont.Set(1).Glyph(9).IsInk(0, 0));
    EXPECT_EQ(doc.Maintenance.getExport(), QStringLiteral("FI,2,1,2,030,1,1"));
    EXPECT_EQ(doc.CommonIoActions.Count(), 1);
    EXPECT_TRUE(doc.IsUseWideContrast);
    EXPECT_EQ(doc.StartPage, 3);
    EXPECT_EQ(doc.OBJCOUNTER.value(0), 3);
    EXPECT_EQ(doc.OBJCOUNTER.value(3), 2);
    EXPECT_EQ(doc.OBJCOUNTER.value(7), 1);
    EXPECT_EQ(doc.KSVTYPE, 4);
    // The file sets StartPage to 3, but loading still leaves page 1 as the current page.
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    // A freshly loaded document counts as unchanged.
    EXPECT_FALSE(doc.IsChanged());

    EXPECT_EQ(saveEvz(doc), original);

    // The whole-file form writes the same bytes and clears the change flag.
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copy.evz"));
    // The flag is set first so that the check below shows SaveEvzFile clearing it.
    doc.SetIsChanged(true);
    doc.SaveEvzFile(out);
    EXPECT_FALSE(doc.IsChanged());
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), original);
}

// The fixture leaves out different optional parts of the page record on different pages; each page
// must still read correctly, and the save writes every part.
TEST_F(EvzFile, OptionalSectionsOfThePageRecord) {
    CVzDoc doc;
    loadEvz(doc, readData("optional_sections.evz"));

    int w = 0, h = 0;
    doc.GetDocSize(w, h);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 320);
    EXPECT_EQ(doc.KSVTYPE, 1);
    // Loading sets the global CurrentKsvType as well as the document's own KSVTYPE.
    EXPECT_EQ(CurrentKsvType, 1);

    // Page 1 had no "<-SCRIPT": its lists were still read.
    EXPECT_EQ(typesOf(doc.GetPage(1)), QStringList{"RECT"});
    EXPECT_EQ(doc.GetPage(1)->str_macro, QString());
    EXPECT_EQ(doc.GetPage(1)->event_macro, 0);
    // Page 2 had no "<MEM_ACTION>"; its macro loses the empty lines and every kept
    // line ends with CR LF.
    EXPECT_EQ(doc.GetPage(2)->event_macro, 7);
    EXPECT_EQ(doc.GetPage(2)->str_macro, QStringLiteral("LINE1\r\nLINE2\r\n"));
    EXPECT_TRUE(doc.GetPage(2)->IsUnUseCommonIo);
    // Page 3: no optional section at all, no flag; the next object went to page 4.
    EXPECT_EQ(doc.GetPage(3)->title, QStringLiteral("Third"));
    EXPECT_FALSE(doc.GetPage(3)->IsUnUseCommonIo);
    EXPECT_TRUE(doc.GetPage(3)->PageDATA.empty());
    EXPECT_EQ(typesOf(doc.GetPage(4)), QStringList{"ELLIPSE"});
    EXPECT_EQ(doc.GetPage(4)->title, QStringLiteral("A,B,C"));
    // Only entries the file lists get values; index 3 reads 0.
    EXPECT_EQ(doc.OBJCOUNTER.value(2), 6);
    EXPECT_EQ(doc.OBJCOUNTER.value(3), 0);

    // Saved complete: every section, every page record, unread lists empty.
    EXPECT_EQ(saveEvz(doc), readData("optional_sections_saved.evz"));
}

TEST_F(EvzFile, BlueModeIsSavedAsTheUsersChoiceWithPlainGreys) {
    // Grey 119 as blue mode tints it: 119 in the low byte, 101 in the middle, 159 in the high
    // byte, 119 + 25856 + 10420224 = 10446199. The save must write plain grey 119 in all three
    // bytes, 119 * 65793 = 7829367, as the RECT line below expects.
    const qint32 tintedGrey119 = 119 + 256 * 101 + 65536 * 159;
    QByteArray bytes;
    {
        CVzDoc doc;
        doc.SetKsvType(5);
        // Both mode flags are globals, so they are set directly before any object is made.
        Mono4Mode = false;
        BlueMode = true;
        auto box = std::make_unique<CVzRect>();
        box->setLeft(1);
        box->setTop(2);
        box->setWidth(30);
        box->setHeight(40);
        box->setBackColor(tintedGrey119);
        box->setForeColor(CVzColor::MonoToBule(0));
        // In blue mode the setter keeps the tinted value as given.
        EXPECT_EQ(box->BackColor(), tintedGrey119);
        doc.GetCurrentPageCol().push_back(std::move(box));
        bytes = saveEvz(doc);
        // Whatever the save does with the global during writing, blue mode has to be on again once
        // saveEvz returns.
        EXPECT_TRUE(BlueMode) << "blue mode is back on after the save";
    }
    const QString text = QString::fromLatin1(bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nRECT\r\n1,2,30,40,0,7829367,False,\r\n")));  // grey 119
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nBULEMODE\r\nTrue\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nMONO4MODE\r\nFalse\r\n")));

    // Globals are reset so that the blue mode seen after the load can come only from the file's
    // BULEMODE line.
    ResetVzGlobals();
    CVzDoc loaded;
    loadEvz(loaded, bytes);
    EXPECT_TRUE(BlueMode);
    EXPECT_FALSE(Mono4Mode);
    EXPECT_EQ(CurrentKsvType, 5);
    const auto& box = loaded.GetPage(1)->PageDATA.at(0);
    // With blue mode on again after the load, the plain grey 7829367 in the file reads back as the
    // tinted 10446199.
    EXPECT_EQ(box->BackColor(), tintedGrey119);
    EXPECT_EQ(box->ForeColor(), CVzColor::MonoToBule(0));
    // The reloaded document writes the same bytes, so the grey conversion is lossless in both
    // directions.
    EXPECT_EQ(saveEvz(loaded), bytes);
}

// Inserting a project into an open one asks once for each page that already holds data, and takes
// empty pages without asking. Nothing outside the pages changes.
TEST_F(EvzFile, InsertAsksOncePerOccupiedPage) {
    struct Case {
        const char* name;
        std::initializer_list<CVzUi::Answer> answers;
        bool page1Replaced;
        bool page3Replaced;
    };
    // The answers are given in order: the first to page 1's question, the second to page 3's.
    const Case cases[] = {
        {"no to the current page, yes to page 3", {CVzUi::Answer::No, CVzUi::Answer::Yes}, false, true},
        {"yes to the current page, no to page 3", {CVzUi::Answer::Yes, CVzUi::Answer::No}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetVzGlobals();
        CVzDoc doc;
        doc.LoadevzFile(dataPath("boxes_project.evz"));
        // An object on page 1 is selected so that the test can see the selection cleared when page
        // 1 is replaced.
        doc.SelectObject(doc.GetPage(1)->PageDATA[0].get());
        // These sections are captured before the insert and compared afterwards, to show the
        // insert leaves them untouched.
        const QByteArray counterMem = sectionBytes(doc.vzCounterMEM);
        const QByteArray commonIo = sectionBytes(doc.CommonIoActions);
        const QByteArray maintenance = sectionBytes(doc.Maintenance);
        const QByteArray buffers = sectionBytes(doc.vzBufferMEM);

        // ScriptedUi returns the listed answers in turn and records each question it is asked.
        ScriptedUi ui(c.answers);
        doc.SetUi(&ui);
        EvzReader r(readData("insert_source.evz"));
        doc.Insertevz(r);

        EXPECT_EQ(ui.questions, (QStringList{QStringLiteral("ページ1にはデータが存在します。上書きしますか？"),
                                             QStringLiteral("ページ3にはデータが存在します。上書きしますか？")}));
        // Page 2 was empty: taken without a question.
        EXPECT_EQ(typesOf(doc.GetPage(2)), (QStringList{"RECT", "ELLIPSE"}));
        EXPECT_EQ(doc.GetPage(2)->title, QStringLiteral("挿入2"));
        EXPECT_TRUE(doc.GetPage(2)->IsUnUseCommonIo);
        EXPECT_EQ(doc.GetPage(2)->str_macro, QStringLiteral("Y=2\r\n"));
        EXPECT_EQ(doc.GetPage(2)->event_macro, 2);

        // A replaced page takes the inserted title and objects; a refused page keeps its old
        // objects, title and lists.
        if (c.page1Replaced) {
            EXPECT_EQ(typesOf(doc.GetPage(1)), QStringList{"RECT"});
            EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("挿入1"));
            EXPECT_FALSE(doc.IsSelect()) << "the selected object's page was replaced";
        } else {
            EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"RECT", "ROUNDRECT", "ELLIPSE"}));
            EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("メイン画面"));
            EXPECT_EQ(doc.GetPage(1)->MemActions.Count(), 1);
            EXPECT_TRUE(doc.IsSelect());
        }
        if (c.page3Replaced) {
            EXPECT_EQ(typesOf(doc.GetPage(3)), QStringList{"ROUNDRECT"});
            EXPECT_EQ(doc.GetPage(3)->title, QStringLiteral("挿入3"));
            EXPECT_TRUE(doc.GetPage(3)->IoActions.isEmpty());
        } else {
            EXPECT_EQ(typesOf(doc.GetPage(3)), (QStringList{"3DRECT", "EMBOSSRECT", "RECT"}));
            EXPECT_EQ(doc.GetPage(3)->event_macro, 12);
        }
        // The objects of a refused page went nowhere.
        int objects = 0;
        for (int n = 1; n <= doc.GetMaxpage(); ++n)
            if (const CVzPageCollection* p = doc.GetPage(n)) objects += int(p->PageDATA.size());
        // Page 2 always holds 2 objects; pages 1 and 3 hold 1 each if replaced and 3 if kept. The
        // first case gives 2 + 3 + 1 = 6, the second 2 + 1 + 3 = 6.
        EXPECT_EQ(objects, 2 + (c.page1Replaced ? 1 : 3) + (c.page3Replaced ? 1 : 3));
        // Even when page 1 was replaced, the current page collection is the one page 1 holds now.
        EXPECT_EQ(&doc.GetCurrentPageCol(), &doc.GetPage(1)->PageDATA);

        // Everything but pages stays the open project's.
        EXPECT_EQ(doc.KSVTYPE, 4);
        EXPECT_EQ(CurrentKsvType, 4);
        EXPECT_EQ(doc.DocWidth(), 320);
        EXPECT_EQ(doc.DocHeight(), 240);
        EXPECT_EQ(doc.OBJCOUNTER.value(0), 3);
        EXPECT_EQ(doc.AR_START, 2);
        EXPECT_EQ(doc.StartPage, 3);
        EXPECT_TRUE(doc.IsUseWideContrast);
        EXPECT_FALSE(doc.PartsWithMeminfo);
        // Mono4Mode is true because globals were reset at the top of the loop and then set by
        // loading boxes_project.evz.
        EXPECT_TRUE(Mono4Mode);
        EXPECT_FALSE(BlueMode);
        EXPECT_EQ(sectionBytes(doc.vzCounterMEM), counterMem);
        EXPECT_EQ(doc.vzImageList.Count(), 0) << "neither project has pictures";
        EXPECT_EQ(sectionBytes(doc.CommonIoActions), commonIo);
        EXPECT_EQ(sectionBytes(doc.Maintenance), maintenance);
        EXPECT_EQ(sectionBytes(doc.vzBufferMEM), buffers);
        // The insert marks the document as changed.
        EXPECT_TRUE(doc.IsChanged());
    }
}

// Parts are written in selection order and appended to the current page of another document,
// unselected and without signals.
TEST_F(EvzFile, PartsFileWritesTheSelectionAndReadsOnTopUnselected) {
    CVzDoc source;
    source.LoadevzFile(dataPath("boxes_project.evz"));
    auto& objs = source.GetPage(1)->PageDATA;
    // The selection is made in the order ELLIPSE, RECT, ROUNDRECT, which is the order the pasted
    // objects take below.
    source.SelectObject(objs[2].get());
    source.SelectObject(objs[0].get(), true);
    source.SelectObject(objs[1].get(), true);
    const QByteArray parts = savePvz(source);
    EXPECT_EQ(parts, readData("three_parts.pvz"));

    CVzDoc target;
    target.LoadevzFile(dataPath("boxes_project.evz"));
    // LoadPvz appends to the current page, so page 3 is made current first.
    target.changepage(3);
    // Both signals feed one counter, which must stay 0 through LoadPvz.
    int signals = 0;
    QObject::connect(&target, &CVzDoc::ObjectChanged, [&] { ++signals; });
    QObject::connect(&target, &CVzDoc::ObjectSelected, [&] { ++signals; });
    EvzReader r(parts);
    target.LoadPvz(r);

    EXPECT_EQ(typesOf(target.GetPage(3)),
              (QStringList{"3DRECT", "EMBOSSRECT", "RECT", "ELLIPSE", "RECT", "ROUNDRECT"}));
    const auto& added = target.GetPage(3)->PageDATA;
    EXPECT_EQ(added[3]->left(), 200);
    EXPECT_EQ(added[4]->BackColor(), 16776444);
    EXPECT_TRUE(added[5]->IsMoveLock);
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(added[i]->Parent(), &target);
    // The objects read are not selected, and the document is marked changed.
    EXPECT_FALSE(target.IsSelect());
    EXPECT_TRUE(target.IsChanged()) << "the parts read are unsaved work";
    EXPECT_EQ(signals, 0);

    target.ClearSelection();
    // With nothing selected, the parts file holds only its end marker.
    EXPECT_EQ(savePvz(target), QByteArray("PVZ_END\r\n"));
}

// Lines the reader does not know are skipped. Objects with no PAGE record after them belong to no
// page and are dropped.
TEST_F(EvzFile, UnknownLinesAreSkippedAndObjectsAfterTheLastPageDropped) {
    CVzDoc doc;
    doc.LoadevzFile(dataPath("unknown_lines.evz"));
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"RECT", "ELLIPSE"}));
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("P1"));
    // Only page 1 was read, and objects after its record created no other page.
    for (int n = 2; n <= doc.GetMaxpage(); ++n) EXPECT_EQ(doc.GetPage(n), nullptr);
    EXPECT_EQ(doc.OBJCOUNTER.value(0), 1);
    EXPECT_EQ(doc.StartPage, 1);
}

// Errors stop the load at the line where they happened; what was read stays.
TEST_F(EvzFile, ReadErrorsCarryTheirLineNumber) {
    // A page record as the cases below use it: page number, a number, the title and a True/False
    // flag.
    const QString page1 = QStringLiteral("1,16776444,T,False");
    struct Case {
        const char* name;
        QByteArray bytes;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"end of file before DATAEND", crlf({"DOCWIDTH", " 320 "}), 3, "DATAEND"},
        {"empty file", QByteArray(), 1, "DATAEND"},
        {"end of file after a keyword", crlf({"KSV_TYPE"}), 2, "end of file"},
        {"end of file inside a list", crlf({"MEM_COUNTER", "x"}), 3, "MEM_COUNTER"},
        {"end of file inside a macro", crlf({"PAGE", page1, "<-SCRIPT", " 1 ", "A"}), 6, "<-SCRIPT"},
        {"page number 0", crlf({"PAGE", "0,0,x,False", "DATAEND"}), 2, "page number"},
        {"page number 256", crlf({"PAGE", "256,0,x,False", "DATAEND"}), 2, "page number"},
        {"page number not a number", crlf({"DOCWIDTH", " 320 ", "PAGE", "abc", "DATAEND"}), 4, "page number"},
        {"Boolean setting", crlf({"ISUSEWIDECONTRAST", "Yes", "DATAEND"}), 2, "True or False"},
        {"page flag", crlf({"PAGE", "1,0,x,maybe", "DATAEND"}), 2, "True or False"},
        {"object flag", crlf({"RECT", "1,1,1,1,0,0,Nope,", "DATAEND"}), 2, "True or False"},
        {"invalid CP932", QByteArray("DOCWIDTH\r\n 320 \r\nPAGE\r\n1,0,\x81\r\nDATAEND\r\n"), 4, "CP932"},
        {"number too large in a record", crlf({"KSV_TYPE", " 4 ", "RECT", "1e999,0,0,0,0,0,False,", "DATAEND"}), 4,
         "too large"},
        {"number too large on its own", crlf({"AR_START", QString(400, QLatin1Char('9')), "DATAEND"}), 2, "too large"},
        {"model code", crlf({"KSV_TYPE", " 9 ", "DATAEND"}), 2, "model code"},
        {"page width", crlf({"DOCWIDTH", " 0 ", "DATAEND"}), 2, "page width"},
        {"page height", crlf({"DOCHEIGHT", " 100000 ", "DATAEND"}), 2, "page height"},
        {"16-bit setting", crlf({"AR_START", " 40000 ", "DATAEND"}), 2, "AR_START"},
        {"event code", crlf({"PAGE", page1, "<-SCRIPT", " 300 ", "SCRIPT->", "DATAEND"}), 4, "event code"},
        {"counter", crlf({"OBJCOUNTER", " 1 ", " 9999999999 ", "OBJCOUNTEREND", "DATAEND"}), 3, "counter"},
        {"maintenance value", crlf({"MAINTENANCE", " 2 ", "fast", " 1 ", "MAINTENANCE_END", "DATAEND"}), 3,
         "not a number"},
        {"empty maintenance value", crlf({"MAINTENANCE", " 2 ", " 1 ", "", "MAINTENANCE_END", "DATAEND"}), 4,
         "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Globals are reset per case because a case may stop after setting KSV_TYPE or a mode.
        ResetVzGlobals();
        CVzDoc doc;
        try {
            loadEvz(doc, c.bytes);
            // Reached only when the load returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
        // Even a file that fails before any PAGE record leaves page 1 present and current.
        EXPECT_EQ(doc.GetCurrentPage(), 1);
        EXPECT_NE(doc.GetPage(1), nullptr);
    }
}

TEST_F(EvzFile, AFailedLoadKeepsWhatWasRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.evz"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(crlf({"RECT", "1,2,3,4,0,0,False,", "PAGE", "2,0,二,False", "KSV_TYPE", " 5 ", "START_PAGE",
                      " 2 ", "RECT", "5,5,5,5,0,0,False,", "MONO4MODE", "sometimes", "DATAEND"}));
    }
    CVzDoc doc;
    doc.SetIsChanged(true);
    try {
        doc.LoadevzFile(path);
        ADD_FAILURE() << "no error";
    } catch (const EvzError& e) {
        EXPECT_EQ(e.describe(QStringLiteral("broken.evz")),
                  QStringLiteral("broken.evz:12: \"sometimes\" is not True or False"));
    }
    // Only the first RECT is on page 2; the second one, still waiting for a page record, was lost
    // with the error.
    EXPECT_EQ(typesOf(doc.GetPage(2)), QStringList{"RECT"});
    EXPECT_EQ(doc.GetPage(2)->title, QStringLiteral("二"));
    EXPECT_EQ(doc.KSVTYPE, 5);
    EXPECT_EQ(doc.StartPage, 2);
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    // The flag was set to true before the load, yet the failed load leaves the document marked
    // unchanged.
    EXPECT_FALSE(doc.IsChanged());

    // A file that cannot be opened names no line; neither does a folder or a device.
    for (const QString& bad : {dir.filePath(QStringLiteral("missing.evz")), dir.path(), QStringLiteral("/dev/zero")}) {
        // A missing file, a directory and a device all fail to open, and none reports a line.
        SCOPED_TRACE(bad.toStdString());
        try {
            doc.LoadevzFile(bad);
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), 0);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("ファイルが開けません")));
        }
    }
}

TEST_F(EvzFile, PartsReadErrorsKeepThePartsReadSoFar) {
    CVzDoc doc;
    EvzReader r(crlf({"RECT", "1,1,1,1,0,0,False,", "JUNK", "ELLIPSE", "1,1,1,1,0,0,no,"}));
    try {
        doc.LoadPvz(r);
        ADD_FAILURE() << "no error";
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 5);
    }
    // The RECT read before the error stays on the page; the ELLIPSE does not.
    EXPECT_EQ(typesOf(doc.GetPage(1)), QStringList{"RECT"});

    EvzReader cut(crlf({"RECT", "1,1,1,1,0,0,False,"}));
    try {
        doc.LoadPvz(cut);
        ADD_FAILURE() << "no error";
    } catch (const EvzError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_TRUE(e.message().contains(QLatin1String("PVZ_END")));
    }
    // The second read appends to the same page, so the earlier RECT stays and a new one follows
    // it.
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"RECT", "RECT"}));
}

namespace {
// A box whose record cannot be written, as when the disk fills up mid-save.
class UnwritableBox : public CVzRect {
public:
    void SaveEvz(EvzWriter&) const override { throw EvzError(0, QStringLiteral("書き出しに失敗しました (disk full)")); }
};
} // namespace

TEST_F(EvzFile, AFailedSaveLeavesTheOldFileAndTheFlags) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.evz"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Known bytes that must survive the failed save unchanged.
        f.write("OLD CONTENT\r\n");
    }
    CVzDoc doc;
    // The box goes on page 2, so page 1 is written before the throw.
    doc.changepage(2);
    doc.GetCurrentPageCol().push_back(std::make_unique<UnwritableBox>());
    doc.SetIsChanged(true);
    doc.SetKsvType(5);
    BlueMode = true;
    EXPECT_THROW(doc.SaveEvzFile(path), EvzError);
    // After a failed save the global blue mode and the change flag are as they were before it.
    EXPECT_TRUE(BlueMode);
    EXPECT_TRUE(doc.IsChanged());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("OLD CONTENT\r\n"));
    // The folder holds only the original file, so nothing written during the failed save is left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"project.evz"}) << "no temporary file left";

    // A target folder that does not exist is reported as an EvzError as well.
    EXPECT_THROW(doc.SaveEvzFile(dir.filePath(QStringLiteral("no/such/folder/x.evz"))), EvzError);
}

TEST_F(EvzFile, APageThatComesTwiceIsAskedAbout) {
    // Each page record is followed by its three lists, each given as an empty start/end pair.
    const QStringList lists{"<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"};
    const QByteArray bytes = crlf(QStringList{"RECT", "1,1,1,1,0,0,False,", "PAGE", "1,0,first,False"} + lists +
                                  QStringList{"ELLIPSE", "2,2,2,2,0,0,False,", "PAGE", "1,0,second,False"} + lists +
                                  QStringList{"DATAEND"});
    // With No the first page 1 is kept; with Yes the second one replaces it.
    for (CVzUi::Answer answer : {CVzUi::Answer::No, CVzUi::Answer::Yes}) {
        CVzDoc doc;
        ScriptedUi ui{answer};
        doc.SetUi(&ui);
        loadEvz(doc, bytes);
        // The duplicate page number raises exactly one question.
        EXPECT_EQ(ui.questions.size(), 1);
        EXPECT_EQ(doc.GetPage(1)->title, answer == CVzUi::Answer::Yes ? QStringLiteral("second") : QStringLiteral("first"));
        EXPECT_EQ(typesOf(doc.GetPage(1)), QStringList{answer == CVzUi::Answer::Yes ? "ELLIPSE" : "RECT"});
    }
}

// The readers' whole-number fast path gives exactly what the general parse gives.
TEST(EvzNumbers, WholeNumbersReadLikeTheGeneralParse) {
    const char* const texts[] = {"0", "-0", " 320 ", "+5", "\t-16777216,", "2147483648", "999999999999999999",
                                 "9999999999999999999", "123456789012345678901234", "12E", "12e3", "12d2",
                                 "12.5", "12,3", "-", "", "007", "-9007199254740993"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        std::string s(t);
        // Leading spaces and tabs are removed before strtod, so the reference matches Val's
        // handling of the blanks in " 320 " and "\t-16777216,".
        size_t i = s.find_first_not_of(" \t");
        s = i == std::string::npos ? std::string() : s.substr(i);
        // strtod on the leading number; "d" exponents as "e"; no digits gives 0.
        for (char& c : s)
            if (c == 'd') c = 'e';
        // strtod stops at the first character that cannot continue a number. "12,3" gives 12 and
        // "12E" gives 12; "", "-" and other text with no digits give 0.
        const double expected = std::strtod(s.c_str(), nullptr);
        const double got = Vizmo_Define::Val(QString::fromLatin1(t));
        EXPECT_EQ(got, expected);
        // EXPECT_EQ cannot tell -0.0 from 0.0, so the sign bit is compared separately; "-0" must
        // give negative zero.
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
    }
}

// AppendNumber must add exactly the text FormatNumber gives, across zero, negative zero,
// fractions, large and tiny values and the edges of 32-bit range.
TEST(EvzNumbers, AppendedNumbersAreTheGeneralFormat) {
    for (double v : {0.0, -0.0, 1.0, -5.0, 320.0, 16776444.0, -1.0, 1.5, -0.25, 999999999999999.0, 1e15, -1e15,
                     1e20, 1.25e-7, 2147483648.0, -2147483649.0}) {
        SCOPED_TRACE(v);
        QString s = QStringLiteral("x,");
        Vizmo_Define::AppendNumber(s, v);
        EXPECT_EQ(s, QStringLiteral("x,") + Vizmo_Define::FormatNumber(v));
    }
}

// The transfer window's bitmap choice is kept in the project when set; a file without it
// (every older file) reads as before and writes back unchanged.
TEST_F(EvzFile, TheBitmapChoiceIsKeptWhenSet) {
    QByteArray plain;
    {
        CVzDoc doc;
        plain = saveEvz(doc);
        // With the flag at its default false, the key is not written at all.
        EXPECT_FALSE(plain.contains("ISEXPORTBITMAP"));
        doc.IsExportBitmap = true;
        const QByteArray withBitmaps = saveEvz(doc);
        // When set, the key and its value come just before MAINTENANCE.
        EXPECT_TRUE(withBitmaps.contains("\r\nISEXPORTBITMAP\r\nTrue\r\nMAINTENANCE"));
        CVzDoc loaded;
        loadEvz(loaded, withBitmaps);
        EXPECT_TRUE(loaded.IsExportBitmap);
        EXPECT_EQ(saveEvz(loaded), withBitmaps);
    }
    CVzDoc loaded;
    loadEvz(loaded, plain);
    EXPECT_FALSE(loaded.IsExportBitmap);
    // A file without the key reads as false and writes back byte for byte.
    EXPECT_EQ(saveEvz(loaded), plain);
}
