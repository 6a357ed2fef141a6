// Records of object kinds this build cannot read yet: each is skipped whole, nothing
// inside it becomes an object of its own, and the document lists the kinds it skipped.
#include "EvzTestSupport.h"

#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/VzGlobals.h"
#include "shapes/CVzGroup.h"

#include <gtest/gtest.h>

using namespace evztest;

namespace {

const QString S = QString(QChar(0x15));  // field terminator of the newer records

QStringList typesOf(const CVzPageCollection* page) {
    QStringList t;
    if (page)
        for (const auto& o : page->PageDATA) t << o->VzType();
    return t;
}

const QStringList kPageEnd{"<MEM_ACTION>", "<END MEM ACTION>", "IOACTIONS", "END_IOACTIONS", "IFS", "IFS_END"};

// A group holding a box, a nested group (an ellipse, a line, a switch whose label text
// reads like a keyword, and a trend graph) and its own settings. Everything but the
// trend graph is read; the graph is skipped whole.
QStringList groupRecord() {
    return {"GROUP",
            "RECT", "1,1,5,5,0,0,False,",
            "GROUP",
            "ELLIPSE", "2,2,5,5,0,0,False,",
            "LINE", "0,0,10,20,110,20,M,1,False,", "",
            "SW", "1" + S + "2" + S, "<-LABEL", "TEXT", "1,1,0,-1,0,0,GROUP_END" + S, "LABEL->",
            "TREND", "1,2,3,",
            "EXTYPE", "", "MOVELOCK", "False",
            "GROUP_END",
            "EXTYPE", "TENKEY", "MOVELOCK", "True",
            "GROUP_END"};
}

class UnreadKinds : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(UnreadKinds, EveryUnreadRecordIsSkippedWhole) {
    const QStringList lines =
        groupRecord() +
        QStringList{"TEXT", "5,5,0,-1,0,0,RECT" + S + "False" + S + "0" + S,
                    "IMAGE", "10,20,3,",
                    "BARGRAF", "1,2,3,", "CHARTGRAF", "1,2,3,", "TREND", "1,2,3,",
                    "BAR_METER", "4,4,8,8,",
                    // the older form of the meter: its keyword line alone, then the next record
                    "BAR_METER", "RECT", "7,7,7,7,0,0,False,",
                    "RECT", "9,9,9,9,0,0,False,",
                    "PAGE", "1,16777215,P1,False"} +
        kPageEnd + QStringList{"DATAEND"};
    CVzDoc doc;
    loadEvz(doc, crlf(lines));

    // Texts and images are read; a keyword inside a text is only text.
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"GROUP", "TEXT", "IMAGE", "RECT", "RECT"}));
    ASSERT_EQ(doc.GetPage(1)->PageDATA.size(), 5u);
    const auto* group = dynamic_cast<const CVzGroup*>(doc.GetPage(1)->PageDATA[0].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->Item(1)->VzType(), QStringLiteral("RECT"));
    const auto* inner = dynamic_cast<const CVzGroup*>(group->Item(2));
    ASSERT_TRUE(inner);
    ASSERT_EQ(inner->Count(), 3);
    EXPECT_EQ(inner->Item(1)->VzType(), QStringLiteral("ELLIPSE"));
    EXPECT_EQ(inner->Item(2)->VzType(), QStringLiteral("LINE"));
    EXPECT_EQ(inner->Item(3)->VzType(), QStringLiteral("SW"));
    EXPECT_EQ(group->ExType, QStringLiteral("TENKEY"));
    EXPECT_EQ(doc.GetPage(1)->PageDATA[1]->left(), 5);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[2]->left(), 10);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[3]->left(), 7);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[4]->left(), 9);
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("P1"));
    for (int n = 2; n <= doc.GetMaxpage(); ++n) EXPECT_EQ(doc.GetPage(n), nullptr) << n;
    EXPECT_EQ(doc.UnreadObjectKinds(),
              (QStringList{"TREND", "BARGRAF", "CHARTGRAF", "BAR_METER"}));
}

TEST_F(UnreadKinds, PartsFileRecordsAreSkippedWhole) {
    const QStringList lines{"BARGRAF", "1,2,3,"};
    CVzDoc doc;
    EvzReader r(crlf(lines + groupRecord() + QStringList{"ROUNDRECT", "3,3,30,30,0,0,4,False,", "PVZ_END"}));
    doc.LoadPvz(r);
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"GROUP", "ROUNDRECT"}));
    EXPECT_EQ(doc.UnreadObjectKinds(), (QStringList{"BARGRAF", "TREND"}));
}

TEST_F(UnreadKinds, ARecordCutShortIsAReadErrorAtItsLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"record without its settings line", {"TREND"}, 2, "TREND"},
        {"unread record inside a group cut short", {"GROUP", "RECT", "1,1,5,5,0,0,False,", "BARGRAF"}, 5,
         "BARGRAF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        try {
            loadEvz(doc, crlf(c.lines));
            ADD_FAILURE() << "no error";
        } catch (const EvzError& e) {
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.message))) << e.message().toStdString();
        }
    }
}
