#pragma once
#include <QPoint>
#include <QWidget>

class CVzDoc;
class CVzObject;
class QLabel;
class QListWidget;
class QRadioButton;
class ucMemUses;

// The memory panel: what the one selected object reads or writes (upper list) and every
// memory of one type (lower list). A memory dragged out of the window onto the page is
// handed to the main window, which places a widget bound to it.
class ucMemView : public QWidget {
    Q_OBJECT
public:
    explicit ucMemView(QWidget* parent = nullptr);
    ~ucMemView() override;

    // Takes the document, shows the counter memories and the selection's usage.
    void SetDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }
    // The memory type shown in the lower list: 1 counter, 2 text, 3 graph.
    int MemType() const { return m_type; }
    void SetMemType(int type);

    QLabel* lblCaption = nullptr;
    QListWidget* lstUse = nullptr;  // usage of the selected object
    QRadioButton* opCounter = nullptr;
    QRadioButton* opText = nullptr;
    QRadioButton* opGraf = nullptr;
    QListWidget* lstMem = nullptr;  // every memory of the chosen type
    ucMemUses* lstRefs = nullptr;   // "使用箇所" of the memory chosen in lstMem

Q_SIGNALS:
    // A memory row was dragged and released outside the memory window, at globalPos.
    void MemDropped(QPoint globalPos, int memType, int memIndex);
    // A double-click on a memory row: the memory's editor should open.
    void MemoryEditRequested(int memType, int memIndex);
    // The selection's property dialog changed the page.
    void RedrawRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    void onObjectSelected();
    void onObjectChanged();
    void onUseDoubleClicked();
    void onMemDoubleClicked();
    // Shows the one selected object's memories in the upper list.
    void showUsage(const CVzObject& obj);
    void selectMemRow(int type, int index);

    CVzDoc* m_doc = nullptr;
    int m_type = 1;
    int m_dragRow = -1;  // the row a drag started on, -1 when no drag is under way
};
