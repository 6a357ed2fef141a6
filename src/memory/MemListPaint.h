#pragma once
#include <QRect>
#include <QString>

class QPainter;

// The painting shared by the memory lists of the memory list window: the clip box
// cleared to white, the 13-pixel fixed-pitch interface font, and one 20-pixel row per
// painted item.
namespace MemListPaint {

constexpr int RowHeight = 20;

// The area to paint: the clip box, or the whole device without clipping.
QRect listArea(const QPainter& p);
// Clears the area and sets the list font.
void beginList(QPainter& p, const QRect& area);
// Paints one row's background and sets the pen; false when the row lies outside the area.
bool beginRow(QPainter& p, const QRect& area, int row, bool selected);
// Paints a column's text at x, or further right when the text before it (ending at
// after) reaches that far, so a wide font never paints one column over another. Returns
// where this text ends, for the next column.
int rowText(QPainter& p, int row, int x, const QString& text, int after = 0);
// y / 20 rounded half up: a row is hit from 10 pixels above its middle.
int rowAt(int y);
// The models whose lists show the counting mode and the text length.
bool extraColumns();

} // namespace MemListPaint
