#pragma once
#include <QDialog>

class CVzIfs;
class QPushButton;
class ucCounterHandler;

// "ｶｳﾝﾀﾊﾝﾄﾞﾗの設定": the list dialog of a counter handler. Its list edits the handler
// (the caller's copy) in place; a new condition goes after the selected line.
class frmIfs : public QDialog {
    Q_OBJECT
public:
    explicit frmIfs(QWidget* parent = nullptr);

    // Shows the list of obj (its document is obj's Parent); true after OK.
    bool showform(CVzIfs& obj);
    // Binds the list to obj (done by showform).
    void setEditObj(CVzIfs& obj);
    CVzIfs* EditObj() const { return m_obj; }

    ucCounterHandler* handlerList() const { return m_list; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    CVzIfs* m_obj = nullptr;
    ucCounterHandler* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
