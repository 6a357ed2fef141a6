#pragma once
#include <QWidget>

class CVzDoc;
class QPushButton;
class ucMemView;

// The floating memory window: one memory panel and a button that hides the window.
// It stays alive with the main window; hiding does not end it.
class frmMemInfo : public QWidget {
    Q_OBJECT
public:
    // mainWindow owns the window and is where it is placed.
    explicit frmMemInfo(QWidget* mainWindow);

    // Hands the document to the panel and puts the window's corner at the centre of
    // the main window.
    void SetDoc(CVzDoc* doc);
    ucMemView* MemView() const { return m_view; }
    QPushButton* cmdHide = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_main = nullptr;
    ucMemView* m_view = nullptr;
    bool m_placed = false;  // the first showing has put the window in its place
};
