#pragma once
#include <QWidget>

class CVzDoc;
class CVzIoActionList;
class QListWidget;
class QPushButton;

// The I/O actions of a page or the project's common ones, edited in place: one 20-pixel
// row per action with its state text, "追加", "編集" (or a double click) and "削除".
class ucIoList : public QWidget {
    Q_OBJECT
public:
    static constexpr int RowHeight = 20;

    explicit ucIoList(QWidget* parent = nullptr);

    void setDoc(CVzDoc* doc) { m_doc = doc; }
    CVzDoc* doc() const { return m_doc; }
    // The list edited (not owned); nullptr shows nothing.
    void setIoActionList(CVzIoActionList* list);
    CVzIoActionList* IoActionList() const { return m_list; }

    // Rebuilds the rows from the list.
    void Refresh();
    int selectedRow() const;
    void selectRow(int row);

    // The button actions: each opens the I/O setting dialog ("追加", "編集") or removes
    // the selected action ("削除").
    void AddAction();
    void EditAction();
    void DeleteAction();

    QListWidget* list() const { return m_rows; }
    QPushButton* cmdAdd() const { return m_add; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdDelete() const { return m_delete; }

Q_SIGNALS:
    // The list was changed by one of the buttons.
    void Changed();

private:
    CVzDoc* m_doc = nullptr;
    CVzIoActionList* m_list = nullptr;
    QListWidget* m_rows;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
};
