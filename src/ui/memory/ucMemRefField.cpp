#include "ui/memory/ucMemRefField.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/memory/frmGetBlock.h"
#include "ui/memory/frmMemList.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

ucMemRefField::ucMemRefField(QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_select(new QPushButton(QStringLiteral("選択"), this)),
      m_indirect(new QPushButton(QStringLiteral("間接指定"), this)),
      m_unsetText(QStringLiteral("未設定")) {
    m_field->setObjectName(QStringLiteral("txtMem"));
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_indirect->setObjectName(QStringLiteral("cmdIndirect"));
    m_select->setAutoDefault(false);
    m_indirect->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_select);
    layout->addWidget(m_indirect);
    setFocusProxy(m_field);

    // Leaving the field and Enter both end the typing; the guard in Commit keeps the
    // message box that a refusal opens from committing the same text twice.
    connect(m_field, &QLineEdit::editingFinished, this, [this] { Commit(); });
    connect(m_select, &QPushButton::clicked, this, &ucMemRefField::choose);
    connect(m_indirect, &QPushButton::clicked, this, &ucMemRefField::chooseIndirect);
    showReference();
}

// QWidget deletes the text field after this destructor has run; the focus it loses then
// must not commit into the half-destroyed field.
ucMemRefField::~ucMemRefField() { m_field->disconnect(this); }

void ucMemRefField::setDoc(CVzDoc* doc) {
    m_doc = doc;
    showReference();
}

void ucMemRefField::setMemType(int memType) {
    m_accept = memType;
    if (memType == Vizmo_Define::MemCounter || memType == Vizmo_Define::MemText ||
        memType == Vizmo_Define::MemGraf)
        m_type = memType;
    setIndirectAllowed(memType != Vizmo_Define::MemGraf);
    showReference();
}

QString ucMemRefField::client() const {
    if (!m_client.isEmpty()) return m_client;
    switch (m_accept) {
    case Vizmo_Define::MemCounter: return m_allowBuffer ? QStringLiteral("BUFF+COUNTER") : QStringLiteral("COUNTER");
    case Vizmo_Define::MemText: return QStringLiteral("TEXT");
    case Vizmo_Define::MemGraf: return QStringLiteral("GRAF");
    case Vizmo_Define::MemBuffer: return QStringLiteral("BUFF");
    default: return QStringLiteral("SW");
    }
}

void ucMemRefField::setUnsetText(const QString& text) {
    m_unsetText = text;
    showReference();
}

void ucMemRefField::setPlaceholderText(const QString& text) {
    m_placeholder = text;
    showReference();
}

void ucMemRefField::setIndirectAllowed(bool allowed) { m_indirect->setVisible(allowed); }

void ucMemRefField::setReference(int memType, int memIndex, bool isRef, int refIndex, int refOffset) {
    m_type = memType;
    m_index = memIndex;
    m_isRef = isRef;
    m_refIndex = refIndex;
    m_refOffset = refOffset;
    showReference();
}

void ucMemRefField::clearReference() {
    if (m_accept >= Vizmo_Define::MemCounter && m_accept <= Vizmo_Define::MemGraf) m_type = m_accept;
    setReference(m_type, -1, false, -1, -1);
}

bool ucMemRefField::isSet() const { return m_isRef ? m_refIndex >= 0 : m_index >= 0; }

QString ucMemRefField::referenceText() const {
    if (!isSet()) return QString();
    if (m_type == Vizmo_Define::MemGraf)
        return QStringLiteral("MG%1").arg(m_index, 2, 10, QLatin1Char('0'));
    // Buffers are written in the counter index space.
    const int type = m_type == Vizmo_Define::MemBuffer ? Vizmo_Define::MemCounter : m_type;
    return Vizmo_Define::MemRefText(type, m_index, m_isRef, m_refIndex, m_refOffset);
}

void ucMemRefField::showReference() {
    // An unset memory leaves the field empty and shows "未設定" greyed as its placeholder,
    // so that typing starts in an empty field.
    m_field->setText(isSet() ? referenceText() : QString());
    m_field->setPlaceholderText(m_unsetText.isEmpty() ? m_placeholder : m_unsetText);
    if (m_doc && isSet())
        m_field->setToolTip(Vizmo_Define::MemNameText(m_doc->MemLists, m_type, m_index, m_isRef));
    else
        m_field->setToolTip(QString());
}

bool ucMemRefField::accepts(int parsedType) const {
    switch (m_accept) {
    case 0:
        return parsedType == Vizmo_Define::MemCounter || parsedType == Vizmo_Define::MemText ||
               (m_allowBuffer && parsedType == Vizmo_Define::MemBuffer);
    case Vizmo_Define::MemCounter:
        return parsedType == Vizmo_Define::MemCounter || (m_allowBuffer && parsedType == Vizmo_Define::MemBuffer);
    default: return parsedType == m_accept;
    }
}

bool ucMemRefField::Commit() {
    if (m_committing) return true;
    const QString text = m_field->text().trimmed();
    if (isSet() ? text == referenceText() : (text.isEmpty() || text == m_unsetText)) return true;
    m_committing = true;
    bool ok = true;
    if (text.isEmpty()) {
        // An emptied field unsets the memory.
        clearReference();
        Q_EMIT ReferenceChanged();
    } else {
        // Graph memories are asked for by kind so that the parser refuses their
        // indirect form; the other kinds are parsed freely and checked here, which lets
        // a counter field take the buffer codes.
        int type = m_accept == Vizmo_Define::MemGraf ? Vizmo_Define::MemGraf : 0;
        int index = 0, refIndex = 0, refOffset = 0;
        bool isRef = false;
        ok = Vizmo_Define::ParseMemRef(text, type, index, refIndex, refOffset, isRef, m_allowBuffer) &&
             accepts(type);
        if (ok) {
            setReference(type, index, isRef, refIndex, refOffset);
            Q_EMIT ReferenceChanged();
        } else {
            if (m_doc) m_doc->Ui().Message(QStringLiteral("入力に誤りがあります"));
            if (m_failMode == FailMode::Clear) {
                clearReference();
                Q_EMIT ReferenceChanged();
            } else {
                showReference();
            }
        }
    }
    m_committing = false;
    return ok;
}

void ucMemRefField::choose() {
    if (!m_doc) return;
    int type = m_type == Vizmo_Define::MemBuffer ? Vizmo_Define::MemBuffer
               : m_accept == 0                   ? (m_type > 0 ? m_type : 1)
                                                 : m_accept;
    int index = m_isRef ? -1 : m_index;
    bool isRef = false;
    int refIndex = -1, refOffset = -1;
    if (!frmMemList::showform(*m_doc, client(), type, index, isRef, refIndex, refOffset, this)) return;
    setReference(type, index, isRef, refIndex, refOffset);
    Q_EMIT ReferenceChanged();
}

void ucMemRefField::chooseIndirect() {
    if (!m_doc) return;
    // The indirect form exists for counters and texts; a field open to both keeps the
    // kind it holds.
    int type = m_accept == Vizmo_Define::MemText || (m_accept == 0 && m_type == Vizmo_Define::MemText)
                   ? Vizmo_Define::MemText
                   : Vizmo_Define::MemCounter;
    int refIndex = m_isRef ? m_refIndex : -1;
    int offset = m_isRef ? m_refOffset : 0;
    if (!frmGetBlock::OpenForm(*m_doc, type, refIndex, offset, this)) return;
    setReference(type, 0, true, refIndex, offset);
    Q_EMIT ReferenceChanged();
}
