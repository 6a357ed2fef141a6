#pragma once
// Small pieces shared by the memory dialogs: the name rule and placing a dialog.
#include "core/CVzDoc.h"
#include "ui/dialogs/DialogPlacement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace MemDialogSupport {

// The name typed into field, as a memory keeps it: line ends removed, an empty name
// replaced by emptyName. A comma is refused (the project record and the CSV table
// cannot carry it): the message is shown, the field shows the stored name again and
// false is returned.
inline bool TakeName(CVzDoc& doc, QLineEdit* field, const QString& stored, const QString& emptyName,
                     QString& name) {
    name = field->text();
    name.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    if (name.contains(QLatin1Char(','))) {
        doc.Ui().Message(QStringLiteral("名称にｶﾝﾏを含めることは出来ません"));
        field->setText(stored);
        return false;
    }
    if (name.isEmpty()) name = emptyName;
    return true;
}

inline void Centre(QDialog& dlg) { CentreOnScreen(dlg); }

} // namespace MemDialogSupport
