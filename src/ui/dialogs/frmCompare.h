#pragma once
#include "export/ProjectDiff.h"

#include <QDialog>

#include <functional>
#include <memory>

class CVzDoc;
class QLabel;
class QListWidget;

// ファイル > 比較: the differences between another version of the project (A, read from
// a file) and the project being edited (B), one line each. Choosing a line shows its
// page: the window draws the page with the changes outlined (A's removed objects red,
// B's added or changed ones green), and ShowPage lets the editor turn to the page with
// the changed objects selected on its canvas.
class frmCompare : public QDialog {
    Q_OBJECT
public:
    frmCompare(std::unique_ptr<CVzDoc> other, const QString& otherName, CVzDoc& edited, QWidget* parent = nullptr);
    ~frmCompare() override;

    // (page, places of B's changed objects on that page)
    std::function<void(int, const QList<int>&)> ShowPage;

    QListWidget* List() const { return m_list; }
    // The page drawn for the chosen line (null before a choice).
    QImage Preview() const { return m_preview; }
    const ProjectDiff::Result& Result() const { return m_result; }

private:
    void choose(int row);

    std::unique_ptr<CVzDoc> m_other;
    CVzDoc& m_edited;
    ProjectDiff::Result m_result;
    QListWidget* m_list;
    QLabel* m_picture;
    QImage m_preview;
};
