/*
 * Edits a counter box. Load binds the object, sets limits that depend on the document's model code
 * and fills every control while m_loading is set. OK is rerouted to cmdOK_Click, which checks the
 * name, the counters, the memory reference and the bitmap font choice before writing every field
 * back. It then shifts the box left to keep it within the page width. The decimals' limit follows
 * the digit count through digitsChanged, and choosing the bitmap font enables its set chooser.
 */
#include "ui/dialogs/frmCounterBoxProperty.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/dialogs/frmSelectBmpFontSet.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzCounterBox.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Option texts indexed like the stored signType and IsWideFont; font index 2 is the bitmap font.
const char* const kSignNames[3] = {"符号表示なし。符号表示領域なし", "負の場合のみ符号表示", "正負の場合とも符号表示"};
const char* const kFontNames[3] = {"半角", "全角", "ﾋﾞｯﾄﾏｯﾌﾟﾌｫﾝﾄ"};
constexpr int kBitmapFont = 2;

// Digits and decimals: the extended models (codes 4 and 5) show more.
constexpr int kMaxDigits = 5;
// Limits used when the document's model code is 4 or 5.
constexpr int kMaxDigitsExtended = 9;
constexpr int kMaxDecimals = 4;
constexpr int kMaxDecimalsExtended = 8;

// Strips carriage returns and line feeds, so "A\r\nB" becomes "AB" before it is stored as the
// caption.
QString withoutLineEnds(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Returns the position of the first checked button, or fallback when none is checked.
template <int N> int checkedIndex(QRadioButton* const (&options)[N], int fallback) {
    for (int i = 0; i < N; ++i)
        if (options[i]->isChecked()) return i;
    return fallback;
}

} // namespace

frmCounterBoxProperty::frmCounterBoxProperty(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("カウンター設定")), m_name(new QLineEdit(this)),
      m_colum(new ucNumberCounter(this)), m_float(new ucNumberCounter(this)), m_pitch(new ucNumberCounter(this)),
      m_zero(new QCheckBox(QStringLiteral("空白を0で埋めない"), this)),
      m_signGroup(new QGroupBox(QStringLiteral("符号表示"), this)),
      m_fontChange(new QPushButton(QStringLiteral("変更"), this)), m_fontNo(new QLabel(this)),
      m_mem(new ucMemRefField(this)) {
    setObjectName(QStringLiteral("frmCounterBoxProperty"));
    m_name->setObjectName(QStringLiteral("txtName"));
    // The filter lets eventFilter check the name whenever the field loses focus.
    m_name->installEventFilter(this);
    m_colum->setObjectName(QStringLiteral("txtColum"));
    m_colum->setMin(1);
    // These are the basic model's limits. Load raises the digit maximum on extended models, and
    // digitsChanged resets the decimals' maximum.
    m_colum->setMax(kMaxDigits);
    m_float->setObjectName(QStringLiteral("txtFloatColum"));
    m_float->setMin(0);
    m_float->setMax(kMaxDigits - 1);
    m_pitch->setObjectName(QStringLiteral("txtPitch"));
    m_pitch->setMin(0);
    m_pitch->setMax(10);
    m_zero->setObjectName(QStringLiteral("chk0Saples"));
    m_signGroup->setObjectName(QStringLiteral("grpSign"));
    m_fontChange->setObjectName(QStringLiteral("cmdFontChange"));
    m_fontNo->setObjectName(QStringLiteral("lblFontNo"));
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setMemType(Vizmo_Define::MemCounter);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);

    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字サイズ"),
                                            PickerParts::SizeNames(), QStringLiteral("opSize"), m_sizes);
    auto* signColumn = new QVBoxLayout(m_signGroup);
    auto* signGroup = new QButtonGroup(this);
    // Button ids equal array positions, matching the stored signType.
    for (int i = 0; i < 3; ++i) {
        m_signs[i] = new QRadioButton(QString::fromUtf8(kSignNames[i]), m_signGroup);
        m_signs[i]->setObjectName(QStringLiteral("opSign%1").arg(i));
        signGroup->addButton(m_signs[i], i);
        signColumn->addWidget(m_signs[i]);
    }
    auto* fonts = new QGroupBox(QStringLiteral("ﾌｫﾝﾄ"), this);
    auto* fontGrid = new QGridLayout(fonts);
    auto* fontGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_fonts[i] = new QRadioButton(QString::fromUtf8(kFontNames[i]), fonts);
        m_fonts[i]->setObjectName(QStringLiteral("opFont%1").arg(i));
        fontGroup->addButton(m_fonts[i], i);
        fontGrid->addWidget(m_fonts[i], i, 0);
    }
    m_fontChange->setParent(fonts);
    m_fontNo->setParent(fonts);
    // The set number label and the change button sit on row 2, beside the bitmap font option.
    fontGrid->addWidget(m_fontNo, 2, 1);
    fontGrid->addWidget(m_fontChange, 2, 2);

    fields()->addWidget(new QLabel(QStringLiteral("ｶｳﾝﾀｰﾎﾞｯｸｽ名"), this), 0, 0);
    fields()->addWidget(m_name, 0, 1, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("表示桁数"), this), 1, 0);
    fields()->addWidget(m_colum, 1, 1, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("小数点桁"), this), 1, 2);
    fields()->addWidget(m_float, 1, 3, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("文字間隔"), this), 2, 0);
    fields()->addWidget(m_pitch, 2, 1, Qt::AlignLeft);
    fields()->addWidget(m_zero, 2, 2, 1, 2);
    fields()->addWidget(sizes, 3, 0, 1, 4);
    fields()->addWidget(m_signGroup, 4, 0, 1, 4);
    fields()->addWidget(fonts, 5, 0, 1, 4);
    fields()->addWidget(new QLabel(QStringLiteral("表示ﾒﾓﾘ"), this), 6, 0);
    fields()->addWidget(m_mem, 6, 1, 1, 3);

    connect(m_colum, &ucNumberCounter::CountChanged, this, &frmCounterBoxProperty::digitsChanged);
    // idToggled also fires for the button being turned off, so only the one turned on is handled.
    connect(fontGroup, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) fontChosen(id);
    });
    connect(m_fontChange, &QPushButton::clicked, this, &frmCounterBoxProperty::cmdFontChange_Click);
    // OK runs its checks before the dialog may close.
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

bool frmCounterBoxProperty::extendedModel() const {
    const CVzDoc* doc = EditObj ? EditObj->Parent() : nullptr;
    // False when no object or document is bound.
    return doc && (doc->KSVTYPE == 4 || doc->KSVTYPE == 5);
}

void frmCounterBoxProperty::Load(CVzCounterBox& box) {
    EditObj = &box;
    // Keeps fontChosen from opening the set chooser while the stored font's button is checked.
    m_loading = true;
    const bool extended = extendedModel();
    const int maxDigits = extended ? kMaxDigitsExtended : kMaxDigits;
    m_name->setText(box.Caption());
    // The maximum is raised before the count is set, so on an extended model a stored 7 digits
    // stays within range.
    m_colum->setMax(maxDigits);
    m_colum->setCount(qBound(1, int(box.Colum), maxDigits));
    m_float->setCount(box.FloatColum < 0 ? 0 : box.FloatColum);
    // Runs after both counts are set, so the decimals are capped against the loaded digits.
    digitsChanged();
    m_pitch->setCount(qBound(0, int(box.pitch), 10));
    m_sizes[box.size >= 0 && box.size <= 3 ? box.size : 0]->setChecked(true);
    m_zero->setChecked(box.Is0Saples != 0);
    m_signs[box.signType >= 0 && box.signType <= 2 ? box.signType : 0]->setChecked(true);
    // On other models these controls are hidden, yet the stored sign and font are still shown in
    // them and written back by OK.
    m_signGroup->setVisible(extended);
    m_fonts[kBitmapFont]->setVisible(extended);
    m_fontChange->setVisible(extended);
    m_fontNo->setVisible(extended);
    // A working copy, so the chooser can change the set without touching the box before OK.
    m_bmpFontNo = box.BmpFontNo;
    m_fonts[box.IsWideFont >= 0 && box.IsWideFont <= 2 ? box.IsWideFont : 0]->setChecked(true);
    // Set here because checking a button that is already checked emits no toggle, and fontChosen
    // would not run.
    m_fontChange->setEnabled(box.IsWideFont == kBitmapFont);
    showFontNo();
    m_mem->setDoc(box.Parent());
    m_mem->setReference(Vizmo_Define::MemCounter, box.memIndex, box.IsRef, box.RefIndex, box.RefOffset);
    m_loading = false;
}

bool frmCounterBoxProperty::showform(CVzCounterBox& box) {
    Load(box);
    return runModal();
}

bool frmCounterBoxProperty::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusOut) checkName();
    return BoxDialogBase::eventFilter(watched, event);
}

bool frmCounterBoxProperty::checkName() {
    // Without a comma the name passes; otherwise it reverts to the bound object's caption, or to
    // empty when nothing is bound.
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    message(tr("カウンター名称にｶﾝﾏを含めることは出来ません"));
    m_name->setText(EditObj ? EditObj->Caption() : QString());
    return false;
}

void frmCounterBoxProperty::message(const QString& text) const {
    // Messages go through the document's UI and are dropped when no object or document is bound.
    if (EditObj && EditObj->Parent()) EditObj->Parent()->Ui().Message(text);
}

void frmCounterBoxProperty::digitsChanged() {
    const int modelMax = extendedModel() ? kMaxDecimalsExtended : kMaxDecimals;
    // Example: on a basic model, 5 digits allow min(4, 4) = 4 decimals, 3 digits allow 2 and 1
    // digit allows 0.
    const int limit = qMin(modelMax, m_colum->Count() - 1);
    m_float->setMax(limit);
    if (m_float->Count() > limit) m_float->setCount(limit);
}

void frmCounterBoxProperty::fontChosen(int font) {
    m_fontChange->setEnabled(font == kBitmapFont);
    if (m_loading || font != kBitmapFont) return;
    // A bitmap font needs a set: with none chosen yet the chooser opens at once.
    if (m_bmpFontNo < 0) cmdFontChange_Click();
}

void frmCounterBoxProperty::cmdFontChange_Click() {
    CVzDoc* doc = EditObj ? EditObj->Parent() : nullptr;
    if (!doc) return;
    // A negative result keeps the previous set; the label is refreshed either way.
    const int chosen = frmSelectBmpFontSet::showform(*doc, m_bmpFontNo, this);
    if (chosen >= 0) m_bmpFontNo = chosen;
    showFontNo();
}

void frmCounterBoxProperty::showFontNo() {
    QString text = QStringLiteral("ﾌｫﾝﾄ番号 ");
    // Shown counting from one, so set 0 reads "1"; with no set only the caption shows.
    if (m_bmpFontNo >= 0) text += QString::number(m_bmpFontNo + 1);
    m_fontNo->setText(text);
}

bool frmCounterBoxProperty::cmdOK_Click() {
    if (!EditObj) return false;
    if (!checkName()) return false;
    m_colum->Commit();
    m_float->Commit();
    m_pitch->Commit();
    // A refused memory reference returns before any field is written, leaving the box unchanged.
    if (!m_mem->Commit()) return false;
    const int font = checkedIndex(m_fonts, 0);
    // The bitmap font cannot be kept without a chosen set.
    if (font == kBitmapFont && m_bmpFontNo < 0) {
        message(QStringLiteral("ビットマップフォントが選択されていません"));
        return false;
    }
    CVzCounterBox& box = *EditObj;
    box.setCaption(withoutLineEnds(m_name->text()));
    // Bounds come from the counters' current limits, so the decimals stay at most the digits less
    // one.
    box.Colum = qBound(m_colum->Min(), m_colum->Count(), m_colum->Max());
    box.FloatColum = static_cast<short>(qBound(0, m_float->Count(), m_float->Max()));
    box.pitch = qBound(0, m_pitch->Count(), 10);
    box.size = checkedIndex(m_sizes, 0);
    box.Is0Saples = m_zero->isChecked() ? 1 : 0;
    box.signType = static_cast<short>(checkedIndex(m_signs, 0));
    box.IsWideFont = static_cast<short>(font);
    box.BmpFontNo = static_cast<short>(m_bmpFontNo);
    box.memIndex = static_cast<short>(m_mem->memIndex());
    box.IsRef = m_mem->isRef();
    box.RefIndex = static_cast<short>(m_mem->refIndex());
    box.RefOffset = static_cast<short>(m_mem->refOffset());
    // Pull the box left so that its right edge stays on the page.
    if (const CVzDoc* doc = box.Parent()) {
        // Example: on a page 320 wide, a box at 300 that is 40 wide overflows by 20 and moves to
        // 280; a box wider than the page stops at 0.
        const double overflow = box.left() + box.width() - doc->DocWidth();
        if (overflow > 0) box.setLeft(qMax(0.0, box.left() - overflow));
    }
    return true;
}
