/*
 * Lists the given objects in the order received, one row each, and maps the selected row back to
 * its object by index. The constructor keeps its own copy of the vector and fills the list from
 * it, so row i names m_objects[i]. Choose runs the dialog modally and returns Chosen() only when
 * it is accepted, by OK or by a double-click.
 */
#include "ui/dialogs/frmChooseObject.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmChooseObject::frmChooseObject(QWidget* parent, const std::vector<CVzObject*>& objects)
    : QDialog(parent), m_objects(objects) {
    setWindowTitle(QStringLiteral("オブジェクトの選択"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("重なっているオブジェクトから選択してください"), this));
    lstObjects = new QListWidget(this);
    for (const CVzObject* o : m_objects) lstObjects->addItem(RowText(*o));
    // Preselects the first row so OK picks an object without a click. With an empty list there is
    // no current row, and Chosen() yields nullptr.
    if (!m_objects.empty()) lstObjects->setCurrentRow(0);
    column->addWidget(lstObjects, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cmdOK->setDefault(true);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    column->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstObjects, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(320, 240);
}

// Example row: the type's display name, two spaces, the caption, then "  (12, 30)" built from left
// and top passed through CLng.
QString frmChooseObject::RowText(const CVzObject& object) {
    return Vizmo_Define::ObjectTypeDisplayName(object.VzType()) + QStringLiteral("  ") + object.Caption() +
           QStringLiteral("  (") + QString::number(Vizmo_Define::CLng(object.left())) + QStringLiteral(", ") +
           QString::number(Vizmo_Define::CLng(object.top())) + QLatin1Char(')');
}

CVzObject* frmChooseObject::Chosen() const {
    const int row = lstObjects->currentRow();
    // Covers the -1 that means no current row, and any row past the end of the vector.
    if (row < 0 || row >= static_cast<int>(m_objects.size())) return nullptr;
    return m_objects[static_cast<size_t>(row)];
}

CVzObject* frmChooseObject::Choose(QWidget* parent, const std::vector<CVzObject*>& objects) {
    frmChooseObject dialog(parent, objects);
    // Cancel or closing the window rejects, and the list is then not read.
    if (dialog.exec() != QDialog::Accepted) return nullptr;
    return dialog.Chosen();
}
