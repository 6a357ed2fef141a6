/*
 * Edits a KSV730 switch's key number in a spin box of range 0 to MaxKeyNo, with a label previewing
 * the text sent on touch. showform loads the number, runs the dialog and writes the number back
 * with SetSW after OK. accept refuses a number that IsKeyNoTaken reports and keeps the dialog
 * open.
 */
#include "ui/dialogs/frmSw730Property.h"

#include "widgets/CVzSW730.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpinBox>

frmSw730Property::frmSw730Property(QWidget* parent)
    : BoxDialogBase(parent, tr("スイッチの設定")), m_keyNo(new QSpinBox(this)), m_report(new QLabel(this)) {
    setObjectName(QStringLiteral("frmSw730Property"));
    m_keyNo->setObjectName(QStringLiteral("txtKeyNo"));
    m_keyNo->setRange(0, CVzSW730::MaxKeyNo);
    m_report->setObjectName(QStringLiteral("lblReport"));
    fields()->addWidget(new QLabel(tr("キー番号"), this), 0, 0);
    fields()->addWidget(m_keyNo, 0, 1);
    fields()->addWidget(m_report, 1, 0, 1, 2);
    connect(m_keyNo, &QSpinBox::valueChanged, this, &frmSw730Property::showReport);
}

void frmSw730Property::showReport() {
    // Zero-padded to three digits, e.g. key 7 shows "T007".
    m_report->setText(tr("タッチで送信: T%1").arg(m_keyNo->value(), 3, 10, QLatin1Char('0')));
}

bool frmSw730Property::showform(CVzSW730& obj) {
    EditObj = &obj;
    m_keyNo->setValue(obj.SwitchNo());
    showReport();
    if (!runModal()) return false;
    obj.SetSW(m_keyNo->value(), 0);
    return true;
}

void frmSw730Property::accept() {
    // Interprets any typed text first, so the number checked is the one shown.
    m_keyNo->interpretText();
    if (EditObj && EditObj->IsKeyNoTaken(m_keyNo->value())) {
        QMessageBox::warning(this, windowTitle(),
                             tr("キー番号 %1 は同じページの別のスイッチが使っています").arg(m_keyNo->value()));
        m_keyNo->setFocus();
        m_keyNo->selectAll();
        return;
    }
    BoxDialogBase::accept();
}
