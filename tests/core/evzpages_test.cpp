// What the project and parts files carry besides the objects themselves: the page's
// export flag, the pictures of an inserted project, and colours under blue mode when
// inserting and with parts files.
#include "EvzTestSupport.h"

#include "core/CVzObject.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace evztest;

namespace {

const QStringList kPageEnd{"<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"};

// A box on a page record of its own.
QStringList boxPage(int page, const QString& box = QStringLiteral("1,1,10,10,0,16776444,False,")) {
    return QStringList{"RECT", box, "PAGE", QStringLiteral("%1,16776444,P%1,False").arg(page)} + kPageEnd;
}

// A picture section: slot numbers of a full list, with a picture in the given slots.
QStringList pictures(std::initializer_list<int> withPicture) {
    QStringList l{"PICTURES"};
    for (int slot = 0; slot < 4; ++slot) {
        l << "INDEX" << QStringLiteral(" %1 ").arg(slot);
        if (std::find(withPicture.begin(), withPicture.end(), slot) != withPicture.end())
            l << "PICTURE" << QStringLiteral("1,1,%1,0,0,False,").arg(slot + 1);
    }
    return l << "PICTURES_END";
}

class EvzPages : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(EvzPages, TheExportFlagIsKeptAsTheLastLineOfItsPageRecord) {
    CVzDoc doc;
    loadEvz(doc, crlf(boxPage(1) + boxPage(2) + boxPage(3) + QStringList{"DATAEND"}));
    doc.GetPage(2)->IsExport = true;
    const QByteArray saved = saveEvz(doc);
    // Only the flagged page has the line, right after its counter handlers; its page
    // line is as before.
    EXPECT_EQ(saved.count("NOEXPORT"), 1);
    EXPECT_TRUE(saved.contains("\r\n2,16776444,P2,False\r\n<-SCRIPT\r\n"));
    EXPECT_TRUE(saved.contains("IFS_END\r\nNOEXPORT\r\nRECT\r\n1,1,10,10,0,16776444,False,\r\nPAGE\r\n3,"));

    CVzDoc loaded;
    loadEvz(loaded, saved);
    EXPECT_FALSE(loaded.GetPage(1)->IsExport);
    EXPECT_TRUE(loaded.GetPage(2)->IsExport);
    EXPECT_FALSE(loaded.GetPage(3)->IsExport);
    EXPECT_EQ(loaded.GetPage(3)->PageDATA.size(), 1u) << "the next page's objects are read as before";
    EXPECT_EQ(saveEvz(loaded), saved);

    BufferScriptOut out;
    ProgressSink sink;
    ScriptExport::Write(loaded, ScriptExport::KindForModel(loaded.KSVTYPE), out, sink);
    EXPECT_TRUE(out.bytes().contains("\r\nP1,ff{"));
    EXPECT_FALSE(out.bytes().contains("\r\nP2,"));
    EXPECT_TRUE(out.bytes().contains("\r\nP3,ff{"));
}

// Inserting brings the other project's pictures in slot by slot; an occupied slot is
// replaced only on Yes to its own question.
TEST_F(EvzPages, InsertAsksBeforeReplacingEachOccupiedPictureSlot) {
    struct Case {
        CVzUi::Answer answer;
        int slot0Width;  // the open project's picture is 1 dot wide, the inserted one 3
    };
    for (const Case& c : {Case{CVzUi::Answer::Yes, 3}, Case{CVzUi::Answer::No, 1}}) {
        SCOPED_TRACE(c.slot0Width);
        CVzDoc doc;
        loadEvz(doc, crlf(pictures({0}) + boxPage(1) + QStringList{"DATAEND"}));
        ScriptedUi ui{c.answer};
        doc.SetUi(&ui);
        QStringList inserted = pictures({0, 2});
        inserted.replace(inserted.indexOf("1,1,1,0,0,False,"), "3,1,1,1,1,0,0,False,");
        EvzReader r(crlf(inserted + boxPage(2) + QStringList{"DATAEND"}));
        doc.Insertevz(r);

        EXPECT_EQ(ui.questions, QStringList{QStringLiteral("ビットマップ0は既に存在します。上書きしますか？")});
        ASSERT_NE(doc.vzImageList.getPicture(0), nullptr);
        EXPECT_EQ(doc.vzImageList.getPicture(0)->width(), c.slot0Width);
        EXPECT_NE(doc.vzImageList.getPicture(2), nullptr) << "a free slot is taken without asking";
        EXPECT_EQ(doc.vzImageList.Count(), 2);
        EXPECT_TRUE(ui.messages.isEmpty());
        EXPECT_EQ(doc.GetPage(2)->PageDATA.size(), 1u) << "the pages come in either way";
    }
}

// Inserted and parts-file colours are the plain screen values a save writes: blue mode
// changes how they show, not how they are read or written.
TEST_F(EvzPages, BlueModeLeavesInsertedAndPartsColoursAsTheyAre) {
    const qint32 grey119 = 119 + 256 * 119 + 65536 * 119;
    const QString box = QStringLiteral("1,1,10,10,0,%1,False,").arg(grey119);

    // The reference: the same page read by Loadevz into a KSV640 project in blue mode.
    const QStringList settings{"KSV_TYPE", " 5 ", "MONO4MODE", "False", "BULEMODE", "True", "DATAEND"};
    CVzDoc loaded;
    loadEvz(loaded, crlf(boxPage(1, box) + settings));
    ASSERT_TRUE(BlueMode);
    const CVzObject* ref = loaded.GetPage(1)->PageDATA.at(0).get();
    ASSERT_EQ(ref->BackColor(), CVzColor::MonoToBule(grey119));
    ASSERT_EQ(ref->ForeColor(), CVzColor::MonoToBule(0));

    // Inserting the page, and reading it back as a parts file, gives the same colours.
    EvzReader insert(crlf(boxPage(2, box) + QStringList{"DATAEND"}));
    loaded.Insertevz(insert);
    EXPECT_TRUE(BlueMode);
    const CVzObject* inserted = loaded.GetPage(2)->PageDATA.at(0).get();
    EXPECT_EQ(inserted->BackColor(), ref->BackColor());
    EXPECT_EQ(inserted->ForeColor(), ref->ForeColor());
    EXPECT_EQ(loaded.GetPage(2)->BackColor.RGBColor(), loaded.GetPage(1)->BackColor.RGBColor());

    EvzReader parts(crlf({"RECT", box, "PVZ_END"}));
    loaded.LoadPvz(parts);
    EXPECT_TRUE(BlueMode);
    CVzObject* part = loaded.GetPage(1)->PageDATA.at(1).get();
    EXPECT_EQ(part->BackColor(), ref->BackColor());
    EXPECT_EQ(part->ForeColor(), ref->ForeColor());

    // Written as a parts file: the plain grey and black, as the project file has them.
    loaded.SelectObject(part);
    EXPECT_EQ(savePvz(loaded), crlf({"RECT", box, "PVZ_END"}));
    EXPECT_TRUE(BlueMode);
    EXPECT_TRUE(saveEvz(loaded).contains(("\r\n" + box + "\r\n").toLatin1()));
}
