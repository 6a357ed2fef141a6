/*
 * Edits one trend graph: Load binds the dialog to the graph, copies the overflow flags of the
 * document's four buffer memories into m_overflowFlags and fills the fields. The buffer combo's
 * first entry is blank for "no buffer", and entries 1 to 4 stand for buffers 0 to 3. m_loading
 * keeps the buffer and overflow handlers from acting while the code itself sets the widgets. The
 * minimum and maximum counters keep each other's limits so that the minimum stays below the
 * maximum. OK commits the fields, writes them back and copies only the changed overflow flags into
 * the document, so a cancel drops every flag edit.
 */
#include "ui/dialogs/frmTrend.h"

#include "core/CVzDoc.h"
#include "memory/CVzBufferList.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzTrend.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The index order is the DrawType value stored in the graph.
const char* const kShapeNames[4] = {"輪郭", "棒", "ﾌﾟﾛｯﾄ点", "直線"};
// Index 1 is Direction 1; any other stored value shows as index 0.
const char* const kDirectionNames[2] = {"左→右", "上→下"};
// The minimum counter runs from 0 to 65534 and the maximum from 1 to 65535, so there is always
// room for a minimum strictly below the maximum.
constexpr int kLowest = 0, kHighest = 65535;

QString withoutLineEnds(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Returns the first checked index, or fallback when none is checked.
template <int N>
int checkedIndex(QRadioButton* const (&options)[N], int fallback) {
    for (int i = 0; i < N; ++i)
        if (options[i]->isChecked()) return i;
    return fallback;
}

// buttons must have room for count entries; they get object names prefix plus index (opShape0 to
// opShape3), and the QButtonGroup makes them exclusive within the row.
QGroupBox* optionRow(QWidget* parent, const QString& caption, const char* const* names, int count,
                     QRadioButton** buttons, const QString& prefix) {
    auto* group = new QGroupBox(caption, parent);
    auto* row = new QHBoxLayout(group);
    auto* exclusive = new QButtonGroup(group);
    for (int i = 0; i < count; ++i) {
        buttons[i] = new QRadioButton(QString::fromUtf8(names[i]), group);
        buttons[i]->setObjectName(prefix + QString::number(i));
        exclusive->addButton(buttons[i], i);
        row->addWidget(buttons[i]);
    }
    return group;
}

} // namespace

frmTrend::frmTrend(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("トレンドグラフの設定")),
      m_name(new QLineEdit(this)),
      m_buffer(new QComboBox(this)),
      m_overflow(new QCheckBox(QStringLiteral("ｵｰﾊﾞﾌﾛｰﾁｪｯｸしない"), this)),
      m_start(new ucMemRefField(this)),
      m_end(new ucMemRefField(this)),
      m_min(new ucNumberCounter(this)),
      m_max(new ucNumberCounter(this)) {
    setObjectName(QStringLiteral("frmTrend"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->installEventFilter(this);
    m_buffer->setObjectName(QStringLiteral("cmbBuffer"));
    // The blank entry at index 0 means no buffer; chosenBuffer subtracts 1, so it reads as -1.
    m_buffer->addItems({QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    m_overflow->setObjectName(QStringLiteral("chkOverFlow"));
    for (ucMemRefField* f : {m_start, m_end}) {
        f->setMemType(Vizmo_Define::MemCounter);
        f->setFailMode(ucMemRefField::FailMode::Clear);
    }
    m_start->setObjectName(QStringLiteral("ucStart"));
    m_end->setObjectName(QStringLiteral("ucEnd"));
    m_min->setObjectName(QStringLiteral("txtMin"));
    m_min->setMin(kLowest);
    m_min->setMax(kHighest - 1);
    m_max->setObjectName(QStringLiteral("txtMax"));
    m_max->setMin(kLowest + 1);
    m_max->setMax(kHighest);

    QGroupBox* shapes = optionRow(this, QStringLiteral("形状"), kShapeNames, 4, m_shapes, QStringLiteral("opShape"));
    QGroupBox* directions =
        optionRow(this, QStringLiteral("方向"), kDirectionNames, 2, m_directions, QStringLiteral("opDirection"));

    fields()->addWidget(new QLabel(QStringLiteral("グラフ名称"), this), 0, 0);
    fields()->addWidget(m_name, 0, 1, 1, 3);
    fields()->addWidget(shapes, 1, 0, 1, 4);
    fields()->addWidget(directions, 2, 0, 1, 4);
    fields()->addWidget(new QLabel(QStringLiteral("表示ﾊﾞｯﾌｧﾒﾓﾘ"), this), 3, 0);
    fields()->addWidget(m_buffer, 3, 1, Qt::AlignLeft);
    fields()->addWidget(m_overflow, 3, 2, 1, 2);
    fields()->addWidget(new QLabel(QStringLiteral("表示開始点指定ﾒﾓﾘ"), this), 4, 0);
    fields()->addWidget(m_start, 4, 1, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("表示終了点指定ﾒﾓﾘ"), this), 5, 0);
    fields()->addWidget(m_end, 5, 1, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("項目最小値"), this), 6, 0);
    fields()->addWidget(m_min, 6, 1, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("項目最大値"), this), 6, 2);
    fields()->addWidget(m_max, 6, 3, Qt::AlignLeft);

    // These signals also fire while Load sets the widgets, which is why the buffer and overflow
    // handlers check m_loading.
    connect(m_buffer, &QComboBox::currentIndexChanged, this, &frmTrend::bufferChosen);
    connect(m_overflow, &QCheckBox::toggled, this, &frmTrend::overflowToggled);
    connect(m_min, &ucNumberCounter::CountChanged, this, &frmTrend::minChanged);
    connect(m_max, &ucNumberCounter::CountChanged, this, &frmTrend::maxChanged);
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) {
        if (EditObj && EditObj->Parent()) EditObj->Parent()->Ui().Message(m);
    });
}

void frmTrend::Load(CVzTrend& trend) {
    EditObj = &trend;
    // Blocks bufferChosen until every field is set; it is called explicitly at the end.
    m_loading = true;
    if (const CVzDoc* doc = trend.Parent())
        for (int i = 0; i < 4; ++i) m_overflowFlags[i] = doc->vzBufferMEM.IsOverFlow(i);
    m_name->setText(trend.Caption());
    m_shapes[trend.DrawType >= 0 && trend.DrawType <= 3 ? trend.DrawType : 0]->setChecked(true);
    m_directions[trend.Direction == 1 ? 1 : 0]->setChecked(true);
    // A value of -1 or any other out-of-range value selects the blank entry.
    m_buffer->setCurrentIndex(trend.memIndexBF >= 0 && trend.memIndexBF <= 3 ? trend.memIndexBF + 1 : 0);
    m_start->setDoc(trend.Parent());
    m_start->setReference(Vizmo_Define::MemCounter, trend.memIndexST, trend.IsRefST, trend.RefIndexST,
                          trend.RefOffsetST);
    m_end->setDoc(trend.Parent());
    m_end->setReference(Vizmo_Define::MemCounter, trend.memIndexEN, trend.IsRefEN, trend.RefIndexEN, trend.RefOffsetEN);
    // For example, MinPos 100 and MaxPos 50 load as 100 and 101.
    const int lo = qBound(kLowest, int(trend.MinPos), kHighest - 1);
    const int hi = qBound(lo + 1, int(trend.MaxPos), kHighest);
    m_min->setCount(lo);
    m_max->setCount(hi);
    // Sets each counter's limits from the other's loaded value, whether or not setCount emitted
    // CountChanged.
    minChanged();
    maxChanged();
    m_loading = false;
    // Runs after m_loading is cleared, so the check box takes the flag of the loaded buffer.
    bufferChosen();
}

bool frmTrend::showform(CVzTrend& trend) {
    Load(trend);
    return runModal();
}

bool frmTrend::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_name && event->type() == QEvent::FocusOut) checkName();
    return BoxDialogBase::eventFilter(watched, event);
}

bool frmTrend::checkName() {
    if (!m_name->text().contains(QLatin1Char(','))) return true;
    if (EditObj && EditObj->Parent())
        EditObj->Parent()->Ui().Message(QStringLiteral("ｸﾞﾗﾌ名称にｶﾝﾏを含めることは出来ません"));
    m_name->setText(EditObj ? EditObj->Caption() : QString());
    return false;
}

int frmTrend::chosenBuffer() const { return m_buffer->currentIndex() - 1; }

void frmTrend::bufferChosen() {
    if (m_loading) return;
    const int buffer = chosenBuffer();
    const CVzDoc* doc = EditObj ? EditObj->Parent() : nullptr;
    m_loading = true;
    // No buffer or no document disables the box; with buffer -1 the condition stops before the
    // flag array is indexed.
    m_overflow->setEnabled(buffer >= 0 && doc);
    // m_loading is still set here, so the toggled signal from setChecked does not write back into
    // the flags.
    m_overflow->setChecked(buffer >= 0 && doc && m_overflowFlags[buffer] == 1);
    m_loading = false;
}

void frmTrend::overflowToggled(bool on) {
    if (m_loading) return;
    const int buffer = chosenBuffer();
    // With no buffer chosen, the toggle is not stored.
    if (buffer < 0 || buffer > 3) return;
    m_overflowFlags[buffer] = on ? 1 : 0;
}

void frmTrend::minChanged() {
    // For example, a minimum of 200 raises the maximum's floor to 201 and moves a maximum of 150
    // up to 201; the resulting call to maxChanged sets a ceiling of 200, so the minimum stays as
    // it is and the exchange stops.
    const int floor = qMax(kLowest + 1, m_min->Count() + 1);
    m_max->setMin(floor);
    if (m_max->Count() < floor) m_max->setCount(floor);
}

void frmTrend::maxChanged() {
    // For example, a maximum of 65535 gives a ceiling of 65534, and a maximum of 300 pulls a
    // minimum of 400 down to 299.
    const int ceiling = qMin(kHighest - 1, m_max->Count() - 1);
    m_min->setMax(ceiling);
    if (m_min->Count() > ceiling) m_min->setCount(ceiling);
}

bool frmTrend::cmdOK_Click() {
    if (!EditObj) return false;
    if (!checkName()) return false;
    m_min->Commit();
    m_max->Commit();
    // If either reference cannot be committed, the dialog stays open and nothing is written.
    if (!m_start->Commit() || !m_end->Commit()) return false;
    CVzTrend& t = *EditObj;
    t.setCaption(withoutLineEnds(m_name->text()));
    t.DrawType = static_cast<short>(checkedIndex(m_shapes, 0));
    t.Direction = static_cast<short>(checkedIndex(m_directions, 0));
    // The blank entry stores -1.
    t.memIndexBF = static_cast<short>(chosenBuffer());
    t.memIndexST = static_cast<short>(m_start->memIndex());
    t.IsRefST = m_start->isRef();
    t.RefIndexST = static_cast<short>(m_start->refIndex());
    t.RefOffsetST = static_cast<short>(m_start->refOffset());
    t.memIndexEN = static_cast<short>(m_end->memIndex());
    t.IsRefEN = m_end->isRef();
    t.RefIndexEN = static_cast<short>(m_end->refIndex());
    t.RefOffsetEN = static_cast<short>(m_end->refOffset());
    // The committed counts are clamped again, so the stored minimum stays below the stored
    // maximum.
    t.MinPos = qBound(kLowest, m_min->Count(), kHighest - 1);
    t.MaxPos = qBound(t.MinPos + 1, m_max->Count(), kHighest);
    // Only the flags that differ from the document are written, and MemChanged is called once when
    // any of them changed.
    if (CVzDoc* doc = t.Parent()) {
        bool changed = false;
        for (int i = 0; i < 4; ++i) {
            if (doc->vzBufferMEM.IsOverFlow(i) == m_overflowFlags[i]) continue;
            doc->vzBufferMEM.setIsOverFlow(i, m_overflowFlags[i]);
            changed = true;
        }
        if (changed) doc->MemChanged();
    }
    return true;
}
