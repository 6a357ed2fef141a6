#pragma once
#include <QDialog>

#include <memory>

class CVzDoc;
class CVzMemAction;

// "アクションの設定：アクションタイプの選択": the kind of a new memory action, then the
// dialog of that kind.
class frmSelectAction : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectAction(CVzDoc& doc, QWidget* parent = nullptr);

    // A new action built by the user, or none when cancelled.
    static std::unique_ptr<CVzMemAction> NewAction(CVzDoc& doc, int mode = 0, QWidget* parent = nullptr);
    // An edited copy of the action, or none when cancelled (the action itself is not
    // changed).
    static std::unique_ptr<CVzMemAction> EditAction(CVzDoc& doc, const CVzMemAction& action, int mode = 0,
                                                    QWidget* parent = nullptr);

private:
    CVzDoc& m_doc;
};
