/*
 * Edits a rounded box's corner radius with a counter limited to 1–15. showform loads the current
 * radius and runs the dialog. Only after OK does it commit the counter and write the value back,
 * clamped again to 1–15.
 */
#include "ui/dialogs/frmRoundRect.h"

#include "shapes/CVzRoundRect.h"
#include "ui/panels/ucNumberCounter.h"

#include <QGridLayout>
#include <QLabel>

frmRoundRect::frmRoundRect(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("角Rの設定")), m_radius(new ucNumberCounter(this)) {
    setObjectName(QStringLiteral("frmRoundRect"));
    m_radius->setObjectName(QStringLiteral("txtRoundR"));
    m_radius->setMin(1);
    m_radius->setMax(15);
    fields()->addWidget(new QLabel(QStringLiteral("角円半径"), this), 0, 0);
    fields()->addWidget(m_radius, 0, 1);
}

bool frmRoundRect::showform(CVzRoundRect& obj) {
    EditObj = &obj;
    m_radius->setCount(obj.RoundR);
    if (!runModal()) return false;
    m_radius->Commit();
    obj.RoundR = static_cast<short>(qBound(1, m_radius->Count(), 15));
    return true;
}
