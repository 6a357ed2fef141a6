#include "memory/MemListPaint.h"

#include "core/VzGlobals.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace MemListPaint {

QRect listArea(const QPainter& p) {
    return p.hasClipping() ? p.clipBoundingRect().toAlignedRect() : p.window();
}

void beginList(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    QFont font(QStringLiteral("IPAGothic"));
    font.setPixelSize(13);
    font.setStyleHint(QFont::TypeWriter);
    p.setFont(font);
}

bool beginRow(QPainter& p, const QRect& area, int row, bool selected) {
    const int y = row * RowHeight;
    if (y > area.bottom() || y + RowHeight <= area.top()) return false;
    if (selected) p.fillRect(QRect(area.left(), y, area.width(), RowHeight), Qt::black);
    p.setPen(selected ? Qt::white : Qt::black);
    return true;
}

void rowText(QPainter& p, int row, int x, const QString& text) {
    p.drawText(QRect(x, row * RowHeight, 4096, RowHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               text);
}

int rowAt(int y) { return static_cast<int>(std::floor(y / double(RowHeight) + 0.5)); }

bool extraColumns() { return CurrentKsvType == 2 || CurrentKsvType == 4 || CurrentKsvType == 5; }

} // namespace MemListPaint
