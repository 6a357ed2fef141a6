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
            l << "PICTURE" << QStringLiteral("1,1,%1,0,False,False,").arg(slot + 1);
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

TEST_F(EvzPages, InsertTakesPicturesOnlyIntoAProjectWithoutAny) {
    struct Case {
        const char* name;
        QStringList open;      // the open project's picture section (empty: none read)
        QStringList inserted;  // the inserted project's
        bool taken;
        bool told;
    };
    const Case cases[] = {
        {"open list of slot numbers only", pictures({}), pictures({1, 3}), true, false},
        {"no list open", {}, pictures({2}), true, false},
        {"open list with a picture", pictures({0}), pictures({1}), false, true},
        {"nothing to insert", pictures({0}), pictures({}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        loadEvz(doc, crlf(c.open + boxPage(1) + QStringList{"DATAEND"}));
        const QStringList before = doc.vzImageList.lines();
        ScriptedUi ui;
        doc.SetUi(&ui);
        EvzReader r(crlf(c.inserted + boxPage(2) + QStringList{"DATAEND"}));
        doc.Insertevz(r);

        const QStringList insertedBody = c.inserted.mid(1, c.inserted.size() - 2);
        EXPECT_EQ(doc.vzImageList.lines(), c.taken ? insertedBody : before);
        EXPECT_EQ(ui.messages.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(ui.messages.front().contains(QStringLiteral("ビットマップ")));
        }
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
