// "Cで出力" in the main window: cancelling writes nothing, a chosen file gets its three
// companions, a file that cannot be written is named in the message.
#include "core/CVzDoc.h"
#include "ui/UiTestSupport.h"
#include "ui/main/frmVizmo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <gtest/gtest.h>

namespace {

// Drives the main window's "C で出力" action three times, with the file dialog replaced by a lambda
// that hands back whatever `next` holds at that moment. The first trigger runs with `next` still
// unset and counts as cancelling. The second gives a path without extension inside a temporary
// directory and checks the four files and the header's exact bytes. The third points into a
// subdirectory where one companion's name is already taken by a directory, so that one write
// fails. The failure must be reported once, by name, and no files may be left in that
// subdirectory.
TEST(CExportMenu, CancelWritesNothingAChosenFileWritesFourAndAFailureIsNamed) {
    ScriptedUi ui;
    frmVizmo w(&ui);
    w.newDocumentSettings = [](CVzDoc*) {};
    QString next;
    QString filter;
    // `next` is captured by reference, so setting it before each trigger scripts the next answer;
    // the filter passed in is kept so the test can check it.
    w.chooseFile = [&](bool save, const QString&, const QString&, const QString&, const QString& f) {
        EXPECT_TRUE(save);
        filter = f;
        return next;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QAction* exportC = w.action(QStringLiteral("mnuFileExportC"));
    ASSERT_NE(exportC, nullptr);
    ASSERT_TRUE(exportC->isEnabled());
    EXPECT_EQ(exportC->text(), QStringLiteral("Cで出力(&C)"));

    exportC->trigger();
    EXPECT_EQ(filter, QStringLiteral("Cソースファイル(*.c)"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());

    next = dir.filePath(QStringLiteral("panel"));  // no extension given: .c is added
    exportC->trigger();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"panel.c", "panel.h", "panelButtons.c", "panelButtons.h"}));
    // The header is compared as raw bytes, so both the single declaration and the CRLF line ending
    // must match exactly.
    QFile header(dir.filePath(QStringLiteral("panel.h")));
    ASSERT_TRUE(header.open(QIODevice::ReadOnly));
    EXPECT_EQ(header.readAll(), QByteArray("extern void page1();\r\n"));
    EXPECT_TRUE(ui.messages.isEmpty());

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // A directory named like a companion file cannot be opened for writing, which forces the
    // failure for just that one file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub/outButtons.h")));
    next = dir.filePath(QStringLiteral("sub/out.c"));
    exportC->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("outButtons.h"))) << ui.messages[0].toStdString();
    // The Files filter leaves out the directory itself, so an empty list shows that none of the
    // other three files was left behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList());
}

} // namespace
