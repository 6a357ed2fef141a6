/*
 * Settings dialog for the numeric, alphabet and kana keypads, which are built as CVzGroup objects.
 * SetObject binds either an existing group, whose settings ReadSettings loads, or a new skeleton
 * owned by the dialog and filled with Defaults. setKind shows only the controls that apply to the
 * kind. OK commits the memory field, rechecks the button sizes and rebuilds the group with
 * CVzKeypad::Build from settings(). CreateKeypad runs this whole flow for a new keypad and hands
 * the built group to the caller through TakeObject.
 */
#include "ui/dialogs/frmKeypad.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/dialogs/PickerParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The position of each name is the stored labelSize, 0 to 3.
const QStringList kSizeNames = {QStringLiteral("標準"), QStringLiteral("縦倍角"), QStringLiteral("4倍角"),
                                 QStringLiteral("9倍角")};
// The fifteen colour sets. Combo index i stands for set number i + 1, so the sets run 1..15.
const char* const kColorSets[15] = {"灰", "赤",   "緑",   "青",   "黄",     "水色", "紫",      "明赤",
                                    "明緑", "明青", "明黄", "明水色", "明紫", "茶",   "オレンジ"};

// Every kind other than Alphabet and Kana gets the numeric keypad's title.
QString titleOf(CVzKeypad::Kind kind) {
    switch (kind) {
    case CVzKeypad::Alphabet: return QStringLiteral("英字キーパッドの設定");
    case CVzKeypad::Kana: return QStringLiteral("ｶﾅキーパッドの設定 ");
    default: return QStringLiteral("テンキーの設定");
    }
}

// Each swatch offers only opaque colours and uses the document's palette.
ColorSwatch* swatch(QWidget* parent, CVzDoc* doc, const char* name) {
    auto* s = new ColorSwatch(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
    s->setAllowTransparent(false);
    s->setDoc(doc);
    s->setFixedSize(40, 20);
    return s;
}

QComboBox* colourSets(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // The names are UTF-8 literals, hence fromUtf8, while object names use fromLatin1.
    for (const char* n : kColorSets) c->addItem(QString::fromUtf8(n));
    return c;
}

// A button size: a whole number of dots, 1 or more.
bool sizeOf(const QString& text, int& value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // "0", "-3" and "abc" are refused; " 12 " gives 12 after trimming.
    if (!ok || v < 1) return false;
    value = v;
    return true;
}

} // namespace

frmKeypad::frmKeypad(CVzDoc* doc, CVzKeypad::Kind kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_doc(doc), m_kind(kind),
      m_mem(new ucMemRefField(this)), m_kindBox(new QGroupBox(this)),
      m_number(new QRadioButton(QStringLiteral("数値"), m_kindBox)),
      m_text(new QRadioButton(QStringLiteral("テキスト"), m_kindBox)),
      m_upper(new QCheckBox(QStringLiteral("大文字"), this)), m_kanaBox(new QGroupBox(this)),
      m_kana1(new QRadioButton(QStringLiteral("ｱ～ﾎ"), m_kanaBox)),
      m_kana2(new QRadioButton(QStringLiteral("ﾏ～ﾝ･記号"), m_kanaBox)), m_frame(new QSpinBox(this)),
      m_width(new QLineEdit(this)), m_height(new QLineEdit(this)), m_charSet(colourSets(this, "cmbCharColorSet")),
      m_opSet(colourSets(this, "cmbOpColorSet")), m_charText(swatch(this, doc, "picCharText")),
      m_charBack(swatch(this, doc, "picCharBack")), m_opText(swatch(this, doc, "picOpText")),
      m_opBack(swatch(this, doc, "picOpBack")), m_buzzer(new QCheckBox(QStringLiteral("ブザー鳴らさない"), this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmKeypad"));
    setModal(true);
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setDoc(doc);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);
    m_number->setObjectName(QStringLiteral("optNumber"));
    m_text->setObjectName(QStringLiteral("optText"));
    m_upper->setObjectName(QStringLiteral("chkUpper"));
    m_kana1->setObjectName(QStringLiteral("optKana1"));
    m_kana2->setObjectName(QStringLiteral("optKana2"));
    m_frame->setObjectName(QStringLiteral("spnFrameWidth"));
    // The button frame width ranges from 0 to 5 dots.
    m_frame->setRange(0, 5);
    m_width->setObjectName(QStringLiteral("txtWidth"));
    m_height->setObjectName(QStringLiteral("txtHeight"));
    // Losing focus makes eventFilter run checkSize on these two fields.
    m_width->installEventFilter(this);
    m_height->installEventFilter(this);
    m_buzzer->setObjectName(QStringLiteral("chkNoBuzzer"));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    auto* memRow = new QHBoxLayout;
    memRow->addWidget(new QLabel(QStringLiteral("書込ﾒﾓﾘ"), this));
    memRow->addWidget(m_mem, 1);
    auto* kindLayout = new QHBoxLayout(m_kindBox);
    kindLayout->addWidget(m_number);
    kindLayout->addWidget(m_text);
    auto* kanaLayout = new QHBoxLayout(m_kanaBox);
    kanaLayout->addWidget(m_kana1);
    kanaLayout->addWidget(m_kana2);

    auto* sizes = PickerParts::MakeRadioRow(this, QStringLiteral("文字サイズ"),
                                            kSizeNames, QStringLiteral("optSize"), m_sizes);

    auto* button = new QGridLayout;
    button->addWidget(new QLabel(QStringLiteral("ﾎﾞﾀﾝ枠線幅"), this), 0, 0);
    button->addWidget(m_frame, 0, 1);
    button->addWidget(new QLabel(QStringLiteral("ﾎﾞﾀﾝ幅"), this), 1, 0);
    button->addWidget(m_width, 1, 1);
    button->addWidget(new QLabel(QStringLiteral("ﾎﾞﾀﾝ高さ"), this), 2, 0);
    button->addWidget(m_height, 2, 1);

    auto keyColours = [this](const QString& title, QComboBox* set, ColorSwatch* text, ColorSwatch* back) {
        auto* box = new QGroupBox(title, this);
        auto* g = new QGridLayout(box);
        g->addWidget(new QLabel(QStringLiteral("ﾎﾞﾀﾝ枠色"), box), 0, 0);
        g->addWidget(set, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("文字色"), box), 1, 0);
        g->addWidget(text, 1, 1, Qt::AlignLeft);
        g->addWidget(new QLabel(QStringLiteral("背景色"), box), 2, 0);
        g->addWidget(back, 2, 1, Qt::AlignLeft);
        return box;
    };
    auto* colours = new QHBoxLayout;
    colours->addWidget(keyColours(QStringLiteral("文字キー"), m_charSet, m_charText, m_charBack));
    colours->addWidget(keyColours(QStringLiteral("操作キー"), m_opSet, m_opText, m_opBack));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(memRow);
    layout->addWidget(m_kindBox);
    layout->addWidget(m_upper);
    layout->addWidget(m_kanaBox);
    layout->addWidget(sizes);
    layout->addLayout(button);
    layout->addLayout(colours);
    layout->addWidget(m_buzzer);
    layout->addLayout(buttons);

    // clicked rather than toggled, so only the user's clicks ask about the memory type, and not
    // setChecked calls; 1 is a number memory, 2 a text memory.
    connect(m_number, &QRadioButton::clicked, this, [this] { memoryKindClicked(1); });
    connect(m_text, &QRadioButton::clicked, this, [this] { memoryKindClicked(2); });
    connect(m_ok, &QPushButton::clicked, this, &frmKeypad::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The constructor already shows defaults for the kind, so the widgets hold valid values before
    // SetObject.
    setKind(kind);
    showSettings(CVzKeypad::Defaults(kind, doc));
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { if (m_doc) m_doc->Ui().Message(m); });
}

frmKeypad::~frmKeypad() = default;

void frmKeypad::setKind(CVzKeypad::Kind kind) {
    m_kind = kind;
    setWindowTitle(titleOf(kind));
    // Number or text memory is a choice only for the numeric keypad, upper case only for alphabet
    // and the two kana ranges only for kana.
    m_kindBox->setVisible(kind == CVzKeypad::Numeric);
    m_upper->setVisible(kind == CVzKeypad::Alphabet);
    m_kanaBox->setVisible(kind == CVzKeypad::Kana);
}

void frmKeypad::showSettings(const CVzKeypad::Settings& s) {
    // Only numeric keypads choose the memory type; the others always write to a text memory (2).
    m_memType = s.kind == CVzKeypad::Numeric ? s.memType : 2;
    m_mem->setMemType(m_memType);
    m_mem->setReference(m_memType, s.destIndex, s.isRef, s.refIndex, s.refOffset);
    (m_memType == 2 ? m_text : m_number)->setChecked(true);
    m_upper->setChecked(s.upperCase);
    (s.secondMode ? m_kana2 : m_kana1)->setChecked(true);
    // An out-of-range size is clamped: 7 selects the last choice, -1 the first.
    m_sizes[qBound<int>(0, s.labelSize, 3)]->setChecked(true);
    m_frame->setValue(s.frameWidth);
    // Seeds the last valid sizes that checkSize falls back on.
    m_lastWidth = s.buttonWidth;
    m_lastHeight = s.buttonHeight;
    m_width->setText(QString::number(s.buttonWidth));
    m_height->setText(QString::number(s.buttonHeight));
    // Set numbers are clamped to 1..15 and shifted to a combo index; for example, 0 shows as set 1
    // and 20 as set 15.
    m_charSet->setCurrentIndex(qBound(1, s.charColorSet, 15) - 1);
    m_opSet->setCurrentIndex(qBound(1, s.opColorSet, 15) - 1);
    m_charText->setColor(s.charText);
    m_charBack->setColor(s.charBack);
    m_opText->setColor(s.opText);
    m_opBack->setColor(s.opBack);
    m_buzzer->setChecked(s.noBuzzer);
}

CVzGroup* frmKeypad::SetObject(CVzGroup* group) {
    if (!group) {
        // The dialog owns the new skeleton until TakeObject; m_group points into it.
        m_owned = CVzKeypad::MakeSkeleton(m_kind, m_doc);
        m_group = m_owned.get();
        setKind(m_kind);
        showSettings(CVzKeypad::Defaults(m_kind, m_doc));
        return m_group;
    }
    // Binding an existing group drops any skeleton the dialog owned; the caller keeps ownership of
    // the group.
    m_owned.reset();
    m_group = group;
    CVzKeypad::Kind kind = m_kind;
    // KindOf starts from the dialog's kind and may replace it with the kind named by the group's
    // ExType.
    CVzKeypad::KindOf(group->ExType, kind);
    setKind(kind);
    showSettings(CVzKeypad::ReadSettings(*group));
    return m_group;
}

// Hands over the skeleton, or null when an existing group is bound. m_group still points at the
// object afterwards.
std::unique_ptr<CVzGroup> frmKeypad::TakeObject() { return std::move(m_owned); }

bool frmKeypad::showform() {
    // Showing the dialog without binding a group first creates a skeleton.
    if (!m_group) SetObject(nullptr);
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted;
}

std::unique_ptr<CVzGroup> frmKeypad::CreateKeypad(QWidget* parent, CVzDoc& doc, const QString& exType) {
    CVzKeypad::Kind kind = CVzKeypad::Numeric;
    // An ExType that names no keypad kind gives null without showing the dialog.
    if (!CVzKeypad::KindOf(exType, kind)) return nullptr;
    frmKeypad dlg(&doc, kind, parent);
    dlg.SetObject(nullptr);
    if (!dlg.showform()) return nullptr;
    // After cancel, the skeleton is destroyed together with the dialog.
    return dlg.TakeObject();
}

CVzKeypad::Settings frmKeypad::settings() const {
    // Starting from Defaults keeps default values in every setting that the dialog does not show.
    CVzKeypad::Settings s = CVzKeypad::Defaults(m_kind, m_doc);
    s.memType = m_memType;
    s.destIndex = static_cast<short>(m_mem->memIndex());
    s.isRef = m_mem->isRef();
    s.refIndex = static_cast<short>(m_mem->refIndex());
    s.refOffset = static_cast<short>(m_mem->refOffset());
    s.upperCase = m_upper->isChecked();
    s.secondMode = m_kana2->isChecked();
    // The size radios are checked in order and the last checked one wins; with none checked, the
    // default size stays.
    for (short i = 0; i < 4; ++i)
        if (m_sizes[i]->isChecked()) s.labelSize = i;
    s.frameWidth = static_cast<short>(m_frame->value());
    // The stored sizes are the last valid ones, not the raw field text.
    s.buttonWidth = m_lastWidth;
    s.buttonHeight = m_lastHeight;
    s.charColorSet = m_charSet->currentIndex() + 1;
    s.opColorSet = m_opSet->currentIndex() + 1;
    s.charText = m_charText->color();
    s.charBack = m_charBack->color();
    s.opText = m_opText->color();
    s.opBack = m_opBack->color();
    s.noBuzzer = m_buzzer->isChecked();
    return s;
}

void frmKeypad::memoryKindClicked(short memType) {
    if (memType == m_memType) return;
    // A switch of memory type clears the reference, so confirmation is asked only when a memory is
    // set. With no document, the answer counts as No.
    if (m_mem->isSet()) {
        const bool yes = m_doc && m_doc->Ui().Question(QStringLiteral("設定したﾒﾓﾘ情報が失われます。よろしいですか？")) ==
                                      CVzUi::Answer::Yes;
        // The radio the user just clicked is reset to the current type.
        if (!yes) {
            (m_memType == 2 ? m_text : m_number)->setChecked(true);
            return;
        }
    }
    m_memType = memType;
    m_mem->setMemType(memType);
    m_mem->clearReference();
}

bool frmKeypad::eventFilter(QObject* watched, QEvent* event) {
    // Only focus-out is acted on, and the event is still passed on to the field.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_width) checkSize(m_width, m_lastWidth);
        if (watched == m_height) checkSize(m_height, m_lastHeight);
    }
    return QDialog::eventFilter(watched, event);
}

void frmKeypad::checkSize(QLineEdit* field, int& last) {
    int v = 0;
    // Invalid text is replaced by the last valid size; for example, with 40 stored, typing "0" and
    // leaving shows 40 again.
    if (sizeOf(field->text(), v)) last = v;
    field->setText(QString::number(last));
}

void frmKeypad::onOk() {
    // With no group bound, OK is ignored.
    if (!m_group) return;
    if (!m_mem->Commit()) return;
    // Enter triggers the default OK button while a size field keeps focus, so no focus-out check
    // has run; the sizes are checked here as well.
    checkSize(m_width, m_lastWidth);
    checkSize(m_height, m_lastHeight);
    // Build rebuilds the bound group from the collected settings before the dialog closes.
    CVzKeypad::Build(*m_group, settings());
    accept();
}
