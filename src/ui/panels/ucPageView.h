#pragma once
#include <QImage>
#include <QWidget>

class CVzDoc;
class QAction;
class QMenu;
class QScrollBar;

// The page overview: a thumbnail of every page slot in two columns of 100-pixel cells
// on a 200 x 12800 off-screen surface, of which the panel shows one strip beside its
// scroll bar. The current page is marked in red. A press picks a page; the right
// button also offers cutting, copying and pasting the current page.
class ucPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int CellSize = 100;
    static constexpr int SurfaceWidth = 200;
    static constexpr int SurfaceHeight = 12800;

    explicit ucPageView(QWidget* parent = nullptr);

    // Takes the document and the thumbnail size of its pages, and draws every cell.
    void SetDoc(CVzDoc* doc);
    CVzDoc* doc() const { return m_doc; }
    // Redraws every cell (after a project was loaded) and repaints.
    void AllPagePaint();
    // Redraws the current page's cell and repaints.
    void CurentPageView();
    // Redraws the cell of page p on the surface (no repaint).
    void PageDraw(int p);

    // Thumbnail width and its centring offset inside the 80-pixel slot.
    int ThumbWidth() const { return m_tw; }
    int ThumbOffset() const { return m_tx; }
    const QImage& Surface() const { return m_surface; }
    QScrollBar* ScrollBar() const { return m_scroll; }
    // The pop-up of the right button and its three commands.
    QMenu* PopupMenu() const { return m_menu; }
    QAction* mnuPageCut = nullptr;
    QAction* mnuPageCopy = nullptr;
    QAction* mnuPagePaste = nullptr;

Q_SIGNALS:
    // A double-click on a cell (the main window opens the page settings).
    void PageDblClick();
    // The user picked a page, or cut or pasted the current one: the main window repaints.
    void PageChosen();
    void KeyForward(int key, Qt::KeyboardModifiers mods);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onPageChanged(int previousPage);
    void cutPage();
    void copyPage();
    void pastePage();

    CVzDoc* m_doc = nullptr;
    QImage m_surface;
    QScrollBar* m_scroll = nullptr;
    QMenu* m_menu = nullptr;
    int m_tw = 80;
    int m_tx = 0;
};
