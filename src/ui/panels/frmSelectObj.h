#pragma once
#include <QPoint>
#include <QWidget>

#include <vector>

class CVzDoc;
class CVzObject;
class QTreeWidget;
class QTreeWidgetItem;

// The object tree window: the current page's objects in stacking order, the members of
// each group nested under it. A click selects the node's object, a double-click opens
// its properties. The window deletes itself when the user closes it.
class frmSelectObj : public QWidget {
    Q_OBJECT
public:
    explicit frmSelectObj(QWidget* mainWindow = nullptr);

    // Builds the tree for the current page and shows the window at the mouse pointer.
    void showform(CVzDoc* doc);
    // Shows the tree of another document (the window's document was replaced by New or
    // Open) where the window already is.
    void SetDoc(CVzDoc* doc);
    QTreeWidget* TreeView() const { return m_tree; }
    // The object that node i (in the order nodes were added, from 0) shows.
    const std::vector<CVzObject*>& NodeObjects() const { return m_objects; }

Q_SIGNALS:
    void RedrawRequested();
    // The user closed the window.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bind(CVzDoc* doc);
    void Rebuild();
    template <class Collection> void addCollection(const Collection& objects, QTreeWidgetItem* parent);
    CVzObject* objectOf(const QTreeWidgetItem* item) const;
    void onClicked(QTreeWidgetItem* item);
    void onDoubleClicked(QTreeWidgetItem* item);
    // Opens obj's property dialog on a copy; a confirmed copy takes obj's place after an
    // undo snapshot. True when it did.
    bool editOnCopy(CVzObject* obj);

    CVzDoc* m_doc = nullptr;
    QTreeWidget* m_tree = nullptr;
    std::vector<CVzObject*> m_objects;  // node order
    QPoint m_openedAt;                  // the pointer's place when the window opened
    bool m_editing = false;  // a property dialog opened from the tree is open
};
