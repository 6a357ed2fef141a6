/*
 * Builds the meter dialog on BoxDialogBase: a caption, a counter-memory reference, minimum and
 * maximum counters, four direction buttons and two colour swatches. Load copies a CVzMeter into
 * these widgets and remembers it in EditObj. The OK button is rewired to cmdOK_Click, which writes
 * the widgets back and lets the dialog close only when that succeeds. minChanged and maxChanged
 * keep each counter's limit one step past the other counter's value. Refusals from the text-field
 * guard are reported through the meter's document UI.
 */
#include "ui/dialogs/frmBarMeter.h"

#include "core/CVzDoc.h"
#include "memory/MemRef.h"
#include "ui/dialogs/TextFieldGuard.h"
#include "ui/memory/ucMemRefField.h"
#include "ui/panels/ColorSwatch.h"
#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzMeter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// The index is the Direction value stored in the meter, 0 to 3, and the order here fixes which
// button means which value.
const char* const kDirectionNames[4] = {"左→右", "右→左", "下→上", "上→下"};
// The maximum runs from 1 to kLimit and the minimum from -kLimit to kLimit - 1, so there is always
// room for a minimum below the maximum.
constexpr int kLimit = 999999999;

// The caption is kept to one line, so any CR or LF characters in the field are removed when it is
// written back.
QString withoutLineEnds(QString s) {
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace

frmBarMeter::frmBarMeter(QWidget* parent)
    : BoxDialogBase(parent, QStringLiteral("メーター設定")),
      m_name(new QLineEdit(this)),
      m_mem(new ucMemRefField(this)),
      m_min(new ucNumberCounter(this)),
      m_max(new ucNumberCounter(this)),
      m_back(new ColorSwatch(this)),
      m_bar(new ColorSwatch(this)) {
    setObjectName(QStringLiteral("frmBarMeter"));
    m_name->setObjectName(QStringLiteral("txtName"));
    m_mem->setObjectName(QStringLiteral("ucMem"));
    m_mem->setMemType(Vizmo_Define::MemCounter);
    m_mem->setFailMode(ucMemRefField::FailMode::Clear);
    m_min->setObjectName(QStringLiteral("txtMin"));
    m_min->setMin(-kLimit);
    // The top of the minimum's range is one below the maximum's top, so both counters can never
    // sit at the same value.
    m_min->setMax(kLimit - 1);
    m_min->setColumwidth(90);
    m_max->setObjectName(QStringLiteral("txtMax"));
    // The maximum is at least 1, whatever the minimum is.
    m_max->setMin(1);
    m_max->setMax(kLimit);
    m_max->setColumwidth(90);
    m_back->setObjectName(QStringLiteral("picBack"));
    m_bar->setObjectName(QStringLiteral("picBar"));
    for (ColorSwatch* s : {m_back, m_bar}) {
        s->setToolTip(QStringLiteral("ここをｸﾘｯｸするとﾊﾟﾚｯﾄ表示"));
        // The terminal paints both parts: a see-through part has no meaning.
        s->setAllowTransparent(false);
    }

    auto* directions = new QGroupBox(QStringLiteral("向き"), this);
    auto* row = new QHBoxLayout(directions);
    auto* exclusive = new QButtonGroup(directions);
    for (int i = 0; i < 4; ++i) {
        m_directions[i] = new QRadioButton(QString::fromUtf8(kDirectionNames[i]), directions);
        m_directions[i]->setObjectName(QStringLiteral("opDirection%1").arg(i));
        exclusive->addButton(m_directions[i], i);
        row->addWidget(m_directions[i]);
    }

    fields()->addWidget(new QLabel(QStringLiteral("ﾒｰﾀｰ名称"), this), 0, 0);
    fields()->addWidget(m_name, 0, 1, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("表示ﾒﾓﾘ"), this), 1, 0);
    fields()->addWidget(m_mem, 1, 1, 1, 3);
    fields()->addWidget(new QLabel(QStringLiteral("最小値"), this), 2, 0);
    fields()->addWidget(m_min, 2, 1, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("最大値"), this), 2, 2);
    fields()->addWidget(m_max, 2, 3, Qt::AlignLeft);
    fields()->addWidget(directions, 3, 0, 1, 4);
    fields()->addWidget(new QLabel(QStringLiteral("背景色"), this), 4, 0);
    fields()->addWidget(m_back, 4, 1, Qt::AlignLeft);
    fields()->addWidget(new QLabel(QStringLiteral("ﾊﾞｰ色"), this), 4, 2);
    fields()->addWidget(m_bar, 4, 3, Qt::AlignLeft);

    connect(m_min, &ucNumberCounter::CountChanged, this, &frmBarMeter::minChanged);
    connect(m_max, &ucNumberCounter::CountChanged, this, &frmBarMeter::maxChanged);
    // The plain accept is detached so that a failed write-back, such as a memory reference that
    // does not commit, keeps the dialog open.
    disconnect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(okButton(), &QPushButton::clicked, this, [this] {
        if (cmdOK_Click()) accept();
    });
    // Names and texts go to the project file: characters it cannot hold are refused.
    TextFieldGuard::WatchAll(this, [this](const QString& m) {
        // Refusals are shown only while the dialog is bound to a meter that has a parent document;
        // before Load they pass silently.
        if (EditObj && EditObj->Parent()) EditObj->Parent()->Ui().Message(m);
    });
}

void frmBarMeter::Load(CVzMeter& meter) {
    EditObj = &meter;
    m_name->setText(meter.Caption());
    m_mem->setDoc(meter.Parent());
    m_mem->setReference(Vizmo_Define::MemCounter, meter.memIndex, meter.IsRef, meter.RefIndex, meter.RefOffset);
    // Stored values are clamped before they are shown. MaxPos 0 with MinPos 5 becomes a maximum of
    // 1 and a minimum of 0.
    const int hi = qBound(1, int(meter.MaxPos), kLimit);
    const int lo = qBound(-kLimit, int(meter.MinPos), hi - 1);
    m_max->setCount(hi);
    m_min->setCount(lo);
    // Each counter's cross limit is recomputed from the loaded pair.
    minChanged();
    maxChanged();
    // A direction outside 0..3 checks the first button.
    m_directions[meter.Direction >= 0 && meter.Direction <= 3 ? meter.Direction : 0]->setChecked(true);
    m_back->setDoc(meter.Parent());
    m_bar->setDoc(meter.Parent());
    m_back->setColor(meter.BgColor.RGBColor());
    m_bar->setColor(meter.MeterColor.RGBColor());
}

bool frmBarMeter::showform(CVzMeter& meter) {
    Load(meter);
    return runModal();
}

void frmBarMeter::minChanged() {
    // Example: a minimum of 10 raises the maximum's floor to 11. A minimum of -5 leaves the floor
    // at 1, because the maximum never drops below 1.
    const int floor = qMax(1, m_min->Count() + 1);
    m_max->setMin(floor);
    if (m_max->Count() < floor) m_max->setCount(floor);
}

void frmBarMeter::maxChanged() {
    // Example: a maximum of 100 lets the minimum go up to 99, and a larger minimum is pulled down
    // to 99.
    const int ceiling = m_max->Count() - 1;
    m_min->setMax(ceiling);
    if (m_min->Count() > ceiling) m_min->setCount(ceiling);
}

bool frmBarMeter::cmdOK_Click() {
    if (!EditObj) return false;
    m_min->Commit();
    m_max->Commit();
    // Nothing has been written to the meter before this point, so a failed reference leaves it
    // unchanged.
    if (!m_mem->Commit()) return false;
    CVzMeter& m = *EditObj;
    m.setCaption(withoutLineEnds(m_name->text()));
    m.memIndex = static_cast<short>(m_mem->memIndex());
    m.IsRef = m_mem->isRef();
    m.RefIndex = static_cast<short>(m_mem->refIndex());
    m.RefOffset = static_cast<short>(m_mem->refOffset());
    m.MaxPos = qBound(1, m_max->Count(), kLimit);
    // The minimum is bounded again against the stored maximum, so MinPos < MaxPos holds even if
    // the counters disagree.
    m.MinPos = qBound(-kLimit, m_min->Count(), m.MaxPos - 1);
    for (int i = 0; i < 4; ++i)
        if (m_directions[i]->isChecked()) m.Direction = static_cast<short>(i);
    // A negative swatch value leaves the stored colour as it was.
    if (m_back->color() >= 0) m.BgColor.setRGBColor(m_back->color());
    if (m_bar->color() >= 0) m.MeterColor.setRGBColor(m_bar->color());
    return true;
}
