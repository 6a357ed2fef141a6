#pragma once
#include "ui/dialogs/GrafDialogBase.h"

class CVzBarGraf;

// "棒グラフの設定": name, element count, bar width and the gap between bars (their
// limits shrink so that the elements fit the page width), height at full value, colour
// and graph memory. OK refuses a pitch below the bar width and a graph wider than the
// page; otherwise it writes back (pitch = width + gap) and keeps the graph on the page.
class frmBarGraf : public GrafDialogBase {
    Q_OBJECT
public:
    explicit frmBarGraf(QWidget* parent = nullptr);
    // Edits graph (the caller's copy); true after OK.
    bool showform(CVzBarGraf& graph);
    // Binds the dialog to graph and shows its values, as showform does before it runs.
    void Load(CVzBarGraf& graph);

    ucNumberCounter* txtBarWidth() const { return m_barWidth; }
    ucNumberCounter* txtGap() const { return m_gap; }

protected:
    bool CheckValues() override;
    void StoreValues(CVzGraf& graph) override;
    void UpdateLimits() override;

private:
    ucNumberCounter* m_barWidth;
    ucNumberCounter* m_gap;
};
