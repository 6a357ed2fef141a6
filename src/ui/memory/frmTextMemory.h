#pragma once
#include <QDialog>

class CVzDoc;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ucNumberCounter;

// "テキストメモリの設定": name, output, initial text and length of one text memory,
// edited in place on OK. The length is shown for the models that keep it (codes 2, 4, 5).
class frmTextMemory : public QDialog {
    Q_OBJECT
public:
    frmTextMemory(CVzDoc& doc, int index, QWidget* parent = nullptr);

    // Edits text memory index; true after OK.
    static bool OpenForm(CVzDoc& doc, int index, QWidget* parent = nullptr);

    // Stores the fields into the memory, as OK does; false when the name or the initial
    // text was refused (the dialog then stays open).
    bool Store();

    QLineEdit* txtNo() const { return m_no; }
    QLineEdit* txtName() const { return m_name; }
    QComboBox* cmbPort() const { return m_port; }
    QLineEdit* txtValue() const { return m_value; }
    ucNumberCounter* txtLength() const { return m_length; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    CVzDoc& m_doc;
    int m_index;
    QLineEdit* m_no;
    QLineEdit* m_name;
    QComboBox* m_port;
    QLineEdit* m_value;
    QLabel* m_lengthLabel;
    ucNumberCounter* m_length;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
