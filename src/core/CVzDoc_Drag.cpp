// The drags on the current page and their rubber bands: moving the selection, dragging a
// widget's label alone, resizing by a mark and area selection. Bands are drawn inverted, so
// drawing one again takes it away; the canvas forms draw into the document's canvas.
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

using Vizmo_Define::CLng;

namespace {

// Event arguments are 16-bit: round and saturate.
short toShort(double v) { return static_cast<short>(std::clamp<qint32>(CLng(v), -32768, 32767)); }

bool anyLocked(const std::vector<CVzObject*>& objects) {
    return std::any_of(objects.begin(), objects.end(), [](const CVzObject* o) { return o->IsMoveLock; });
}

// Keeps a box (boxLeft, boxSize) moved by d between lo and hi.
double clampOffset(double d, double boxLeft, double boxSize, double lo, double hi) {
    if (boxLeft + d < lo)
        d = lo - boxLeft;
    else if (boxLeft + boxSize + d > hi)
        d = hi - boxSize - boxLeft;
    return d;
}

} // namespace

// ------------------------------------------------------------------ moving

double CVzDoc::clampMove(double d, bool horizontal, const CVzObject* child) const {
    const double lo = horizontal ? m_bounds.left : m_bounds.top;
    const double hi = horizontal ? m_bounds.right : m_bounds.bottom;
    // A label keeps inside its widget's box; the selection keeps on the page.
    if (child)
        return horizontal ? clampOffset(d, child->left(), child->width(), lo, hi)
                          : clampOffset(d, child->top(), child->height(), lo, hi);
    return clampOffset(d, lo, hi - lo, 0, horizontal ? m_docWidth : m_docHeight);
}

double CVzDoc::ClampMoveX(double bx, double nx) const { return clampMove(nx - bx, true, m_child); }
double CVzDoc::ClampMoveY(double by, double ny) const { return clampMove(ny - by, false, m_child); }

void CVzDoc::MoveDraw(double bx, double by, double nx, double ny, QPainter& hdc) {
    if (m_selection.empty() || anyLocked(m_selection)) return;
    // The whole selection moves: a label picked earlier does not bound this drag.
    const double dx = Vizmo_Define::Int(clampMove(nx - bx, true, nullptr));
    const double dy = Vizmo_Define::Int(clampMove(ny - by, false, nullptr));
    Q_EMIT ObjectMove(toShort(SelectLeft() + dx), toShort(SelectTop() + dy));
    // The band drawn last is drawn again to take it away, even when it was not moved at
    // all: inverting restores only what is inverted twice.
    if (m_lastMove)
        for (const CVzObject* o : m_selection) o->MoveDraw(m_lastMove->x(), m_lastMove->y(), hdc, 0);
    for (const CVzObject* o : m_selection) o->MoveDraw(dx, dy, hdc, 0);
    m_lastMove = QPointF(dx, dy);
}

void CVzDoc::MoveSet(double bx, double by, double nx, double ny) {
    m_lastMove.reset();
    if (m_selection.empty() || anyLocked(m_selection)) return;
    m_child = nullptr;
    const double dx = clampMove(nx - bx, true, nullptr), dy = clampMove(ny - by, false, nullptr);
    if (dx == 0 && dy == 0) return;
    for (CVzObject* o : m_selection) o->MoveSet(dx, dy);
    selectionMoved();
}

bool CVzDoc::ChildMoveDraw(double bx, double by, double nx, double ny, QPainter& hdc) {
    if (m_selection.empty() || !m_child) return false;
    const double dx = Vizmo_Define::RoundEven(ClampMoveX(bx, nx));
    const double dy = Vizmo_Define::RoundEven(ClampMoveY(by, ny));
    // The page as last drawn is put back over the selection and 5 dots around it, which
    // takes the previous band away; then the label's band at its new place.
    restoreFromSurface(hdc, SelectLeft() - 5, SelectTop() - 5, SelectWidth() + 10, SelectHeight() + 10);
    m_child->MoveDraw(dx, dy, hdc, 0);
    return true;
}

void CVzDoc::ChildMoveSet(double bx, double by, double nx, double ny) {
    if (!m_child) return;
    const double dx = Vizmo_Define::RoundEven(ClampMoveX(bx, nx));
    const double dy = Vizmo_Define::RoundEven(ClampMoveY(by, ny));
    CVzObject* const child = std::exchange(m_child, nullptr);
    if (dx == 0 && dy == 0) return;
    child->MoveSet(dx, dy);
    // The label stays where it was put.
    if (m_selection.size() == 1) m_selection.front()->setIsCentering(0);
    objectsChanged();
}

// ------------------------------------------------------------------ resizing

bool CVzDoc::resizeFractions(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                             bool ratioLock, double& fx, double& fy) const {
    if (m_selection.empty() || mark < 1 || mark > 4) return false;
    for (const CVzObject* o : m_selection)
        if (o->IsMoveLock || !o->IsResizeble()) return false;
    const CVzObject* ref = reference ? reference : m_selection.front();
    const double W = ref->width() == 0 ? 1 : ref->width();
    const double H = ref->height() == 0 ? 1 : ref->height();
    const double dx = nx - bx, dy = ny - by;
    const bool leftEdge = mark == 1 || mark == 2;
    const bool topEdge = mark == 1 || mark == 3;
    double rx = leftEdge ? (W - dx) / W : (W + dx) / W;
    double ry = topEdge ? (H - dy) / H : (H + dy) / H;
    if (ratioLock) ry = std::copysign(std::abs(rx), ry);

    // Every moving edge stays on the page: for each object the factor that would put its
    // edge on 0 and on the page's far side bounds the factor.
    auto limit = [this](double f, bool nearEdge, bool horizontal) {
        double lo = -HUGE_VAL, hi = HUGE_VAL;
        const double page = horizontal ? m_docWidth : m_docHeight;
        for (const CVzObject* o : m_selection) {
            const double pos = horizontal ? o->left() : o->top();
            const double size = horizontal ? o->width() : o->height();
            const double div = size == 0 ? 1 : size;
            if (nearEdge) {
                lo = std::max(lo, (pos + size - page) / div);
                hi = std::min(hi, (pos + size) / div);
            } else {
                lo = std::max(lo, -pos / div);
                hi = std::min(hi, (page - pos) / div);
            }
        }
        if (f < lo) f = lo;
        if (f > hi) f = hi;
        return f;
    };
    rx = limit(rx, leftEdge, true);
    ry = limit(ry, topEdge, false);
    fx = leftEdge ? 1 - rx : rx - 1;
    fy = topEdge ? 1 - ry : ry - 1;
    return true;
}

void CVzDoc::drawResizeBands(int mark, double fx, double fy, QPainter& hdc, double& l, double& t, double& r,
                             double& b) const {
    bool first = true;
    for (const CVzObject* o : m_selection) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        o->ReSizeDraw(mark, fx * o->width(), fy * o->height(), hdc, 0, x1, y1, x2, y2);
        if (first) {
            l = x1; t = y1; r = x2; b = y2;
            first = false;
        } else {
            l = std::min(l, x1); t = std::min(t, y1);
            r = std::max(r, x2); b = std::max(b, y2);
        }
    }
}

bool CVzDoc::ReSizeDraw(int mark, double bx, double by, double nx, double ny, QPainter& hdc,
                        const CVzObject* reference, bool ratioLock) {
    double fx = 0, fy = 0;
    if (!resizeFractions(mark, bx, by, nx, ny, reference, ratioLock, fx, fy)) return false;
    double l = 0, t = 0, r = 0, b = 0;
    if (m_lastResize) drawResizeBands(mark, m_lastResize->x(), m_lastResize->y(), hdc, l, t, r, b);
    drawResizeBands(mark, fx, fy, hdc, l, t, r, b);
    m_lastResize = QPointF(fx, fy);
    Q_EMIT ObjectMove(toShort(l), toShort(t));
    Q_EMIT ObjectReSize(toShort(r - l), toShort(b - t));
    return true;
}

void CVzDoc::ReSizeSet(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                       bool ratioLock) {
    m_lastResize.reset();
    double fx = 0, fy = 0;
    if (!resizeFractions(mark, bx, by, nx, ny, reference, ratioLock, fx, fy)) return;
    for (CVzObject* o : m_selection) o->ReSizeSet(mark, fx * o->width(), fy * o->height());
    selectionMoved();
}

// ------------------------------------------------------------------ area selection

void CVzDoc::AreaSelectDraw(double x1, double y1, double x2, double y2, QPainter& hdc) {
    x1 = std::clamp(x1, 0.0, double(m_docWidth));
    x2 = std::clamp(x2, 0.0, double(m_docWidth));
    y1 = std::clamp(y1, 0.0, double(m_docHeight));
    y2 = std::clamp(y2, 0.0, double(m_docHeight));
    const double r = zoom();
    auto band = [&](const QRectF& a) {
        DrawSub::InvertBox(hdc, CLng(a.left() * r), CLng(a.top() * r), CLng(a.right() * r), CLng(a.bottom() * r));
    };
    if (m_area) band(*m_area);
    const QRectF now(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)));
    band(now);
    m_area = now;
}

void CVzDoc::AreaSelectSet(double x1, double y1, double x2, double y2) {
    m_area.reset();
    x2 = std::clamp(x2, 0.0, double(m_docWidth));
    y2 = std::clamp(y2, 0.0, double(m_docHeight));
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A small drag inside the selection's box keeps the selection.
    if (!m_selection.empty()) {
        const double l = SelectLeft(), t = SelectTop();
        if (x1 > l && x2 < l + SelectWidth() && y1 > t && y2 < t + SelectHeight()) return;
    }
    m_selection.clear();
    m_child = nullptr;
    for (const auto& o : GetCurrentPageCol())
        if (o->IsExistRect(x1, y1, x2, y2)) m_selection.push_back(o.get());
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

// ------------------------------------------------------------------ the same drags on the canvas

void CVzDoc::AddDraw(double x, double y) {
    onCanvas([&](QPainter& p) { AddDraw(x, y, p); });
}

void CVzDoc::MoveDraw(double bx, double by, double nx, double ny) {
    onCanvas([&](QPainter& p) { MoveDraw(bx, by, nx, ny, p); });
}

bool CVzDoc::ChildMoveDraw(double bx, double by, double nx, double ny) {
    bool drawn = false;
    onCanvas([&](QPainter& p) { drawn = ChildMoveDraw(bx, by, nx, ny, p); });
    return drawn;
}

bool CVzDoc::ReSizeDraw(int mark, double bx, double by, double nx, double ny, const CVzObject* reference,
                        bool ratioLock) {
    bool drawn = false;
    onCanvas([&](QPainter& p) { drawn = ReSizeDraw(mark, bx, by, nx, ny, p, reference, ratioLock); });
    return drawn;
}

void CVzDoc::AreaSelectDraw(double x1, double y1, double x2, double y2) {
    onCanvas([&](QPainter& p) { AreaSelectDraw(x1, y1, x2, y2, p); });
}
