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

// A group holding a box, a nested group (an ellipse, a line and a switch) and its own
// settings. The groups and the line are read; the switch inside is skipped whole.
QStringList groupRecord() {
    return {"GROUP",
            "RECT", "1,1,5,5,0,0,False,",
            "GROUP",
            "ELLIPSE", "2,2,5,5,0,0,False,",
            "LINE", "0,0,10,20,110,20,M,1,False,", "",
            "SW", "1" + S + "2" + S, "<-LABEL", "TEXT", "1,1,0,-1,0,0,GROUP_END" + S, "LABEL->",
            "EXTYPE", "", "MOVELOCK", "False",
            "GROUP_END",
            "EXTYPE", "TENKEY", "MOVELOCK", "True",
            "GROUP_END"};
}

// A switch whose label, macro and action lists hold lines that read like keywords.
QStringList switchRecord() {
    return {"SW",
            "10" + S + "20" + S + "60" + S + "30" + S + "0" + S + "0" + S + "3" + S + "True" + S,
            "<-LABEL", "TEXT", "12,22,0,-1,0,0,RECT" + S + "False" + S + "0" + S, "LABEL->",
            "<-LABEL2", "LABEL->",
            "<-SCRIPT", " 3 ", "RECT", "PAGE", "A=1", "", "SCRIPT->",
            "<MEM_ACTION>", "1,2,3,", "<END MEM ACTION>",
            "<PRESS_MA>", "<MEM_ACTION>", "GROUP", "<END MEM ACTION>",
            "<RELEASE_MA>", "<MEM_ACTION>", "<END MEM ACTION>"};
}

QStringList lampRecord() {
    return {"LAMP", "5" + S + "5" + S + "20" + S + "20" + S,
            "<-LABEL", "TEXT", "6,6,0,-1,0,0,ELLIPSE" + S + "False" + S + "0" + S, "LABEL->",
            "<-LABEL2", "TEXT", "6,6,0,-1,0,0,ON" + S + "False" + S + "0" + S, "LABEL->"};
}

class UnreadKinds : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(UnreadKinds, EveryUnreadRecordIsSkippedWhole) {
    const QStringList lines =
        groupRecord() + switchRecord() + lampRecord() +
        QStringList{"TEXT", "5,5,0,-1,0,0,RECT" + S + "False" + S + "0" + S,
                    "IMAGE", "10,20,3,",
                    "COUNTERBOX", "1" + S + "2" + S,
                    "TEXTBOX", "1" + S + "2" + S,
                    "BARGRAF", "1,2,3,", "CHARTGRAF", "1,2,3,", "TREND", "1,2,3,",
                    "CLOCK_CALENDAR", "1" + S + "2" + S,
                    "BAR_METER", "4,4,8,8,",
                    // the older form of the meter: its keyword line alone, then the next record
                    "BAR_METER", "RECT", "7,7,7,7,0,0,False,",
                    "SW730",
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
    ASSERT_EQ(inner->Count(), 2);
    EXPECT_EQ(inner->Item(1)->VzType(), QStringLiteral("ELLIPSE"));
    EXPECT_EQ(inner->Item(2)->VzType(), QStringLiteral("LINE"));
    EXPECT_EQ(group->ExType, QStringLiteral("TENKEY"));
    EXPECT_EQ(doc.GetPage(1)->PageDATA[1]->left(), 5);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[2]->left(), 10);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[3]->left(), 7);
    EXPECT_EQ(doc.GetPage(1)->PageDATA[4]->left(), 9);
    EXPECT_EQ(doc.GetPage(1)->title, QStringLiteral("P1"));
    for (int n = 2; n <= doc.GetMaxpage(); ++n) EXPECT_EQ(doc.GetPage(n), nullptr) << n;
    EXPECT_EQ(doc.UnreadObjectKinds(),
              (QStringList{"SW", "LAMP", "COUNTERBOX", "TEXTBOX", "BARGRAF",
                           "CHARTGRAF", "TREND", "CLOCK_CALENDAR", "BAR_METER", "SW730"}));
}

TEST_F(UnreadKinds, PartsFileRecordsWithTheirFontAreSkippedWhole) {
    const QStringList lines{"COUNTERBOX", "1" + S + "2" + S,
                            "FONTWIDTH", " 8 ", "FONTHEIGHT", " 1 ", "FONTSIZE", " 4 ", " 1 , 2 , 3 , 4 , 0 ,", "FONT_END"};
    CVzDoc doc;
    EvzReader r(crlf(lines + groupRecord() + QStringList{"ROUNDRECT", "3,3,30,30,0,0,4,False,", "PVZ_END"}));
    doc.LoadPvz(r);
    EXPECT_EQ(typesOf(doc.GetPage(1)), (QStringList{"GROUP", "ROUNDRECT"}));
    EXPECT_EQ(doc.UnreadObjectKinds(), (QStringList{"COUNTERBOX", "SW"}));
}

TEST_F(UnreadKinds, ARecordCutShortIsAReadErrorAtItsLine) {
    struct Case {
        const char* name;
        QStringList lines;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"switch macro without its end", {"SW", "1" + S, "<-SCRIPT", " 0 ", "A=1"}, 6, "<-SCRIPT"},
        {"label without its end", {"LAMP", "1" + S, "<-LABEL", "TEXT", "1,1,0,0,0,0,x"}, 6, "<-LABEL"},
        {"switch inside a group cut short", {"GROUP", "SW", "1" + S, "<-LABEL", "TEXT", "1,1,0,0,0,0,x"}, 7,
         "<-LABEL"},
        {"labels nested without end",
         QStringList{"SW", "1" + S} + [] {
             QStringList l;
             for (int i = 0; i < 70; ++i) l << "<-LABEL" << "SW" << "1" + S;
             return l;
         }(),
         1 + 3 * 65, "nested"},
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
