#pragma once
#include <QDialog>
#include <QVector>

class QLabel;
class frmPaletGrid;

// The colour palette: the colours the chosen model can show, one cell each. A click
// on a cell returns its colour and closes; closing without a choice returns the colour
// passed in. The transparent cell (grey, crossed in red) returns -1.
class frmPalet : public QDialog {
    Q_OBJECT
public:
    // Opens the palette at the mouse position and returns the chosen colour.
    static qint32 GetColor(QWidget* parent, short ksvType, qint32 current, bool allowTransparent);
    // The same, telling whether a colour was chosen at all (false when the palette was
    // closed without a choice; chosen is then left alone).
    static bool PickColor(QWidget* parent, short ksvType, qint32 current, bool allowTransparent, qint32& chosen);

    frmPalet(QWidget* parent, short ksvType, qint32 current, bool allowTransparent);

    struct Cell {
        QRect rect;      // in the grid widget
        qint32 shown;    // what the cell paints
        qint32 value;    // what a click returns (-1 transparent)
        QString code;    // the model's colour code
    };
    const QVector<Cell>& Cells() const { return m_cells; }
    // The cell under a point of the grid widget, -1 for none.
    int cellAt(const QPoint& pos) const;
    bool hasTransparentCell() const;
    // The colour to return: the chosen one, or the one passed in.
    qint32 Result() const { return m_result; }
    QWidget* grid() const;
    QLabel* codeLabel() const { return m_code; }

private:
    friend class frmPaletGrid;
    void buildCells(short ksvType, bool allowTransparent);
    void hoverCell(int index);
    void chooseCell(int index);

    QVector<Cell> m_cells;
    frmPaletGrid* m_grid = nullptr;
    QLabel* m_code = nullptr;
    qint32 m_current;
    qint32 m_result;
};
