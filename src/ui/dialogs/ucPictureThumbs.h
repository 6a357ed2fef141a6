#pragma once
#include <QWidget>

class CVzPictures;
class QScrollBar;

// The picture list drawn as thumbnails, three to a row: each cell is 65 x 45 pixels,
// cells are 75 pixels apart across and 55 down, the first at (10, 10). An empty slot is
// an empty rectangle; the selected slot is framed in red. A click inside a cell selects
// it (the 10-pixel gaps between cells select nothing); the scroll bar beside the cells
// scrolls them by rows.
class ucPictureThumbs : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 3;
    static constexpr int CellWidth = 65;
    static constexpr int CellHeight = 45;
    static constexpr int StepX = 75;
    static constexpr int StepY = 55;
    static constexpr int Origin = 10;
    static constexpr int VisibleRows = 6;

    explicit ucPictureThumbs(QWidget* parent = nullptr);

    void setPictures(const CVzPictures* pictures);
    int selected() const { return m_selected; }
    // Selects the slot (clamped to the list) and scrolls it into view.
    void setSelected(int index);
    QScrollBar* scrollBar() const { return m_scroll; }
    // The first row shown.
    int topRow() const;
    // The slot whose cell holds the point of the drawing area, or -1 (a gap or past the
    // last slot).
    int indexAt(QPoint p) const;
    // The cell of a slot in the drawing area's coordinates (with the current scroll).
    QRect cellRect(int index) const;
    QWidget* area() const { return m_area; }

Q_SIGNALS:
    void SelectedChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintArea();

    const CVzPictures* m_pictures = nullptr;
    int m_selected = 0;
    QWidget* m_area;
    QScrollBar* m_scroll;
};
