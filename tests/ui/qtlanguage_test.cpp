/*
 * Checks two things about the editor's message boxes: that installing Qt's own Japanese
 * translation turns the standard Yes, No and Cancel buttons into Japanese, and that the widget
 * interface picks each box's icon by the kind of notice. The translation lives for the whole
 * process, so a scope guard installs it and takes it out again. The icon is read by a zero-delay
 * timer that finds the modal box once its event loop runs, records the icon and rejects the box so
 * the call returns.
 */
#include "ui/main/QtLanguage.h"
#include "ui/main/WidgetUi.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
// Qt's texts are installed for the whole process: take them out again so that no other
// test sees them.
struct QtJapanese {
    bool installed = InstallQtJapanese(*qApp);
    ~QtJapanese() {
        // Removes and deletes each translator parented directly to the application; a translator
        // with any other parent would stay installed.
        for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
};
} // namespace

TEST(QtLanguage, StandardButtonsReadJapanese) {
    QtJapanese japanese;
    ASSERT_TRUE(japanese.installed) << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vizmo"), QStringLiteral("保存しますか？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // startsWith lets the translated text carry more after the word.
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
}

namespace {
// Shows a notice through the editor's answers to the document and reads the icon of the
// box it opens.
QMessageBox::Icon iconShownFor(WidgetUi& ui, const QString& text, bool question = false) {
    QMessageBox::Icon seen = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If no modal message box is active when the timer fires, the icon stays NoIcon and the
        // comparison fails.
        if (!box) return;
        seen = box->icon();
        box->reject();
    });
    if (question)
        ui.Question(text, true);
    else
        ui.Message(text);
    return seen;
}
} // namespace

TEST(WidgetUiNotices, FaultsAreCriticalRefusalsWarningsQuestionsQuestions) {
    QWidget owner;
    WidgetUi ui(&owner);
    const struct {
        const char* text;
        QMessageBox::Icon icon;
    } cases[] = {
        {"読込みに失敗しました\nA.evz", QMessageBox::Critical},
        {"ファイルが開けません\nA.evz", QMessageBox::Critical},
        {"印刷できませんでした\nno printer", QMessageBox::Critical},
        {"ラベル文字が多すぎます", QMessageBox::Warning},
        {"入力に誤りがあります", QMessageBox::Warning},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iconShownFor(ui, QString::fromUtf8(c.text)), c.icon) << c.text;
    // A question opens the Question icon rather than a warning or critical one.
    EXPECT_EQ(iconShownFor(ui, QStringLiteral("保存しますか？"), true), QMessageBox::Question);
}
