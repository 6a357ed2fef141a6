/*
 * Draws the picture slots as a grid of thumbnails inside a fixed-size area widget, and a vertical
 * scroll bar picks the first row shown. An event filter handles the area's events: paints go to
 * paintArea, left clicks are mapped to a slot by indexAt and passed to setSelected, and wheel
 * turns go to the scroll bar. The scroll bar's value is the top row, read by cellRect, indexAt and
 * paintArea, and every change of it repaints the area.
 */
#include "ui/dialogs/ucPictureThumbs.h"

#include "media/CVzPictures.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Slots run from 0 to Max inclusive, and this is the ceiling of (Max + 1) / Columns: with Max =
// 20, 21 slots give (20 + 3) / 3 = 7 rows.
constexpr int kRows = (CVzPictures::Max + ucPictureThumbs::Columns) / ucPictureThumbs::Columns;
} // namespace

ucPictureThumbs::ucPictureThumbs(QWidget* parent)
    : QWidget(parent), m_area(new QWidget(this)), m_scroll(new QScrollBar(Qt::Vertical, this)) {
    m_area->setObjectName(QStringLiteral("picList"));
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    // Sized for three columns and six rows: 10 + 3 * 75 = 235 wide, 10 + 6 * 55 = 340 high.
    m_area->setFixedSize(Origin + Columns * StepX, Origin + VisibleRows * StepY);
    // paintArea fills the whole area white, so Qt need not clear it first.
    m_area->setAttribute(Qt::WA_OpaquePaintEvent);
    m_area->installEventFilter(this);
    // The largest value puts the last row at the bottom of the six shown.
    m_scroll->setRange(0, kRows - VisibleRows);
    m_scroll->setSingleStep(1);
    m_scroll->setPageStep(VisibleRows);
    m_scroll->setFixedHeight(m_area->height());
    connect(m_scroll, &QScrollBar::valueChanged, m_area, qOverload<>(&QWidget::update));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_area);
    layout->addWidget(m_scroll);
}

void ucPictureThumbs::setPictures(const CVzPictures* pictures) {
    m_pictures = pictures;
    m_area->update();
}

int ucPictureThumbs::topRow() const { return m_scroll->value(); }

void ucPictureThumbs::setSelected(int index) {
    // Out-of-range indexes are clamped: -1 selects slot 0.
    index = qBound(0, index, CVzPictures::Max);
    const int row = index / Columns;
    // Scrolls only when the row is out of view: with top row 0, row 8 sets the top to 3, making
    // row 8 the sixth row shown.
    if (row < topRow())
        m_scroll->setValue(row);
    else if (row >= topRow() + VisibleRows)
        m_scroll->setValue(row - VisibleRows + 1);
    // SelectedChanged fires only for a new slot, but the area is repainted every time.
    if (index != m_selected) {
        m_selected = index;
        Q_EMIT SelectedChanged(index);
    }
    m_area->update();
}

QRect ucPictureThumbs::cellRect(int index) const {
    // The row is relative to the top row, so cells above the view get a negative y.
    const int row = index / Columns - topRow();
    const int col = index % Columns;
    return QRect(Origin + col * StepX, Origin + row * StepY, CellWidth, CellHeight);
}

int ucPictureThumbs::indexAt(QPoint p) const {
    const int x = p.x() - Origin, y = p.y() - Origin;
    if (x < 0 || y < 0) return -1;
    const int col = x / StepX, row = y / StepY;
    // A remainder past the cell size lands in a gap. Example: point (90, 70) with top 0 gives x =
    // 80 and y = 60, so col 1 and row 1. The remainders 5 and 5 are inside the cell, so the index
    // is 4.
    if (col >= Columns || x % StepX >= CellWidth || y % StepY >= CellHeight) return -1;
    const int index = (row + topRow()) * Columns + col;
    return index <= CVzPictures::Max ? index : -1;
}

bool ucPictureThumbs::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_area) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // Returning true keeps the area's own paint handler from running.
        paintArea();
        return true;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            const int index = indexAt(e->position().toPoint());
            if (index >= 0) setSelected(index);
        }
        return true;
    }
    case QEvent::Wheel:
        // Forwarded so that turning the wheel over the thumbnails moves the bar.
        QCoreApplication::sendEvent(m_scroll, event);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ucPictureThumbs::paintArea() {
    QPainter p(m_area);
    p.fillRect(m_area->rect(), Qt::white);
    const int first = topRow() * Columns;
    // Covers one row past the visible ones and stops at Max: with top row 2, slots 6 to min(Max,
    // 26).
    const int last = std::min(CVzPictures::Max, first + (VisibleRows + 1) * Columns - 1);
    for (int i = first; i <= last; ++i) {
        const QRect r = cellRect(i);
        const CVzPicture* pic = m_pictures ? m_pictures->getPicture(i) : nullptr;
        if (pic && !pic->IsEmpty()) {
            pic->PaintPicture(p, r.x(), r.y(), r.width(), r.height());
        } else {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // Shrunk by one pixel so the outline stays inside the 65 x 45 cell.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    // The selected slot is framed only when it lies in the drawn range. The 4-pixel pen is centred
    // on the cell edge, so the frame reaches 2 pixels into the gaps.
    if (m_selected >= first && m_selected <= last) {
        p.setPen(QPen(Qt::red, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(m_selected));
    }
}
