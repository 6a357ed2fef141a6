// The document's pages and running numbers: switching and creating pages, and the
// object counter from which new widgets take their numbers.
#include "core/COjectCounter.h"
#include "core/CVzDoc.h"
#include "core/VzGlobals.h"
#include "shapes/CVzRect.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Document : public ::testing::Test {
protected:
    void SetUp() override { ResetVzGlobals(); }
    void TearDown() override { ResetVzGlobals(); }
};

} // namespace

TEST_F(Document, ChangePage) {
    struct Case {
        const char* name;
        int from;            // page made current first (with one selected box on it)
        int to;              // the argument of changepage
        int current;         // the page current afterwards
        bool keepsSelection;
        bool createdPage;    // the page did not exist before
    };
    const Case cases[] = {
        {"to a new page", 1, 7, 7, false, true},
        {"beyond the last page", 1, 300, 255, false, true},
        {"to the page already current", 3, 3, 3, true, false},
        {"back to an existing page", 3, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        doc.changepage(c.from);
        doc.GetCurrentPageCol().push_back(std::make_unique<CVzRect>());
        doc.SelectObject(doc.GetCurrentPageCol().back().get());
        const bool existed = doc.GetPage(c.current) != nullptr;

        std::vector<int> changed;
        int selected = 0;
        QObject::connect(&doc, &CVzDoc::PageChanged, [&](int previous) { changed.push_back(previous); });
        QObject::connect(&doc, &CVzDoc::ObjectSelected, [&] { ++selected; });
        doc.changepage(c.to);

        EXPECT_EQ(doc.GetCurrentPage(), c.current);
        EXPECT_EQ(changed, std::vector<int>{c.from}) << "raised once, with the previous page";
        EXPECT_EQ(doc.IsSelect(), c.keepsSelection);
        EXPECT_EQ(selected, c.keepsSelection ? 0 : 1);
        EXPECT_EQ(existed, !c.createdPage);
        const CVzPageCollection* page = doc.GetPage(c.current);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(&doc.GetCurrentPageCol(), &page->PageDATA);
        if (c.createdPage) {
            EXPECT_EQ(page->title, QStringLiteral("ページ%1").arg(c.current));
            EXPECT_EQ(page->BackColor.RGBColor(), 252 + 256 * 252 + 65536 * 255);  // white on the KSV850
            EXPECT_TRUE(page->PageDATA.empty());
            EXPECT_EQ(page->Parent, &doc);
        }
    }
}

// A new page is white from its levels: under blue mode it shows the tint of white and
// is written as plain white.
TEST_F(Document, NewPageIsWhiteUnderEveryDisplayMode) {
    struct Case {
        const char* name;
        short model;
        bool mono4, blue;
        qint32 shown;
    };
    const Case cases[] = {
        {"KSV850", 4, false, false, 252 + 256 * 252 + 65536 * 255},
        {"KSV640, 16 levels", 5, false, false, 255 + 256 * 255 + 65536 * 255},
        {"KSV640, 4 levels", 5, true, false, 240 + 256 * 240 + 65536 * 240},
        {"KSV640, blue", 5, false, true, CVzColor::MonoToBule(255 + 256 * 255 + 65536 * 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVzDoc doc;
        doc.SetKsvType(c.model);
        Mono4Mode = c.mono4;
        BlueMode = c.blue;
        doc.changepage(2);
        EXPECT_EQ(doc.GetPage(2)->BackColor.RGBColor(), c.shown);
        EXPECT_EQ(doc.GetPage(2)->BackColor.GetVz256Color(), c.model == 5 ? "0f" : "ff");
        BlueMode = false;
        EXPECT_EQ(doc.GetPage(2)->BackColor.RGBColor(), c.model == 5 ? (c.mono4 ? 0xF0F0F0 : 0xFFFFFF) : c.shown);
    }
}

TEST(ObjectCounter, NumbersPerFamily) {
    COjectCounter counter;
    // Switches count on their own; bar and line graphs share one slot.
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("SW")), 0);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("SW")), 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("GRAF")), 0);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("GRAF")), 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("IF")), 0);
    // An unknown key gives -1 and moves nothing.
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("METERS")), -1);
    EXPECT_EQ(counter.GetNewNO(QString()), -1);
    const qint32 expected[COjectCounter::Slots] = {2, 0, 0, 2, 0, 0, 0, 1};
    for (int slot = 0; slot < COjectCounter::Slots; ++slot) EXPECT_EQ(counter.value(slot), expected[slot]) << slot;
}

TEST(ObjectCounter, ACounterAtTheTopOfItsRangeStaysThere) {
    COjectCounter counter;
    const qint32 top = std::numeric_limits<qint32>::max();
    counter.setValue(COjectCounter::SlotOf(QStringLiteral("LAMP")), top - 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top - 1);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top);
    EXPECT_EQ(counter.GetNewNO(QStringLiteral("LAMP")), top);
    EXPECT_EQ(counter.value(4), top);
}
