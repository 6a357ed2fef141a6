#pragma once
#include <QDialog>

class CVzDoc;
class QLineEdit;
class QPushButton;

// The name of one graph memory, edited in place on OK. (The window keeps the caption of
// the counter memory dialog it was made from.)
class frmGrafMemory : public QDialog {
    Q_OBJECT
public:
    frmGrafMemory(CVzDoc& doc, int index, QWidget* parent = nullptr);

    // Edits graph memory index; true after OK.
    static bool OpenForm(CVzDoc& doc, int index, QWidget* parent = nullptr);

    // Stores the name, as OK does; false when it was refused.
    bool Store();

    QLineEdit* txtNo() const { return m_no; }
    QLineEdit* txtName() const { return m_name; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    CVzDoc& m_doc;
    int m_index;
    QLineEdit* m_no;
    QLineEdit* m_name;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
