#pragma once
#include <QDialog>

class CVzDoc;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "メモリの置換": every use of a memory, or of a run of memories (MS010-MS019), moves to
// another memory or to the run of the same length starting there, across the project or
// on the page shown. The dialog says how many uses will change before "置換" does it;
// the change is one undo step.
class frmRebind : public QDialog {
    Q_OBJECT
public:
    explicit frmRebind(CVzDoc& doc, QWidget* parent = nullptr);

    // Opens the dialog modally, starting on `from` (may be empty). True when uses changed.
    static bool OpenForm(CVzDoc& doc, const QString& from, QWidget* parent = nullptr);

    QLineEdit* txtFrom = nullptr;
    QLineEdit* txtTo = nullptr;
    QRadioButton* opProject = nullptr;
    QRadioButton* opPage = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The uses that "置換" would change now, or -1 when the entry is refused.
    int PendingCount() const { return m_count; }

private:
    void update();
    void replace();
    int page() const;

    CVzDoc& m_doc;
    int m_count = -1;
};
