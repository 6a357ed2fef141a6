#pragma once
#include "export/ProjectCheck.h"

#include <QWidget>

#include <vector>

class CVzDoc;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// "検証": the findings of the project check, errors first. A double-click shows the
// finding's page and selects its object. While the window is shown the list follows the
// project: a change starts a short timer, and the check runs again when it ends (so a
// run of edits costs one check).
class frmCheck : public QWidget {
    Q_OBJECT
public:
    explicit frmCheck(QWidget* mainWindow);

    void SetDoc(CVzDoc* doc);
    // Runs the check now and fills the list.
    void Refresh();
    // True while a change waits for the timer.
    bool RefreshPending() const;
    const std::vector<CheckFinding>& Findings() const { return m_findings; }

    QLabel* lblSummary = nullptr;
    QTreeWidget* lstFindings = nullptr;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdClose = nullptr;

Q_SIGNALS:
    // A double-click went to a finding: the page must be drawn again.
    void RedrawRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void changed();
    void onActivated(QTreeWidgetItem* item);

    CVzDoc* m_doc = nullptr;
    QTimer* m_timer = nullptr;
    bool m_stale = true;
    bool m_placed = false;  // the first showing has put the window in its place
    std::vector<CheckFinding> m_findings;
};
