/*
 * A two-tab switch property dialog. setEditObj binds a switch: it copies its values into the
 * widgets and its three memory-action lists into member copies, and the list editors work on those
 * copies, so nothing reaches the switch before OK. onOk commits the fields, checks the name, the
 * state memory and the bitmap frame. It then runs storeInto on a copy of the switch and, only if
 * that succeeds, on the switch itself before accepting. m_extended (models 2, 4 and 5) decides
 * whether the press and release lists or the single list are shown. done records the open tab in
 * the document.
 */
#include "ui/dialogs/frmSwicthProperty.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/DialogPlacement.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/dialogs/ucFramePalet.h"
#include "ui/dialogs/ucLabelGroup.h"
#include "ui/memory/ucMemActionList.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzSW.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A group box around one action list.
QGroupBox* actionGroup(QWidget* parent, const QString& caption, ucMemActionList* list) {
    // The list gets stretch 1 so it takes the group's free height.
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(list, 1);
    return group;
}

// The name as the switch keeps it: one line.
QString oneLine(QString text) {
    // Removes CR and LF, so a pasted multi-line name becomes one line.
    text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return text;
}

} // namespace

frmSwicthProperty::frmSwicthProperty(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_name(new QLineEdit(this)),
      m_tabs(new QTabWidget(this)), m_frame(new ucFramePalet), m_labels(new ucLabelGroup),
      m_momentary(new QRadioButton(QStringLiteral("モーメンタリ"))),
      m_alternate(new QRadioButton(QStringLiteral("オルタネート"))), m_altMem(new ucMemRefField),
      m_delay(new ucNumberCounter), m_lineWidth(new ucNumberCounter), m_buzzer(new QComboBox),
      m_repeat(new QCheckBox(QStringLiteral("オートリピート使用する"))),
      m_autoActions(new QCheckBox(QStringLiteral("自動作成されたﾒﾓﾘｱｸｼｮﾝを表示する"))), m_basicList(new ucMemActionList),
      m_pressList(new ucMemActionList), m_releaseList(new ucMemActionList),
      m_onPress(new QRadioButton(QStringLiteral("押したとき"))), m_onRelease(new QRadioButton(QStringLiteral("放したとき"))),
      m_macro(new QPushButton(QStringLiteral("マクロスクリプト"), this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
    setObjectName(QStringLiteral("frmSwicthProperty"));
    setWindowTitle(QStringLiteral("スイッチの設定"));
    setModal(true);
    m_name->setObjectName(QStringLiteral("txtName"));
    // Watched for focus-out, when the name is checked for commas.
    m_name->installEventFilter(this);
    m_tabs->setObjectName(QStringLiteral("tabSwitch"));
    m_frame->setObjectName(QStringLiteral("ucFramePalet"));
    m_labels->setObjectName(QStringLiteral("ucLabelGroup"));
    m_labels->setSecondLabelCaptions(QStringLiteral("押された時にﾗﾍﾞﾙ表示変える"), QStringLiteral("押下時    表示文字"),
                                     QStringLiteral("文字色(押下時)"));
    m_momentary->setObjectName(QStringLiteral("opMomentary"));
    m_alternate->setObjectName(QStringLiteral("opAlternate"));
    m_altMem->setObjectName(QStringLiteral("ucAlternateMem"));
    m_altMem->setMemType(Vizmo_Define::MemCounter);
    m_altMem->setFailMode(ucMemRefField::FailMode::Clear);
    // The state memory is a counter number: no indirect form.
    m_altMem->setIndirectAllowed(false);
    m_delay->setObjectName(QStringLiteral("txtDelay"));
    m_delay->setMin(0);
    m_delay->setMax(100);
    m_lineWidth->setObjectName(QStringLiteral("txtLineWidth"));
    m_lineWidth->setMin(0);
    m_lineWidth->setMax(10);
    m_buzzer->setObjectName(QStringLiteral("cmbBuzzer"));
    m_buzzer->addItems({QStringLiteral("鳴らす"), QStringLiteral("鳴らさない"),
                        QStringLiteral("押下時は鳴らすが､ｵｰﾄﾘﾋﾟｰﾄ動作中は鳴らさない"),
                        QStringLiteral("押下時とｵｰﾄﾘﾋﾟｰﾄ開始時は鳴らす")});
    m_repeat->setObjectName(QStringLiteral("chkRepeat"));
    m_autoActions->setObjectName(QStringLiteral("chkAutoActions"));
    m_basicList->setObjectName(QStringLiteral("ucActions"));
    m_basicList->setLimit(BasicLimit);
    m_pressList->setObjectName(QStringLiteral("ucPressActions"));
    m_pressList->setLimit(PressReleaseLimit);
    m_releaseList->setObjectName(QStringLiteral("ucReleaseActions"));
    m_releaseList->setLimit(PressReleaseLimit);
    for (ucMemActionList* list : {m_basicList, m_pressList, m_releaseList}) list->setOkButton(m_ok);
    m_onPress->setObjectName(QStringLiteral("opOnPress"));
    m_onRelease->setObjectName(QStringLiteral("opOnRelease"));
    m_macro->setObjectName(QStringLiteral("cmdMacro"));
    m_macro->setAutoDefault(false);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_ok->setDefault(true);

    // "外観の設定": frame and mode on the left, the labels on the right.
    auto* style = new QWidget(m_tabs);
    style->setObjectName(QStringLiteral("STYLE"));
    auto* frameGroup = new QGroupBox(QStringLiteral("スイッチフレーム"), style);
    (new QVBoxLayout(frameGroup))->addWidget(m_frame);
    auto* modeGroup = new QGroupBox(QStringLiteral("動作ﾓｰﾄﾞ"), style);
    // Parented to the dialog and exclusive, so exactly one of the two modes stays checked.
    auto* modeButtons = new QButtonGroup(this);
    modeButtons->addButton(m_momentary, 0);
    modeButtons->addButton(m_alternate, 1);
    auto* note = new QLabel(
        QStringLiteral("ｵﾙﾀﾈｰﾄｽｲｯﾁが押し込み状態時このﾒﾓﾘの値が1　開放状態時に0となります。"), modeGroup);
    note->setWordWrap(true);
    auto* modeLayout = new QGridLayout(modeGroup);
    modeLayout->addWidget(m_momentary, 0, 0);
    modeLayout->addWidget(m_alternate, 0, 1);
    modeLayout->addWidget(new QLabel(QStringLiteral("状態格納ﾒﾓﾘ"), modeGroup), 1, 0);
    modeLayout->addWidget(m_altMem, 1, 1);
    modeLayout->addWidget(note, 2, 0, 1, 2);
    auto* labelBox = new QGroupBox(QStringLiteral("ラベル"), style);
    (new QVBoxLayout(labelBox))->addWidget(m_labels);
    auto* left = new QVBoxLayout;
    left->addWidget(frameGroup, 1);
    left->addWidget(modeGroup);
    auto* styleLayout = new QHBoxLayout(style);
    styleLayout->addLayout(left, 1);
    styleLayout->addWidget(labelBox, 1);
    m_tabs->addTab(style, QStringLiteral("外観の設定"));

    // "ｱｸｼｮﾝの設定": the switch's behaviour above its action lists.
    auto* action = new QWidget(m_tabs);
    action->setObjectName(QStringLiteral("ACTION"));
    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel(QStringLiteral("ディレイ"), action), 0, 0);
    settings->addWidget(m_delay, 0, 1);
    settings->addWidget(new QLabel(QStringLiteral("(100ms) "), action), 0, 2);
    settings->addWidget(new QLabel(QStringLiteral("ｽｲｯﾁ感度"), action), 1, 0);
    settings->addWidget(m_lineWidth, 1, 1);
    settings->addWidget(new QLabel(QStringLiteral("(ｽｲｯﾁ外枠から実際の認識エリアまでの幅)"), action), 1, 2);
    settings->addWidget(new QLabel(QStringLiteral("ブザー音"), action), 2, 0);
    settings->addWidget(m_buzzer, 2, 1, 1, 2, Qt::AlignLeft);
    settings->addWidget(m_repeat, 3, 0, 1, 3);
    settings->setColumnStretch(2, 1);
    m_pressGroup = actionGroup(action, QStringLiteral("押された時のアクション"), m_pressList);
    m_releaseGroup = actionGroup(action, QStringLiteral("離された時のアクション"), m_releaseList);
    m_basicGroup = actionGroup(action, QStringLiteral("アクションの編集"), m_basicList);
    auto* timing = new QGroupBox(QStringLiteral("動作ﾀｲﾐﾝｸﾞ"), m_basicGroup);
    auto* timingButtons = new QButtonGroup(this);
    timingButtons->addButton(m_onPress, 0);
    timingButtons->addButton(m_onRelease, 1);
    auto* timingRow = new QHBoxLayout(timing);
    timingRow->addWidget(m_onPress);
    timingRow->addWidget(m_onRelease);
    timingRow->addStretch(1);
    // This cast depends on actionGroup having given the group a QVBoxLayout; the timing box goes
    // under the list.
    static_cast<QVBoxLayout*>(m_basicGroup->layout())->addWidget(timing);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_pressGroup, 1);
    lists->addWidget(m_releaseGroup, 1);
    lists->addWidget(m_basicGroup, 1);
    auto* actionLayout = new QVBoxLayout(action);
    actionLayout->addLayout(settings);
    actionLayout->addWidget(m_autoActions);
    actionLayout->addLayout(lists, 1);
    m_tabs->addTab(action, QStringLiteral("ｱｸｼｮﾝの設定"));

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("スイッチ名称"), this));
    nameRow->addWidget(m_name, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_macro);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    m_macro->setEnabled(false);  // the demonstration unit's switch macro has no editor
    // Hidden here; setEditObj shows it again for model 3.
    m_macro->setVisible(false);
    m_momentary->setChecked(true);
    m_onPress->setChecked(true);
    // Called directly because the toggled connections below do not exist yet, and they set the
    // first enabled and visible state.
    modeChanged();
    showActionViews();

    connect(m_momentary, &QRadioButton::toggled, this, &frmSwicthProperty::modeChanged);
    connect(m_autoActions, &QCheckBox::toggled, this, &frmSwicthProperty::showActionViews);
    connect(m_altMem, &ucMemRefField::ReferenceChanged, this, [this] {
        // Only a counter number can hold the state.
        if (m_altMem->isRef()) {
            message(QStringLiteral("入力に誤りがあります"));
            m_altMem->clearReference();
        }
    });
    connect(m_ok, &QPushButton::clicked, this, &frmSwicthProperty::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) { message(m); });
}

void frmSwicthProperty::setEditObj(CVzSW& sw) {
    m_sw = &sw;
    m_doc = sw.Parent();
    // Without a document, model 1 is assumed, which is not extended.
    const short model = m_doc ? m_doc->KSVTYPE : 1;
    m_extended = model == 2 || model == 4 || model == 5;

    m_name->setText(sw.Caption());
    m_frame->setDoc(m_doc);
    m_frame->Init(sw);
    m_labels->Init(sw);
    m_altMem->setDoc(m_doc);
    // A non-negative AlternateFlag is the counter number of an alternate switch; a negative one
    // means momentary.
    if (sw.AlternateFlag >= 0) {
        m_altMem->setReference(Vizmo_Define::MemCounter, sw.AlternateFlag);
        m_alternate->setChecked(true);
    } else {
        m_altMem->clearReference();
        m_momentary->setChecked(true);
    }
    // Called explicitly because checking an already-checked button emits no toggled signal.
    modeChanged();

    m_delay->setCount(sw.Delay);
    m_lineWidth->setCount(sw.LineWidth);
    // Any buzzer value outside 0–3 shows the first entry.
    m_buzzer->setCurrentIndex(sw.IsBuzzer >= 0 && sw.IsBuzzer <= 3 ? sw.IsBuzzer : 0);
    m_repeat->setChecked(sw.IsUseRepeat != 0);
    (sw.EventTriga == 1 ? m_onRelease : m_onPress)->setChecked(true);

    // Working copies; the list editors below are bound to these, not to the switch.
    m_memActions = sw.MemActions;
    m_pressMA = sw.PressMA;
    m_releaseMA = sw.ReleaseMA;
    const CVzMemoryLists* lists = m_doc ? &m_doc->MemLists : nullptr;
    // The memory-list pointer is null when there is no document.
    m_memActions.SetMemLists(lists);
    m_pressMA.SetMemLists(lists);
    m_releaseMA.SetMemLists(lists);
    m_basicList->setDoc(m_doc);
    m_basicList->SetMemAction(&m_memActions);
    m_pressList->setDoc(m_doc);
    m_pressList->SetMemAction(&m_pressMA);
    m_releaseList->setDoc(m_doc);
    m_releaseList->SetMemAction(&m_releaseMA);
    // Every binding starts with the box unchecked, so extended models open on the press and
    // release lists.
    m_autoActions->setChecked(false);
    showActionViews();

    m_macro->setVisible(model == 3);
    // Any stored tab other than 1 opens the first tab.
    m_tabs->setCurrentIndex(m_doc && m_doc->SwFormTab == 1 ? 1 : 0);
}

bool frmSwicthProperty::showform(CVzSW& sw) {
    setEditObj(sw);
    CentreOnScreen(*this);
    return exec() == QDialog::Accepted;
}

void frmSwicthProperty::done(int r) {
    // done runs for both OK and cancel, so the open tab is remembered either way.
    if (m_doc) m_doc->SwFormTab = static_cast<short>(m_tabs->currentIndex());
    QDialog::done(r);
}

void frmSwicthProperty::message(const QString& text) const {
    // Without a document, messages are dropped.
    if (m_doc) m_doc->Ui().Message(text);
}

bool frmSwicthProperty::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusOut) checkName();
    // The event is not consumed, so the focus change proceeds.
    return QDialog::eventFilter(watched, event);
}

bool frmSwicthProperty::checkName() {
    // On a comma the field reverts to the switch's caption, or to empty when no switch is bound.
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    message(QStringLiteral("スイッチ名称にｶﾝﾏを含めることは出来ません"));
    m_name->setText(m_sw ? m_sw->Caption() : QString());
    return false;
}

void frmSwicthProperty::showActionViews() {
    // The single list shows for non-extended models, or when the box is checked; the box itself is
    // visible only on extended models.
    const bool basic = !m_extended || m_autoActions->isChecked();
    m_autoActions->setVisible(m_extended);
    m_basicGroup->setVisible(basic);
    m_pressGroup->setVisible(!basic);
    m_releaseGroup->setVisible(!basic);
}

void frmSwicthProperty::modeChanged() { m_altMem->setEnabled(m_alternate->isChecked()); }

bool frmSwicthProperty::storeInto(CVzSW& sw) {
    sw.setCaption(oneLine(m_name->text()));
    // The clamps match the widgets' own ranges.
    sw.IsBuzzer = static_cast<short>(qBound(0, m_buzzer->currentIndex(), 3));
    sw.Delay = static_cast<short>(qBound(0, m_delay->Count(), 100));
    sw.IsUseRepeat = m_repeat->isChecked() ? 1 : 0;
    sw.EventTriga = m_onRelease->isChecked() ? 1 : 0;
    sw.LineWidth = static_cast<short>(qBound(0, m_lineWidth->Count(), 10));
    // The frame first: a picture decides the box that the labels are centred on.
    m_frame->Store(sw);
    // Alternate only when chosen with a direct counter set. E.g. alternate checked with an empty
    // field stores -1, which is momentary.
    const bool alternate = m_alternate->isChecked() && m_altMem->isSet() && !m_altMem->isRef();
    sw.AlternateFlag = alternate ? static_cast<short>(m_altMem->memIndex()) : short(-1);
    const CVzMemoryLists* lists = m_doc ? &m_doc->MemLists : nullptr;
    // Copies the working lists back and rebinds them to the document's memory lists.
    sw.MemActions = m_memActions;
    sw.PressMA = m_pressMA;
    sw.ReleaseMA = m_releaseMA;
    sw.MemActions.SetMemLists(lists);
    sw.PressMA.SetMemLists(lists);
    sw.ReleaseMA.SetMemLists(lists);
    // Labels are stored last, and their result is the return value; the fields above are already
    // written when it is false.
    return m_labels->Store(sw);
}

void frmSwicthProperty::onOk() {
    if (!m_sw) return;
    m_delay->Commit();
    m_lineWidth->Commit();
    m_frame->Commit();
    // A failed commit of the state memory keeps the dialog open.
    if (!m_altMem->Commit()) return;
    if (!checkName()) return;
    // A bitmap frame needs at least one of its off and on bitmaps.
    if (m_frame->FrameType == CVzSW::FrameBitmap && m_frame->OffBitmap == -1 && m_frame->OnBitmap == -1) {
        message(QStringLiteral("ビットマップを選択してください"));
        return;
    }
    // A refused label keeps the dialog open and the switch as it was: try on a copy first.
    std::unique_ptr<CVzObject> trial = m_sw->CopyObj();
    // Trial run on a copy, so a refused label leaves the real switch unchanged; if the copy is not
    // a CVzSW, the trial is skipped.
    if (auto* copy = dynamic_cast<CVzSW*>(trial.get()); copy && !storeInto(*copy)) return;
    // Writes into the switch only after the copy has passed.
    if (!storeInto(*m_sw)) return;
    accept();
}
