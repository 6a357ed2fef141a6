// The memory tables and document commands of the main window's menus.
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

// Each test gets a main window on the scripted UI. Its new-document settings step is emptied. Its
// file chooser is replaced to record whether it saves and which filter it shows, and to return
// nextFile, where an empty name is the test's cancel.
class TablesMenu : public ::testing::Test {
protected:
    void SetUp() override {
        w = std::make_unique<frmVizmo>(&ui);
        w->newDocumentSettings = [](CVzDoc*) {};
        w->chooseFile = [this](bool save, const QString&, const QString&, const QString&, const QString& filter) {
            chosenForSave = save;
            filters << filter;
            return nextFile;
        };
    }
    QStringList csvFiles() const {
        // Sorted by name, so the five tables compare in C, G, R, T, W order.
        return QDir(dir.path()).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    }

    ScriptedUi ui;
    std::unique_ptr<frmVizmo> w;
    QTemporaryDir dir;
    QString nextFile;
    QStringList filters;
    bool chosenForSave = false;
};

TEST_F(TablesMenu, CsvAsksSavesThenWritesFiveFilesAndListsThem) {
    QAction* csv = w->action(QStringLiteral("mnuMemoryCsv"));
    ASSERT_TRUE(csv);
    const QString question = QStringLiteral("現在作成中のデータを保存後、\nメモリのリストをCSV形式で出力します。\nよろしいですか？");

    // No, and Yes with the save cancelled: nothing written, nothing shown.
    nextFile = dir.filePath(QStringLiteral("plant.evz"));
    ui.answers = {CVzUi::Answer::No};
    // No stops before any file dialog is shown.
    csv->trigger();
    EXPECT_EQ(ui.questions, QStringList({question}));
    EXPECT_TRUE(filters.isEmpty());
    nextFile.clear();
    ui.answers = {CVzUi::Answer::Yes};
    // Yes with the save cancelled shows one save dialog, then writes no table and shows no
    // message.
    csv->trigger();
    EXPECT_EQ(filters.size(), 1);
    EXPECT_TRUE(csvFiles().isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());

    nextFile = dir.filePath(QStringLiteral("plant.evz"));
    ui.answers = {CVzUi::Answer::Yes};
    csv->trigger();
    EXPECT_TRUE(QFile::exists(nextFile));
    // After saving plant.evz, each table is named from the project's base name plus one letter,
    // next to the project. The closing message lists their native paths.
    EXPECT_EQ(csvFiles(), QStringList({QStringLiteral("plantC.csv"), QStringLiteral("plantG.csv"), QStringLiteral("plantR.csv"),
                                       QStringLiteral("plantT.csv"), QStringLiteral("plantW.csv")}));
    auto path = [&](const char* name) { return QDir::toNativeSeparators(dir.filePath(QLatin1String(name))); };
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0], QStringLiteral("以下のファイルが出力されました\n\n") +
                                  QStringLiteral("メモリ読みするオブジェクトリスト　：") + path("plantR.csv") +
                                  QStringLiteral("\nメモリ書込みするオブジェクトリスト　：") + path("plantW.csv") +
                                  QStringLiteral("\nカウンタメモリリスト　：") + path("plantC.csv") +
                                  QStringLiteral("\nテキストメモリリスト　：") + path("plantT.csv") +
                                  QStringLiteral("\nｸﾞﾗﾌメモリリスト　：") + path("plantG.csv"));
}

TEST_F(TablesMenu, DocumentCancelsQuietlyAndNamesAFileItCannotWrite) {
    QAction* document = w->action(QStringLiteral("mnuFileDocument"));
    ASSERT_TRUE(document);
    // The chooser returns empty here. The save dialog with the *.html filter was still asked, but
    // nothing is written.
    document->trigger();  // cancelled
    EXPECT_EQ(filters, QStringList({QStringLiteral("*.html")}));
    EXPECT_TRUE(chosenForSave);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A name without an extension gets ".html", and Page1.bmp is written beside it.
    nextFile = dir.filePath(QStringLiteral("manual"));
    document->trigger();
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("manual.html"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Page1.bmp"))));

    // A file in a directory that does not exist gives one message that names the path.
    nextFile = dir.filePath(QStringLiteral("gone/manual.html"));
    document->trigger();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral("gone"))) << ui.messages[0].toStdString();
}

} // namespace
