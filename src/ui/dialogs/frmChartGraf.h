#pragma once
#include "ui/dialogs/GrafDialogBase.h"

class CVzChartGraf;

// "折れ線グラフの設定": name, point count, the distance between points (at most the page
// width shared among the points), height at full value, colour and graph memory. OK
// refuses a line wider than the page; otherwise it writes back and keeps the graph on
// the page.
class frmChartGraf : public GrafDialogBase {
    Q_OBJECT
public:
    explicit frmChartGraf(QWidget* parent = nullptr);
    // Edits graph (the caller's copy); true after OK.
    bool showform(CVzChartGraf& graph);
    // Binds the dialog to graph and shows its values, as showform does before it runs.
    void Load(CVzChartGraf& graph);

    ucNumberCounter* txtPitch() const { return m_pitch; }

protected:
    bool CheckValues() override;
    void StoreValues(CVzGraf& graph) override;
    void UpdateLimits() override;

private:
    ucNumberCounter* m_pitch;
};
