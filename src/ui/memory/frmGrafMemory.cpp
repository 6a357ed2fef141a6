/*
 * Edits the name of one graph memory in a modal dialog that writes straight into the document's
 * graph memory list. The name is checked through MemDialogSupport::TakeName twice: when editing
 * finishes, and again in Store. Store calls setName only when the accepted name differs from the
 * stored one.
 */
#include "ui/memory/frmGrafMemory.h"

#include "core/CVzDoc.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/MemDialogSupport.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmGrafMemory::frmGrafMemory(CVzDoc& doc, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_index(index),
      m_no(new QLineEdit(this)), m_name(new QLineEdit(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmGrafMemory"));
    setWindowTitle(QStringLiteral("カウンターメモリの設定"));
    setModal(true);
    m_no->setObjectName(QStringLiteral("txtNo"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);
    m_no->setReadOnly(true);
    m_no->setFocusPolicy(Qt::NoFocus);  // the number is shown, not edited: typing starts in the name
    // The number is padded with zeros to two digits: index 7 shows as "MG07".
    m_no->setText(QStringLiteral("MG%1").arg(index, 2, 10, QLatin1Char('0')));
    m_name->setText(doc.vzGrafMEM.GetItem(index)->Name());

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("メモリ番号"), m_no);
    form->addRow(QStringLiteral("名称"), m_name);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    // Only the check runs here. The name that TakeName returns is discarded, and the memory
    // changes only in Store.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        QString name;
        MemDialogSupport::TakeName(m_doc, m_name, m_doc.vzGrafMEM.GetItem(m_index)->Name(), QString(), name);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (Store()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { m_doc.Ui().Message(m); });
}

bool frmGrafMemory::Store() {
    CVzGrafMemory& m = *m_doc.vzGrafMEM.GetItem(m_index);
    QString name;
    // A refused name keeps the dialog open, because the OK handler accepts only when Store returns
    // true.
    if (!MemDialogSupport::TakeName(m_doc, m_name, m.Name(), QString(), name)) return false;
    // Comparing first avoids calling the setter when the name has not changed.
    if (m.Name() != name) m.setName(name);
    return true;
}

bool frmGrafMemory::OpenForm(CVzDoc& doc, int index, QWidget* parent) {
    // An index with no graph memory returns false without showing anything. This lets the
    // constructor and Store dereference GetItem(index) directly.
    if (!doc.vzGrafMEM.GetItem(index)) return false;
    frmGrafMemory dlg(doc, index, parent);
    MemDialogSupport::Centre(dlg);
    return dlg.exec() == QDialog::Accepted;
}
