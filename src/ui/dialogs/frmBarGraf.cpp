/*
 * Extends GrafDialogBase with bar-width and gap counters for a CVzBarGraf. The graph stores the
 * bar width and columwidth, the pitch from one bar to the next. The dialog shows the gap as
 * columwidth minus BarWidth and rebuilds columwidth as width plus gap when storing. Whenever
 * either counter changes, UpdateLimits narrows both limits from the page width divided among the
 * elements. CheckValues repeats the fit test over the whole graph.
 */
#include "ui/dialogs/frmBarGraf.h"

#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzBarGraf.h"

#include <algorithm>

namespace {
const QString kTooWide = QStringLiteral("表示される領域が大きくなりすぎます。要素の幅を少なくしてください");
const QString kPitchBelowBar = QStringLiteral("ｸﾞﾗﾌの幅が、大きすぎます。要素幅より小さく設定してください");
} // namespace

frmBarGraf::frmBarGraf(QWidget* parent)
    : GrafDialogBase(parent, QStringLiteral("棒グラフの設定"), QStringLiteral("frmBarGraf")),
      m_barWidth(new ucNumberCounter(this)), m_gap(new ucNumberCounter(this)) {
    m_barWidth->setObjectName(QStringLiteral("txtBarWidth"));
    m_barWidth->setMin(1);
    m_barWidth->setMax(CVzGraf::MaxBarWidth);
    m_gap->setObjectName(QStringLiteral("txtGap"));
    m_gap->setMin(0);
    m_gap->setMax(CVzGraf::MaxGap);
    addRow(QStringLiteral("棒の幅"), m_barWidth);
    addRow(QStringLiteral("棒の間隔"), m_gap);
    addLastRows();
    connect(m_barWidth, &ucNumberCounter::CountChanged, this, [this] { UpdateLimits(); });
    connect(m_gap, &ucNumberCounter::CountChanged, this, [this] { UpdateLimits(); });
}

void frmBarGraf::Load(CVzBarGraf& graph) {
    LoadGraf(graph);
    m_barWidth->setCount(std::clamp<int>(graph.BarWidth, 1, CVzGraf::MaxBarWidth));
    // The gap is derived from the stored pitch: BarWidth 10 with columwidth 14 shows a gap of 4. A
    // pitch below the bar width shows a gap of 0.
    m_gap->setCount(std::clamp<int>(graph.columwidth - graph.BarWidth, 0, CVzGraf::MaxGap));
    // The limits depend on the loaded width, gap and element count, so they are recomputed after
    // loading.
    UpdateLimits();
}

bool frmBarGraf::showform(CVzBarGraf& graph) {
    Load(graph);
    return runForm();
}

void frmBarGraf::UpdateLimits() {
    // Each element's share of the page bounds the bar width plus the gap.
    const int share = pageWidth() / std::max(1, m_colum->Count());
    LimitTo(m_barWidth, share - m_gap->Count(), CVzGraf::MaxBarWidth);
    LimitTo(m_gap, share - m_barWidth->Count(), CVzGraf::MaxGap);
}

bool frmBarGraf::CheckValues() {
    m_barWidth->Commit();
    m_gap->Commit();
    const int bar = m_barWidth->Count();
    const int pitch = bar + m_gap->Count();
    if (pitch < bar) {
        message(kPitchBelowBar);
        return false;
    }
    // Example: 10 elements at a pitch of 45 need 450, which is more than a page of 400, so the
    // values are refused.
    if (m_colum->Count() * pitch > pageWidth()) {
        message(kTooWide);
        return false;
    }
    return true;
}

void frmBarGraf::StoreValues(CVzGraf& graph) {
    graph.BarWidth = static_cast<short>(std::clamp(m_barWidth->Count(), 1, int(CVzGraf::MaxBarWidth)));
    // The pitch is built from the already clamped BarWidth, so columwidth is at least BarWidth.
    graph.columwidth = static_cast<short>(graph.BarWidth + std::clamp(m_gap->Count(), 0, int(CVzGraf::MaxGap)));
}
