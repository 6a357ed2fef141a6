/*
 * Adds a point-spacing counter to the shared graph dialog. Load fills the base fields and then the
 * spacing. UpdateLimits hands LimitTo the page width divided among the points. CheckValues refuses
 * a line wider than the page, and StoreValues writes the spacing back clamped to 1..MaxPitch.
 */
#include "ui/dialogs/frmChartGraf.h"

#include "ui/panels/ucNumberCounter.h"
#include "widgets/CVzChartGraf.h"

#include <algorithm>

frmChartGraf::frmChartGraf(QWidget* parent)
    : GrafDialogBase(parent, QStringLiteral("折れ線グラフの設定"), QStringLiteral("frmChartGraf")),
      m_pitch(new ucNumberCounter(this)) {
    m_pitch->setObjectName(QStringLiteral("txtPitch"));
    m_pitch->setMin(1);
    m_pitch->setMax(CVzGraf::MaxPitch);
    addRow(QStringLiteral("プロット間隔"), m_pitch);
    addLastRows();
}

void frmChartGraf::Load(CVzChartGraf& graph) {
    LoadGraf(graph);
    // A stored spacing outside 1..MaxPitch is clamped before it is shown. UpdateLimits runs
    // afterwards, so the point count set by LoadGraf is already in m_colum.
    m_pitch->setCount(std::clamp<int>(graph.columwidth, 1, CVzGraf::MaxPitch));
    UpdateLimits();
}

bool frmChartGraf::showform(CVzChartGraf& graph) {
    Load(graph);
    return runForm();
}

void frmChartGraf::UpdateLimits() {
    // std::max keeps a zero point count from dividing by zero. For example, a page 240 wide with
    // 12 points gives 20.
    LimitTo(m_pitch, pageWidth() / std::max(1, m_colum->Count()), CVzGraf::MaxPitch);
}

bool frmChartGraf::CheckValues() {
    // Commit runs first so the check below sees the counter's committed value.
    m_pitch->Commit();
    // The line spans the gaps between its points.
    if (m_pitch->Count() * (m_colum->Count() - 1) > pageWidth()) {
        message(QStringLiteral("表示される領域が大きくなりすぎます。要素の幅を少なくしてください"));
        return false;
    }
    return true;
}

void frmChartGraf::StoreValues(CVzGraf& graph) {
    graph.columwidth = static_cast<short>(std::clamp(m_pitch->Count(), 1, int(CVzGraf::MaxPitch)));
}
