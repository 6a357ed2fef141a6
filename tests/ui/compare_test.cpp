// ファイル > 比較: another version of the project against the one being edited; a click
// on a change turns the editor to its page with the changed object selected.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "ui/UiTestSupport.h"
#include "ui/dialogs/frmCompare.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/frmVizmo.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

TEST(CompareWindow, ListsTheChangesAndShowsTheChangedObject) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The other version: the boxes fixture whose first box on page 1 sits at (40,30).
    QFile f(QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    bytes.replace("RECT\r\n10,20,100,50,", "RECT\r\n40,30,100,50,");
    const QString other = dir.filePath(QStringLiteral("other.evz"));
    QFile out(other);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    ScriptedUi ui;
    frmVizmo w(&ui);
    w.newDocumentSettings = [](CVzDoc*) {};
    ASSERT_TRUE(w.OpenProject(QStringLiteral(VIZMO_TEST_DATA "/boxes_project.evz")));
    QString next;
    w.chooseFile = [&](bool save, const QString&, const QString&, const QString&, const QString&) {
        EXPECT_FALSE(save);
        return next;
    };
    QAction* compare = w.action(QStringLiteral("mnuFileCompare"));
    ASSERT_NE(compare, nullptr);
    EXPECT_EQ(compare->text(), QStringLiteral("比較(&M)"));
    EXPECT_EQ(w.FileCompare(), nullptr) << "cancelled";

    next = other;
    w.GetVzDoc()->changepage(3);
    frmCompare* window = w.FileCompare();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(w.GetVzDoc()->IsChanged());
    QListWidget* list = window->List();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("page 1: RECT (40,30) moved: position (40,30) → (10,20)"));

    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    CVzDoc& doc = *w.GetVzDoc();
    EXPECT_EQ(doc.GetCurrentPage(), 1);
    ASSERT_EQ(doc.Selection().size(), 1u);
    EXPECT_EQ(doc.Selection()[0], doc.GetPage(1)->PageDATA[0].get());
    EXPECT_FALSE(doc.IsChanged()) << "looking at a change edits nothing";
    const QImage preview = window->Preview();
    ASSERT_EQ(preview.size(), QSize(320, 240));
    EXPECT_EQ(preview.pixel(39, 40), qRgb(255, 0, 0)) << "where the other version has the box";
    EXPECT_EQ(preview.pixel(9, 40), qRgb(0, 200, 0)) << "where the edited project has it";
}

// The editor's about box shows the version the command line prints.
TEST(AboutVersion, IsTheBuildsProjectVersion) {
    EXPECT_EQ(frmSplash::VersionNumbers(), QStringLiteral(VIZMO_VERSION));
}

} // namespace
