/*
 * Edits one text box: Load binds the dialog to the box, caps the width by the page's orientation
 * and fills the fields, showform runs it modally, and OK goes through cmdOK_Click, which checks
 * the name, commits the counters and the memory field and then writes every value back. "ﾒﾓﾘの設定"
 * edits the linked text memory in the document at once, so cmdMemSetting_Click first keeps a copy
 * of it in m_memBefore. done puts those copies back unless the dialog was accepted. m_memBefore is
 * emptied by Load and by done, so each session restores only its own edits.
 */
#include "ui/dialogs/frmTextBoxProperty.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/frmTextMemory.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzTextBox.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The order is the alignment value: Load and cmdOK_Click use box.Alignment 0..2 directly as an
// index into m_aligns.
const QStringList kAlignNames = {QStringLiteral("左寄せ"), QStringLiteral("右寄せ"), QStringLiteral("中央")};
// Widest box in 8-dot characters on a landscape and on a portrait page.
constexpr int kMaxLength = 40;
// Load uses this limit when the page is taller than it is wide.
constexpr int kMaxLengthPortrait = 30;

// Removes every CR and LF so that the caption stays on one line; "A\r\nB" becomes "AB".
QString withoutLineEnds(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

frmTextBoxProperty::frmTextBoxProperty(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("テキストボックス設定")), m_name(new QLineEdit(this)),
      m_length(new ucNumberCounter(this)), m_pitch(new ucNumberCounter(this)), m_mem(new ucMemRefField(this)),
      m_memSetting(new QPushButton(QStringLiteral("ﾒﾓﾘの設定"), this)) {
    setObjectName(QStringLiteral("frmTextBoxProperty"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->installEventFilter(this);
    m_length->setObjectName(QStringLiteral("txtLength"));
    m_length->setMin(1);
    // Landscape limit for now; Load sets the limit again for each box's page.
    m_length->setMax(kMaxLength);
    m_pitch->setObjectName(QStringLiteral("txtPitch"));
    m_pitch->setMin(0);
    // Spacing is held to 0..10; Load and cmdOK_Click clamp to the same range.
    m_pitch->setMax(10);
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setMemType(Vizmo_Define::MemText);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);
    m_memSetting->setObjectName(QStringLiteral("cmdMemSetting"));

    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字サイズ"),
                                            PickerParts::SizeNames(), QStringLiteral("opSize"), m_sizes);
    auto* aligns = PickerParts::MakeRadioRow(this, QStringLiteral("配置"),
                                             kAlignNames, QStringLiteral("opAlign"), m_aligns);
    auto* memory = new QHBoxLayout;
    memory->addWidget(m_mem, 1);
    memory->addWidget(m_memSetting);

    fields()->addWidget(new QLabel(QStringLiteral("ﾃｷｽﾄﾎﾞｯｸｽ名"), this), 0, 0);
    fields()->addWidget(m_name, 0, 1, 1, 2);
    fields()->addWidget(new QLabel(QStringLiteral("横幅"), this), 1, 0);
    fields()->addWidget(m_length, 1, 1, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("(標準角半角文字(8dot)単位で指定)"), this), 1, 2);
    fields()->addWidget(new QLabel(QStringLiteral("文字間隔"), this), 2, 0);
    fields()->addWidget(m_pitch, 2, 1, Qt::AlignLeft);
    fields()->addWidget(sizes, 3, 0, 1, 3);
    fields()->addWidget(aligns, 4, 0, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("表示ﾒﾓﾘ"), this), 5, 0);
    fields()->addLayout(memory, 5, 1, 1, 2);

    connect(m_memSetting, &QPushButton::clicked, this, &frmTextBoxProperty::cmdMemSetting_Click);
    // OK runs its checks before the dialog may close.
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    // The default accept is replaced so that a failed check keeps the dialog open with nothing
    // written.
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

void frmTextBoxProperty::Load(CVzTextBox& box) {
    EditTextBox = &box;
    // Drops copies left from an earlier box, so that a cancel restores only memories opened in
    // this session.
    m_memBefore.clear();
    CVzDoc* doc = box.Parent();
    // Without a document both sizes stay 0, the portrait test fails and the landscape limit
    // applies.
    int pageWidth = 0, pageHeight = 0;
    if (doc) doc->GetDocSize(pageWidth, pageHeight);
    // For example, a 320 by 480 page gives 30 and a 480 by 320 page gives 40.
    const int maxLength = pageHeight > pageWidth ? kMaxLengthPortrait : kMaxLength;
    m_length->setMax(maxLength);
    m_name->setText(box.Caption());
    // Stored values outside the range are pulled in: a Length of 45 on a portrait page shows as
    // 30, and 0 shows as 1.
    m_length->setCount(qBound(1, int(box.Length), maxLength));
    m_pitch->setCount(qBound(0, int(box.pitch), 10));
    // An out-of-range size or alignment checks the first button.
    m_sizes[box.size >= 0 && box.size <= 3 ? box.size : 0]->setChecked(true);
    m_aligns[box.Alignment >= 0 && box.Alignment <= 2 ? box.Alignment : 0]->setChecked(true);
    m_mem->setDoc(doc);
    m_mem->setReference(Vizmo_Define::MemText, box.memIndex, box.IsRef, box.RefIndex, box.RefOffset);
}

bool frmTextBoxProperty::showform(CVzTextBox& box) {
    Load(box);
    return runModal();
}

bool frmTextBoxProperty::eventFilter(QObject* watched, QEvent* event) {
    // Checks the name when the field loses focus, then still hands the event on to the base class.
    if (watched == m_name && event->type() == QEvent::FocusOut) checkName();
    return BoxDialogBase::eventFilter(watched, event);
}

bool frmTextBoxProperty::checkName() {
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    message(tr("テキストボックス名称にｶﾝﾏを含めることは出来ません"));
    // Restores the box's stored caption, not what was typed before the comma.
    m_name->setText(EditTextBox ? EditTextBox->Caption() : QString());
    return false;
}

void frmTextBoxProperty::message(const QString& text) const {
    if (EditTextBox && EditTextBox->Parent()) EditTextBox->Parent()->Ui().Message(text);
}

void frmTextBoxProperty::cmdMemSetting_Click() {
    // When the typed reference cannot be committed, nothing is opened.
    if (!m_mem->Commit()) return;
    CVzDoc* doc = EditTextBox ? EditTextBox->Parent() : nullptr;
    // Only a direct reference with an index of 0 or more names one memory that can be edited here.
    if (!doc || !m_mem->isSet() || m_mem->isRef() || m_mem->memIndex() < 0) {
        message(QStringLiteral("ﾒﾓﾘが未設定または間接指定の場合は設定できません"));
        return;
    }
    const int index = m_mem->memIndex();
    // Only the first copy per index is kept, so repeated opens still restore the state before the
    // first edit.
    if (const CVzTextMemory* item = doc->vzTextMEM.GetItem(index); item && !m_memBefore.count(index))
        m_memBefore.emplace(index, *item);
    // The document is told of a change only when the memory dialog reports one.
    if (frmTextMemory::OpenForm(*doc, index, this)) doc->MemChanged();
}

void frmTextBoxProperty::done(int result) {
    CVzDoc* doc = EditTextBox ? EditTextBox->Parent() : nullptr;
    // Any result other than Accepted restores the copies (cancel, Escape, closing the window);
    // after OK the memory edits stay.
    if (result != QDialog::Accepted && doc && !m_memBefore.empty()) {
        for (const auto& [index, item] : m_memBefore)
            if (CVzTextMemory* live = doc->vzTextMEM.GetItem(index)) *live = item;
        doc->MemChanged();
    }
    m_memBefore.clear();
    BoxDialogBase::done(result);
}

bool frmTextBoxProperty::cmdOK_Click() {
    if (!EditTextBox) return false;
    if (!checkName()) return false;
    // The counters' results are not checked here; the values are clamped again below.
    m_length->Commit();
    m_pitch->Commit();
    if (!m_mem->Commit()) return false;
    CVzTextBox& box = *EditTextBox;
    box.setCaption(withoutLineEnds(m_name->text()));
    box.Length = static_cast<short>(qBound(m_length->Min(), m_length->Count(), m_length->Max()));
    box.pitch = qBound(0, m_pitch->Count(), 10);
    // When no button is checked, box.size keeps its previous value; the same holds for the
    // alignment.
    for (int i = 0; i < 4; ++i)
        if (m_sizes[i]->isChecked()) box.size = i;
    for (int i = 0; i < 3; ++i)
        if (m_aligns[i]->isChecked()) box.Alignment = static_cast<short>(i);
    box.memIndex = static_cast<short>(m_mem->memIndex());
    box.IsRef = m_mem->isRef();
    box.RefIndex = static_cast<short>(m_mem->refIndex());
    box.RefOffset = static_cast<short>(m_mem->refOffset());
    // Pull the box left so that its right edge stays on the page.
    if (const CVzDoc* doc = box.Parent()) {
        // For example, left 300, width 120 and a document width of 400 give an overflow of 20 and
        // a new left of 280; a box wider than the page stops at left 0 and still sticks out.
        const double overflow = box.left() + box.width() - doc->DocWidth();
        if (overflow > 0) box.setLeft(qMax(0.0, box.left() - overflow));
    }
    return true;
}
