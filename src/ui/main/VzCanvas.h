#pragma once
#include <QWidget>

class CVzDoc;
class frmVizmo;

// The drawing area of the main window. It shows the document's canvas image (the page
// at the zoom, with the selection marks and any rubber band inverted into it) dot for
// dot, grey around it, and hands every mouse and key event to the main window, which
// turns them into document calls.
class VzCanvas : public QWidget {
    Q_OBJECT
public:
    explicit VzCanvas(frmVizmo* owner);

    void setDoc(CVzDoc* doc) { m_doc = doc; }
    // The logical point shown at the widget's top-left corner (the scroll values).
    void setScroll(int x, int y);
    QPoint scroll() const { return m_scroll; }
    // Widget pixel of page point (0, 0).
    QPoint pageOrigin() const { return -m_scroll; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }  // Tab belongs to the selection

private:
    frmVizmo* m_owner;
    CVzDoc* m_doc = nullptr;
    QPoint m_scroll{-50, -50};
};
