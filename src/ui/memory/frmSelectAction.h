#pragma once
#include <QDialog>

#include <memory>
#include <vector>

class CVzDoc;
class CVzMemAction;
class frmActionBase;
class QListWidget;
class QPushButton;

// "アクションの設定：アクションタイプの選択": the kind of a new memory action, then the
// dialog of that kind.
class frmSelectAction : public QDialog {
    Q_OBJECT
public:
    // The kinds of action, each with its own dialog.
    enum ActionKind { KindCounter, KindText, KindPage, KindCom, KindIo, KindBuffer };

    explicit frmSelectAction(CVzDoc& doc, QWidget* parent = nullptr);

    // A new action built by the user, or none when cancelled.
    static std::unique_ptr<CVzMemAction> NewAction(CVzDoc& doc, int mode = 0, QWidget* parent = nullptr);
    // An edited copy of the action, or none when cancelled (the action itself is not
    // changed).
    static std::unique_ptr<CVzMemAction> EditAction(CVzDoc& doc, const CVzMemAction& action, int mode = 0,
                                                    QWidget* parent = nullptr);

    // The kinds a model code offers, in list order.
    static std::vector<ActionKind> KindsFor(int ksvType);
    // The kind whose dialog edits the action (by DestType and memType), -1 for none.
    static int KindOf(const CVzMemAction& action);
    // A new dialog of the kind.
    static std::unique_ptr<frmActionBase> CreateDialog(ActionKind kind, CVzDoc& doc, QWidget* parent = nullptr);

    // The kind chosen in the list, -1 while none is.
    int ChosenKind() const;
    // Selects the row of the kind when the list offers it.
    void SelectKind(int kind);

    QListWidget* lstActionType() const { return m_list; }
    QPushButton* cmdNext() const { return m_next; }
    QPushButton* cmdCancel() const { return m_cancel; }

private:
    // Shows the choice until "次へ" (true) or "キャンセル" (false).
    bool runModal();
    static std::unique_ptr<CVzMemAction> run(CVzDoc& doc, const CVzMemAction* edited, int mode, QWidget* parent);

    CVzDoc& m_doc;
    std::vector<ActionKind> m_kinds;
    QListWidget* m_list;
    QPushButton* m_next;
    QPushButton* m_cancel;
};
