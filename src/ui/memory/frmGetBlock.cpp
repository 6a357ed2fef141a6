/*
 * Picks the counter memory that acts as the index of an indirect reference, plus the offset added
 * to it. Prepare loads the starting pair. The two choose buttons fill the fields from frmMemList:
 * counters for the index, and memories of the dialog's kind for the offset. Check validates the
 * fields when OK is pressed. OpenForm hands both values back only when the dialog is accepted. The
 * index field is read-only, so m_refIndex is the only source of the index.
 */
#include "ui/memory/frmGetBlock.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/memory/MemDialogSupport.h"
#include "ui/memory/frmMemList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The largest offset the reference text can carry back in (MS(MS005+256)).
constexpr int kMaxOffset = 256;

// A whole decimal number (full-width digits taken as half-width); false otherwise.
bool typedInteger(const QString& text, qint64& value) {
    bool ok = false;
    // toLongLong parses decimal only, so "12abc" and "1.5" fail. "-5" parses successfully and is
    // refused later by the range check in offset().
    value = Vizmo_Define::ToHalfWidth(text).trimmed().toLongLong(&ok);
    return ok;
}
} // namespace

frmGetBlock::frmGetBlock(CVzDoc& doc, int memType, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_memType(memType),
      m_index(new QLineEdit(this)), m_offset(new QLineEdit(this)),
      m_chooseIndex(new QPushButton(QStringLiteral("ｲﾝﾃﾞｯｸｽ指定"), this)),
      m_chooseOffset(new QPushButton(QStringLiteral("ｵﾌｾｯﾄ指定"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmGetBlock"));
    setWindowTitle(QStringLiteral("間接指定インデックス・オフセットの設定"));
    setModal(true);
    m_index->setObjectName(QStringLiteral("txtIndex"));
    m_offset->setObjectName(QStringLiteral("txtOffset"));
    m_chooseIndex->setObjectName(QStringLiteral("cmdIndex"));
    m_chooseOffset->setObjectName(QStringLiteral("cmdOffset"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_index->setReadOnly(true);
    // With auto-default off, pressing Enter in a field triggers OK rather than one of the choose
    // buttons.
    for (QPushButton* b : {m_chooseIndex, m_chooseOffset}) b->setAutoDefault(false);
    m_ok->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("インデックス"), this), 0, 0);
    grid->addWidget(m_index, 0, 1);
    grid->addWidget(m_chooseIndex, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("オフセット"), this), 1, 0);
    grid->addWidget(m_offset, 1, 1);
    grid->addWidget(m_chooseOffset, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(m_offset, &QLineEdit::editingFinished, this, &frmGetBlock::leaveOffset);
    connect(m_chooseIndex, &QPushButton::clicked, this, [this] {
        const int index = frmMemList::GetIndex(m_doc, Vizmo_Define::MemCounter, this);
        if (index < 0) return;
        m_refIndex = index;
        showIndex();
    });
    connect(m_chooseOffset, &QPushButton::clicked, this, [this] {
        const int index = frmMemList::GetIndex(m_doc, m_memType, this);
        // A chosen index above kMaxOffset is still shown in the field and is then refused by
        // Check.
        if (index >= 0) m_offset->setText(QString::number(index));
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (Check()) accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmGetBlock::Prepare(int refIndex, int offset) {
    // An index outside 0..Max() is treated as none, and in that case the offset field is left
    // blank as well.
    m_refIndex = refIndex >= 0 && refIndex <= m_doc.vzCounterMEM.Max() ? refIndex : -1;
    showIndex();
    m_offset->setText(m_refIndex >= 0 ? QString::number(offset) : QString());
}

void frmGetBlock::showIndex() {
    m_index->setText(m_refIndex >= 0 ? QStringLiteral("MS%1").arg(m_refIndex, 3, 10, QLatin1Char('0')) : QString());
}

void frmGetBlock::leaveOffset() {
    qint64 v = 0;
    // Surrounding spaces and leading zeros disappear: " 007" becomes "7". Unreadable text is
    // cleared.
    if (!typedInteger(m_offset->text(), v)) m_offset->clear();
    else m_offset->setText(QString::number(v));
}

int frmGetBlock::offset() const {
    qint64 v = 0;
    // Examples: "300" and "-5" both give -1, and so does an empty field; "256" gives 256.
    return typedInteger(m_offset->text(), v) && v >= 0 && v <= kMaxOffset ? int(v) : -1;
}

bool frmGetBlock::Check() {
    leaveOffset();
    if (m_refIndex < 0) {
        m_doc.Ui().Message(QStringLiteral("ｲﾝﾃﾞｯｸｽを指定してください"));
        return false;
    }
    // The order of the checks decides which message appears. Unreadable text was already cleared
    // by leaveOffset, so it reports a missing offset. A number outside 0..256 reaches the next
    // check and reports an input error instead.
    if (m_offset->text().isEmpty()) {
        m_doc.Ui().Message(QStringLiteral("ｵﾌｾｯﾄを指定してください"));
        return false;
    }
    if (offset() < 0) {
        m_doc.Ui().Message(QStringLiteral("入力に誤りがあります"));
        return false;
    }
    return true;
}

bool frmGetBlock::OpenForm(CVzDoc& doc, int memType, int& refIndex, int& offset, QWidget* parent) {
    frmGetBlock dlg(doc, memType, parent);
    dlg.Prepare(refIndex, offset);
    MemDialogSupport::Centre(dlg);
    // On cancel, the caller's refIndex and offset are left as they were.
    if (dlg.exec() != QDialog::Accepted) return false;
    refIndex = dlg.refIndex();
    offset = dlg.offset();
    return true;
}
