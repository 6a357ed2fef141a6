#pragma once
#include "memory/CVzMemActionList.h"

#include <QDialog>

class CVzDoc;
class CVzIf;
class QComboBox;
class QLineEdit;
class QPushButton;
class ucMemActionList;
class ucMemRefField;

// "カウンタイベントハンドラ": one condition of a counter handler: the counter memory
// compared, the comparison, the constant and the memory actions (at most 10) run when it
// is the first condition that holds. OK writes everything back to the condition.
class frmIf : public QDialog {
    Q_OBJECT
public:
    static constexpr int ActionLimit = 10;

    explicit frmIf(QWidget* parent = nullptr);

    // Fills the dialog from the condition (done by showform); its document is the
    // condition's Parent.
    void setEditObj(CVzIf& obj);
    CVzIf* EditObj() const { return m_obj; }
    // Shows the dialog modally; true after OK.
    bool showform(CVzIf& obj);

    ucMemRefField* memField() const { return m_mem; }
    QComboBox* cmbCompare() const { return m_compare; }
    QLineEdit* txtValue() const { return m_value; }
    ucMemActionList* actionList() const { return m_actions; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void message(const QString& text) const;
    // Checks the fields and writes them to the condition; false (after a message) when
    // the value is refused.
    bool store();

    CVzIf* m_obj = nullptr;
    CVzDoc* m_doc = nullptr;
    CVzMemActionList m_trueMA;  // working copy of the condition's actions
    ucMemRefField* m_mem;
    QComboBox* m_compare;
    QLineEdit* m_value;
    ucMemActionList* m_actions;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
