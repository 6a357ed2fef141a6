#include "ui/main/QtLanguage.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
// Qt's texts are installed for the whole process: take them out again so that no other
// test sees them.
struct QtJapanese {
    bool installed = InstallQtJapanese(*qApp);
    ~QtJapanese() {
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
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(QStringLiteral("はい")));
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(QStringLiteral("いいえ")));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
}
