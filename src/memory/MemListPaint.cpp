/*
 * Gives the memory lists one shared way to paint: listArea picks the area, beginList clears it and
 * sets the font, and beginRow is called once per row before rowText is called once per column.
 * Each rowText result is passed as after to the next column of that row. Row positions are fixed
 * multiples of RowHeight from the top of the device.
 */
#include "memory/MemListPaint.h"

#include "core/VzGlobals.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace MemListPaint {

QRect listArea(const QPainter& p) {
    // The clip box is rounded out to whole pixels, so rows that are only partly exposed are still
    // painted.
    return p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : p.window();
}

void beginList(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(13);
    // If the named family is missing, the hint lets Qt fall back to a fixed-pitch font.
    font.setStyleHint(QFont::TypeWriter);
    p.setFont(font);
}

bool beginRow(QPainter& p, const QRect& area, int row, bool selected) {
    const int y = row * RowHeight;
    // A row covers y to y + 19; for example, row 3 covers 60..79 and is painted when the area's
    // top is 70.
    if (y > area.bottom() || y + RowHeight <= area.top()) return false;
    if (selected) p.fillRect(QRect(area.left(), y, area.width(), RowHeight), Qt::black);
    p.setPen(selected ? Qt::white : Qt::black);
    return true;
}

int rowText(QPainter& p, int row, int x, const QString& text, int after) {
    // A blank of a few pixels between one column's text and the next.
    constexpr int gap = 4;
    // When after is 0, this is the first column. Otherwise, if the MT text ends at 50, a name set
    // for 45 starts at 54.
    const int left = after > 0 ? std::max(x, after + gap) : x;
    QRect used;
    p.drawText(QRect(left, row * RowHeight, 4096, RowHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               text, &used);
    // For empty text, the start is returned, so the next column's gap is measured from there.
    return text.isEmpty() ? left : used.right() + 1;
}

// y 29 gives floor(1.45 + 0.5) = 1, and y 30 gives 2.
int rowAt(int y) { return static_cast<int>(std::floor(y / double(RowHeight) + 0.5)); }

// Model codes 2, 4 and 5 are the only ones that show the extra columns.
bool extraColumns() { return CurrentKsvType == 2 || CurrentKsvType == 4 || CurrentKsvType == 5; }

} // namespace MemListPaint
