/*
 * Edits one text memory of the document in a modal dialog. The constructor reads the memory at
 * index into the fields. OK runs Store, which checks the name and the initial text and writes back
 * only changed fields before accepting, while Cancel rejects without touching the memory. OpenForm
 * checks that the index exists, centres the dialog and reports whether it was accepted.
 */
#include "ui/memory/frmTextMemory.h"

#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/MemDialogSupport.h"
#include "ui/panels/ucNumberCounter.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The record and the script line hold at most this many bytes of initial text.
constexpr int kMaxTextBytes = 40;
} // namespace

frmTextMemory::frmTextMemory(CVzDoc& doc, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_index(index),
      m_no(new QLineEdit(this)), m_name(new QLineEdit(this)), m_port(new QComboBox(this)),
      m_value(new QLineEdit(this)), m_lengthLabel(new QLabel(QStringLiteral("文字数"), this)),
      m_length(new ucNumberCounter(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmTextMemory"));
    setWindowTitle(QStringLiteral("テキストメモリの設定"));
    setModal(true);
    m_no->setObjectName(QStringLiteral("txtNo"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_port->setObjectName(QStringLiteral("cmbPort"));
    m_value->setObjectName(QStringLiteral("txtValue"));
    m_length->setObjectName(QStringLiteral("txtLength"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    // The memory is dereferenced unchecked, so the index must name an existing item; OpenForm
    // tests this before constructing.
    const CVzTextMemory& m = *doc.vzTextMEM.GetItem(index);
    m_no->setReadOnly(true);
    m_no->setFocusPolicy(Qt::NoFocus);  // the number is shown, not edited: typing starts in the name
    // Example: index 7 shows "MT007"; the field is padded with zeros to three digits, and larger
    // indexes simply grow wider.
    m_no->setText(QStringLiteral("MT%1").arg(index, 3, 10, QLatin1Char('0')));
    m_name->setText(m.Name());
    QStringList ports{QString(), QStringLiteral("COM")};
    // Without appending it, indexOf would return -1 for a port outside the two fixed choices and
    // the combo would show no entry.
    if (!ports.contains(m.SendToPort())) ports << m.SendToPort();  // shown as it is kept
    m_port->addItems(ports);
    m_port->setCurrentIndex(ports.indexOf(m.SendToPort()));
    m_value->setText(m.Value());
    m_length->setMin(1);
    // The counter's upper bound matches the byte limit that Store enforces on the initial text.
    m_length->setMax(kMaxTextBytes);
    m_length->setCount(m.Length());
    // Only model codes 2, 4 and 5 show the length row, but Store writes the counter's value back
    // for every model.
    const bool lengthShown = doc.KSVTYPE == 2 || doc.KSVTYPE == 4 || doc.KSVTYPE == 5;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("メモリ番号"), m_no);
    form->addRow(QStringLiteral("名称"), m_name);
    form->addRow(QStringLiteral("出力先"), m_port);
    form->addRow(QStringLiteral("初期値"), m_value);
    form->addRow(m_lengthLabel, m_length);
    m_lengthLabel->setVisible(lengthShown);
    m_length->setVisible(lengthShown);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(400);  // the initial value holds up to 40 characters

    // Checks the name as soon as editing ends so a refusal shows at once; the result is discarded
    // because Store checks again on OK.
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        QString name;
        MemDialogSupport::TakeName(m_doc, m_name, m_doc.vzTextMEM.GetItem(m_index)->Name(), QString(), name);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (Store()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { m_doc.Ui().Message(m); });
}

bool frmTextMemory::Store() {
    CVzTextMemory& m = *m_doc.vzTextMEM.GetItem(m_index);
    QString name;
    if (!MemDialogSupport::TakeName(m_doc, m_name, m.Name(), QString(), name)) return false;
    m_length->Commit();
    const int length = m_length->Count();
    QString value = m_value->text();
    // Line breaks are stripped before checking, so pasted multi-line text is counted and kept as
    // one line.
    value.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Both limits apply. Example: length 10 with 8 characters, 4 of them full-width, gives 12
    // CP932 bytes and is accepted; 11 characters fail the first test whatever their bytes.
    if (value.size() > length || Cp932::ByteLength(value) > kMaxTextBytes) {
        m_doc.Ui().Message(QStringLiteral("文字数は半角40文字以下としてください"));
        m_value->setFocus();
        return false;
    }
    // Only what differs is written: every setter marks the memory as changed.
    if (m.Name() != name) m.setName(name);
    if (m.SendToPort() != m_port->currentText()) m.setSendToPort(m_port->currentText());
    if (m.Value() != value) m.setValue(value);
    if (m.Length() != length) m.setLength(static_cast<short>(length));
    return true;
}

bool frmTextMemory::OpenForm(CVzDoc& doc, int index, QWidget* parent) {
    // Returns false without showing anything when no memory exists at index.
    if (!doc.vzTextMEM.GetItem(index)) return false;
    frmTextMemory dlg(doc, index, parent);
    MemDialogSupport::Centre(dlg);
    return dlg.exec() == QDialog::Accepted;
}
