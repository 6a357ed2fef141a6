// What the project and parts files carry besides the objects themselves: the page's
// export flag.
#include "EvzTestSupport.h"

#include "core/CVzObject.h"
#include "core/ScriptOut.h"
#include "core/VzGlobals.h"
#include "export/ScriptExport.h"

#include <gtest/gtest.h>

using namespace evztest;

namespace {

const QStringList kPageEnd{"<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"};

// A box on a page record of its own.
QStringList boxPage(int page, const QString& box = QStringLiteral("1,1,10,10,0,16776444,False,")) {
    return QStringList{"RECT", box, "PAGE", QStringLiteral("%1,16776444,P%1,False").arg(page)} + kPageEnd;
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
