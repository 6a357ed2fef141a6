#pragma once
#include <QDialog>

class CVzDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "カウンターメモリの設定": name, output, value range, initial value and counting mode of
// one counter memory, edited in place on OK. The value range is -999999999..999999999
// for the models with extended counters (codes 2, 4, 5) and 0..65535 otherwise. A
// LON-shared memory (Status 1) is shown locked unless the dialog is opened in LON mode.
class frmCounterMemory : public QDialog {
    Q_OBJECT
public:
    frmCounterMemory(CVzDoc& doc, int index, bool lon, QWidget* parent = nullptr);

    // Edits counter memory index; true after OK.
    static bool OpenForm(CVzDoc& doc, int index, bool lon = false, QWidget* parent = nullptr);

    // Stores the fields into the memory, as OK does; false when the name was refused
    // (the dialog then stays open).
    bool Store();

    // The bounds of the value range for the document's model.
    qint32 RangeMin() const { return m_min; }
    qint32 RangeMax() const { return m_max; }
    bool IsLocked() const { return m_locked; }

    QLineEdit* txtNo() const { return m_no; }
    QLineEdit* txtName() const { return m_name; }
    QComboBox* cmbPort() const { return m_port; }
    QLineEdit* txtLower() const { return m_lower; }
    QLineEdit* txtUpper() const { return m_upper; }
    QLineEdit* txtValue() const { return m_value; }
    QComboBox* cmbOption() const { return m_option; }
    QLabel* lblLock() const { return m_lock; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    void leaveName();
    void leaveLower();
    void leaveUpper();
    void leaveValue();

    CVzDoc& m_doc;
    int m_index;
    qint32 m_min;
    qint32 m_max;
    bool m_locked;
    QLineEdit* m_no;
    QLineEdit* m_name;
    QComboBox* m_port;
    QLineEdit* m_lower;
    QLineEdit* m_upper;
    QLineEdit* m_value;
    QComboBox* m_option;
    QLabel* m_lock;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
