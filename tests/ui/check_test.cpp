// The editor's side of the project check and of the memory uses, driven as a user
// does: the 検証 window, the question before an upload, "使用箇所" in the memory
// windows and "メモリの置換" as one undo step.
#include "UiTestSupport.h"

#include "export/MemoryUses.h"
#include "tools/CheckFixture.h"
#include "ui/main/frmVizmo.h"
#include "ui/memory/frmMemList.h"
#include "ui/memory/frmRebind.h"
#include "ui/panels/frmCheck.h"
#include "ui/panels/frmMemInfo.h"
#include "ui/panels/ucMemUses.h"
#include "ui/panels/ucMemView.h"
#include "ui/transfer/frmComm.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

using namespace checkfixture;

// Double-clicks a row of a tree as the mouse does.
void doubleClickRow(QTreeWidget* tree, int row) {
    // An ASSERT in a void helper only returns from the helper; the calling test goes on to its
    // next line.
    QTreeWidgetItem* item = tree->topLevelItem(row);
    ASSERT_NE(item, nullptr);
    // The row is scrolled into view first, since its rectangle is only valid for clicks once it is
    // visible.
    tree->scrollToItem(item);
    const QPoint p = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, p);
}

// Looks for the first top-level row whose third column matches `name` and returns -1 if none does;
// both the findings list and the uses list keep the object's name in that column.
int rowNamed(QTreeWidget* tree, const QString& name) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(2) == name) return i;
    return -1;
}

// The returned pointer is still owned by the document, and it is nullptr when no object on that
// page has that caption.
CVzObject* objectNamed(CVzDoc& doc, int page, const QString& caption) {
    for (const auto& o : doc.GetPage(page)->PageDATA)
        if (o->Caption() == caption) return o.get();
    return nullptr;
}

class CheckUi : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<frmVizmo>(&ui);
        w->newDocumentSettings = [](CVzDoc*) {};
        // The window must be shown and exposed, or coordinate clicks on tree viewports would not
        // reach the rows.
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // Opens the fixture in the editor after `change`.
    void open(const std::function<void(Clean&)>& change = {}) {
        // The fixture is saved and then reopened through the window, so the tests work on the
        // document as loaded from the file. Every call writes to the same p.evz.
        Clean c;
        if (change) change(c);
        const QString path = dir.filePath(QStringLiteral("p.evz"));
        c.doc.SaveEvzFile(path);
        ASSERT_TRUE(w->OpenProject(path));
    }
    CVzDoc& doc() { return *w->GetVzDoc(); }

    QTemporaryDir dir;
    ScriptedUi ui;
    // Members are destroyed in reverse order, so the window goes before the ScriptedUi it was
    // given.
    std::unique_ptr<frmVizmo> w;
};

TEST_F(CheckUi, CheckWindowListsFindingsAndDoubleClickSelects) {
    // A memIndex of -1 leaves CB1 with no memory, which is the one error the check should report.
    open([](Clean& c) { c.cb1->memIndex = -1; });
    // Moving to another page first lets the double-click's page switch be observed.
    doc().changepage(2);
    w->action(QStringLiteral("mnuToolsCheck"))->trigger();
    auto* window = w->findChild<frmCheck*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const int row = rowNamed(window->lstFindings, QStringLiteral("CB1"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(window->lstFindings->topLevelItem(row)->text(0), QStringLiteral("エラー"));
    EXPECT_EQ(window->lstFindings->topLevelItem(row)->text(4), QStringLiteral("メモリが設定されていません"));

    doubleClickRow(window->lstFindings, row);
    EXPECT_EQ(doc().GetCurrentPage(), 1);
    ASSERT_EQ(doc().Selection().size(), 1u);
    EXPECT_EQ(doc().Selection().front(), objectNamed(doc(), 1, QStringLiteral("CB1")));

    // The project changes: the list follows once the change settles.
    auto* box = dynamic_cast<CVzCounterBox*>(doc().Selection().front());
    ASSERT_NE(box, nullptr);
    box->memIndex = 1;
    doc().MemChanged();
    // The refresh is deferred: it is still pending right after MemChanged, and QTRY keeps
    // processing events for up to 5000 ms until it is done.
    EXPECT_TRUE(window->RefreshPending());
    QTRY_VERIFY_WITH_TIMEOUT(!window->RefreshPending(), 5000);
    EXPECT_EQ(window->lstFindings->topLevelItemCount(), 0);
    EXPECT_EQ(window->lblSummary->text(), QStringLiteral("問題は見つかりませんでした"));
}

TEST_F(CheckUi, UploadAsksBeforeSendingAProjectWithErrors) {
    Clean c;
    c.cb1->memIndex = -1;
    // The port path is expected not to exist, so a confirmed upload stops when the port is opened.
    c.doc.PortNo = QStringLiteral("/dev/vizmo-none");
    // The document's questions and messages then go to the scripted UI, which answers them from
    // `answers` in order.
    c.doc.SetUi(&ui);
    frmComm comm(c.doc);
    auto* upload = comm.findChild<QPushButton*>(QStringLiteral("cmdExport"));
    ASSERT_NE(upload, nullptr);
    ui.messages.clear();
    ui.answers = {CVzUi::Answer::No};
    // The window logs the port's state when it opens; nothing is added when No is answered.
    const QString logBefore = comm.LogText();
    QTest::mouseClick(upload, Qt::LeftButton);
    ASSERT_EQ(ui.questions.size(), 1);
    EXPECT_TRUE(ui.questions.front().startsWith(QStringLiteral("検証で1件のエラーが見つかりました。\nページ1: CB1: メモリが設定されていません")))
        << qPrintable(ui.questions.front());
    EXPECT_TRUE(ui.messages.isEmpty()) << "nothing was tried";
    EXPECT_EQ(comm.LogText(), logBefore);

    // Yes: the upload goes ahead (and stops at the missing port).
    ui.answers = {CVzUi::Answer::Yes};
    QTest::mouseClick(upload, Qt::LeftButton);
    // The second click asks again, so the question comes up on every upload, not just the first.
    EXPECT_EQ(ui.questions.size(), 2);
    EXPECT_FALSE(ui.messages.isEmpty());
}

TEST_F(CheckUi, UsesInTheMemoryWindowAndTheMemoryList) {
    open();
    ucMemView* view = w->memInfo()->MemView();
    view->lstMem->setCurrentRow(1);  // MS001
    ucMemUses* uses = view->lstRefs;
    // Two uses are expected for MS001: SW1 writes it, and the second row, a read, belongs to CB1,
    // as the double-click below shows.
    ASSERT_EQ(uses->topLevelItemCount(), 2);
    EXPECT_EQ(uses->topLevelItem(0)->text(0), QStringLiteral("書込み"));
    EXPECT_EQ(uses->topLevelItem(0)->text(2), QStringLiteral("SW1"));
    EXPECT_EQ(uses->topLevelItem(1)->text(0), QStringLiteral("読込み"));
    doc().changepage(2);
    // The memory window is shown so that the double-click reaches a visible viewport.
    w->memInfo()->show();
    doubleClickRow(uses, 1);
    EXPECT_EQ(doc().GetCurrentPage(), 1);
    ASSERT_EQ(doc().Selection().size(), 1u);
    EXPECT_EQ(doc().Selection().front(), objectNamed(doc(), 1, QStringLiteral("CB1")));

    frmMemList list(doc(), frmMemList::ListMode);
    ASSERT_NE(list.usesList(), nullptr);
    // Index 1 is MS001 with its two uses, and index 2 has no uses at all.
    list.setSelectedIndex(1);
    EXPECT_EQ(list.usesList()->UseCount(), 2);
    list.setSelectedIndex(2);
    EXPECT_EQ(list.usesList()->UseCount(), 0);
    EXPECT_EQ(frmMemList(doc(), frmMemList::ChoiceMode).usesList(), nullptr) << "only the list mode shows uses";
}

TEST_F(CheckUi, ReplaceMemoryShowsTheCountAndIsOneUndoStep) {
    open();
    bool sawRefusal = false;
    uitest::whenModal<frmRebind>([&](frmRebind& d) {
        uitest::typeText(d.txtFrom, QStringLiteral("MS001"));
        uitest::typeText(d.txtTo, QStringLiteral("MT001"));
        // MT001 is of a different kind from MS001, so the dialog must give this message and
        // disable Replace. The result is kept and checked after the dialog closes.
        sawRefusal = d.lblCount->text() == QStringLiteral("置換先のメモリの種類が違います") && !d.cmdReplace->isEnabled();
        uitest::typeText(d.txtTo, QStringLiteral("MS101"));
        EXPECT_EQ(d.lblCount->text(), QStringLiteral("MS001 → MS101: 2箇所が変わります"));
        QTest::mouseClick(d.cmdReplace, Qt::LeftButton);
    });
    w->action(QStringLiteral("mnuMemoryRebind"))->trigger();
    EXPECT_TRUE(sawRefusal);
    MemoryUses::MemoryId ms001, ms101;
    // The return value of Parse is ignored here; only the filled-in ids are used.
    MemoryUses::MemoryId::Parse(QStringLiteral("MS001"), ms001);
    MemoryUses::MemoryId::Parse(QStringLiteral("MS101"), ms101);
    EXPECT_EQ(MemoryUses::Find(doc(), ms101).size(), 2u);
    EXPECT_TRUE(MemoryUses::Find(doc(), ms001).empty());
    EXPECT_TRUE(doc().IsChanged());

    // A single undo brings back both uses of MS001, which shows that the two replacements were
    // recorded as one step.
    w->action(QStringLiteral("mnuEditUndo"))->trigger();
    EXPECT_EQ(MemoryUses::Find(doc(), ms001).size(), 2u);
    EXPECT_TRUE(MemoryUses::Find(doc(), ms101).empty());

    // Cancel changes nothing.
    uitest::whenModal<frmRebind>([](frmRebind& d) {
        uitest::typeText(d.txtFrom, QStringLiteral("MS001"));
        uitest::typeText(d.txtTo, QStringLiteral("MS101"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    w->action(QStringLiteral("mnuMemoryRebind"))->trigger();
    EXPECT_EQ(MemoryUses::Find(doc(), ms001).size(), 2u);
}

} // namespace
