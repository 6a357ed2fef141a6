#pragma once
#include <QDialog>

class CVzDoc;
class CVzLamp;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class ucLabelGroup;
class ucLampPalet;
class ucMemRefField;

// "ランプの設定": the name of a lamp, the counter memory it watches, the comparison and
// the value compared with, the shape picker, the labels of both looks and whether the
// canvas shows the lamp lit. OK checks the picture and the value, then writes back.
class frmLamp : public QDialog {
    Q_OBJECT
public:
    // The largest magnitude a counter memory can be compared with.
    static constexpr double MaxCompareValue = 999999998.0;

    explicit frmLamp(QWidget* parent = nullptr);

    // Fills the dialog from the lamp (done by showform); its document is lamp's Parent.
    void setEditObj(CVzLamp& lamp);
    CVzLamp* EditLamp() const { return m_lamp; }
    // Edits lamp (the caller's copy) modally; true after OK, when the fields are written back.
    bool showform(CVzLamp& lamp);

    QLineEdit* txtName() const { return m_name; }
    ucMemRefField* memField() const { return m_mem; }
    QComboBox* cmbCompare() const { return m_compare; }
    QLineEdit* txtValue() const { return m_value; }
    ucLampPalet* lampPalet() const { return m_shape; }
    ucLabelGroup* labelGroup() const { return m_labels; }
    QCheckBox* chkViewValue() const { return m_view; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text) const;
    // Refuses a name with a comma (message, the lamp's name back); false then.
    bool checkName();
    // A value that is not a number is replaced by the lamp's value.
    void checkValue();
    // Writes the fields into lamp; false when a label was refused.
    bool storeInto(CVzLamp& lamp, short value);
    void onOk();

    CVzLamp* m_lamp = nullptr;
    CVzDoc* m_doc = nullptr;
    QLineEdit* m_name;
    ucMemRefField* m_mem;
    QComboBox* m_compare;
    QLineEdit* m_value;
    ucLampPalet* m_shape;
    ucLabelGroup* m_labels;
    QCheckBox* m_view;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
