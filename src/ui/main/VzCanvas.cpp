#include "ui/main/VzCanvas.h"

#include "core/CVzDoc.h"
#include "ui/main/frmVizmo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kBackground(128, 128, 128);
}

VzCanvas::VzCanvas(frmVizmo* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(QStringLiteral("canvas"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 100);
}

void VzCanvas::setScroll(int x, int y) {
    if (m_scroll == QPoint(x, y)) return;
    m_scroll = QPoint(x, y);
    update();
}

void VzCanvas::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setClipRegion(e->region());
    if (!m_doc) {
        p.fillRect(rect(), kBackground);
        return;
    }
    // The canvas image holds the page with a grey frame of 10 dots; page point (0, 0) is
    // at its CanvasOrigin(). It is shown without any scaling, so each page dot is exactly
    // Ratio x Ratio pixels as the document drew it.
    const QImage& img = m_doc->Canvas();
    const QPoint at = pageOrigin() - m_doc->CanvasOrigin();
    const QRect imgRect(at, img.size());
    QRegion around(rect());
    around -= imgRect;
    for (const QRect& r : around) p.fillRect(r, kBackground);
    if (!img.isNull()) p.drawImage(at, img);
}

void VzCanvas::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    m_owner->CanvasMouseDown(e->button(), e->modifiers(), e->position().toPoint());
}

void VzCanvas::mouseMoveEvent(QMouseEvent* e) {
    m_owner->CanvasMouseMove(e->buttons(), e->modifiers(), e->position().toPoint());
}

void VzCanvas::mouseReleaseEvent(QMouseEvent* e) {
    m_owner->CanvasMouseUp(e->button(), e->modifiers(), e->position().toPoint());
}

void VzCanvas::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double-click arrives as press, release, double-click, release: the second press
    // is this event, so it starts nothing of its own beyond the double-click rules.
    m_owner->CanvasDblClick(e->button(), e->modifiers(), e->position().toPoint());
}

void VzCanvas::keyPressEvent(QKeyEvent* e) {
    if (!m_owner->KeyDown(e->key(), e->modifiers())) QWidget::keyPressEvent(e);
}

void VzCanvas::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    m_owner->CanvasResized();
}
