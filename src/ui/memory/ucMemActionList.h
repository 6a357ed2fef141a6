#pragma once
#include "memory/CVzMemActionList.h"

#include <QWidget>

class CVzDoc;
class QCheckBox;
class QListWidget;
class QPushButton;

// The memory actions of a page, a switch, a counter condition or an I/O action, edited in
// place: one row per action ("1  category; description", or the formula while
// "コマンドで表示" is ticked), buttons to add, edit, delete, move, clear, copy and paste.
// Limit caps the number of actions (0: no cap).
class ucMemActionList : public QWidget {
    Q_OBJECT
public:
    explicit ucMemActionList(QWidget* parent = nullptr);

    void setDoc(CVzDoc* doc) { m_doc = doc; }
    CVzDoc* doc() const { return m_doc; }
    // The list edited (not owned); nullptr shows nothing.
    void SetMemAction(CVzMemActionList* list);
    CVzMemActionList* GetMemActions() const { return m_list; }
    void setLimit(int limit) { m_limit = limit; }
    int Limit() const { return m_limit; }
    // The owning dialog's OK button: it takes the focus after an action was added or edited.
    void setOkButton(QPushButton* ok) { m_okButton = ok; }

    // Rebuilds the rows from the list (keeps the selected row where it can).
    void Refresh();
    // The selected row (0-based), or -1.
    int selectedRow() const;
    void selectRow(int row);
    // The text of row i as shown.
    QString rowText(int i) const;

    // The button actions (the buttons call these).
    void AddAction();
    void EditAction();
    void DeleteAction();
    void MoveUp();
    void MoveDown();
    void ClearActions();
    void CopyActions();
    void PasteActions();

    QListWidget* list() const { return m_rows; }
    QCheckBox* chkCommand() const { return m_command; }
    QPushButton* cmdAdd() const { return m_add; }
    QPushButton* cmdEdit() const { return m_edit; }
    QPushButton* cmdDelete() const { return m_delete; }
    QPushButton* cmdUp() const { return m_up; }
    QPushButton* cmdDown() const { return m_down; }
    QPushButton* cmdClear() const { return m_clear; }
    QPushButton* cmdCopy() const { return m_copy; }
    QPushButton* cmdPaste() const { return m_paste; }

Q_SIGNALS:
    // The list was changed by one of the buttons.
    void Changed();

private:
    bool isFull() const;
    void limitMessage() const;
    // Where a new action goes: before the selected row, or at the end.
    int insertPosition() const;
    void changed(int selectRow);
    void focusOk();

    CVzDoc* m_doc = nullptr;
    CVzMemActionList* m_list = nullptr;
    int m_limit = 0;
    QPushButton* m_okButton = nullptr;
    QListWidget* m_rows;
    QCheckBox* m_command;
    QPushButton* m_add;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_clear;
    QPushButton* m_copy;
    QPushButton* m_paste;
};
