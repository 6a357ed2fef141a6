#pragma once
#include <QWidget>

class CVzDoc;
class CVzIfs;
class QListWidget;
class QPushButton;

// The conditions of a page's counter handler, edited in place: one row per condition
// ("     IF MS005 = 10 Then ･････", then "Else IF ..."), "追加", "編集" (or a double
// click) and "削除". A new condition goes before the selected one (or after it, when the
// list dialog asks for that), or at the end.
class ucCounterHandler : public QWidget {
    Q_OBJECT
public:
    explicit ucCounterHandler(QWidget* parent = nullptr);

    void setDoc(CVzDoc* doc) { m_doc = doc; }
    CVzDoc* doc() const { return m_doc; }
    // The list edited (not owned); nullptr shows nothing.
    void setEditObj(CVzIfs* ifs);
    CVzIfs* EditObj() const { return m_ifs; }
    // False (default): "追加" inserts before the selected condition; true: after it.
    void setInsertAfter(bool after) { m_insertAfter = after; }
    bool insertAfter() const { return m_insertAfter; }

    void Refresh();
    int selectedRow() const;
    void selectRow(int row);

    // The button actions: "追加" and "編集" open the condition dialog.
    void AddCondition();
    void EditCondition();
    void DeleteCondition();

    QListWidget* list() const { return m_rows; }
    QPushButton* cmdAdd() const { return m_add; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdDelete() const { return m_delete; }

Q_SIGNALS:
    // The list was changed by one of the buttons.
    void Changed();

private:
    CVzDoc* m_doc = nullptr;
    CVzIfs* m_ifs = nullptr;
    bool m_insertAfter = false;
    QListWidget* m_rows;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
};
