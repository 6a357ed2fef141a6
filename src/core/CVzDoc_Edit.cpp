// Editing the objects of the current page: the selection, hit testing, drags with their
// rubber bands (move, label, resize, area), alignment, stacking order and the property
// dialog. The clipboards, undo and page operations are in CVzDoc_Pages.cpp.
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// ------------------------------------------------------------------ selection

int CVzDoc::indexOf(const CVzObject* obj) const {
    const CVzPageCollection* page = GetPage(m_currentPage);
    if (!page || !obj) return -1;
    const ObjectList& objects = page->PageDATA;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == obj) return static_cast<int>(i);
    return -1;
}

bool CVzDoc::IsItSelected(const CVzObject* obj) const {
    return obj && std::find(m_selection.begin(), m_selection.end(), obj) != m_selection.end();
}

void CVzDoc::AddSelect(CVzObject* obj) {
    if (!obj || IsItSelected(obj)) return;
    const ObjectList& objects = GetCurrentPageCol();
    std::unordered_map<const CVzObject*, size_t> position;
    position.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) position.emplace(objects[i].get(), i);
    const auto own = position.find(obj);
    if (own == position.end()) return;  // only objects of the page shown can be selected
    // Before the first selected object that lies above it.
    auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const CVzObject* s) {
        const auto p = position.find(s);
        return p != position.end() && p->second > own->second;
    });
    m_selection.insert(at, obj);
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

void CVzDoc::RemoveSelect(CVzObject* obj) {
    const auto it = std::find(m_selection.begin(), m_selection.end(), obj);
    if (it == m_selection.end()) return;
    m_selection.erase(it);
    m_child = nullptr;
    UpdateSelectBounds();
}

void CVzDoc::ClearSelect() {
    m_selection.clear();
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

void CVzDoc::NextSelect() {
    const ObjectList& objects = GetCurrentPageCol();
    if (objects.empty()) return;
    // One step below the lowest selected object; from the back (or with nothing
    // selected) round to the front-most.
    int lowest = static_cast<int>(objects.size());
    for (const CVzObject* s : m_selection) {
        const int i = indexOf(s);
        if (i >= 0) lowest = std::min(lowest, i);
    }
    const int next = lowest > 0 ? lowest - 1 : static_cast<int>(objects.size()) - 1;
    m_selection.assign(1, objects[next].get());
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

double CVzDoc::SelectLeft() const {
    if (m_selection.empty()) return m_docWidth;
    double v = m_selection.front()->left();
    for (const CVzObject* o : m_selection) v = std::min(v, o->left());
    return v;
}

double CVzDoc::SelectTop() const {
    if (m_selection.empty()) return m_docHeight;
    double v = m_selection.front()->top();
    for (const CVzObject* o : m_selection) v = std::min(v, o->top());
    return v;
}

double CVzDoc::SelectWidth() const {
    if (m_selection.empty()) return 0;
    double right = m_selection.front()->left() + m_selection.front()->width();
    for (const CVzObject* o : m_selection) right = std::max(right, o->left() + o->width());
    return right - SelectLeft();
}

double CVzDoc::SelectHeight() const {
    if (m_selection.empty()) return 0;
    double bottom = m_selection.front()->top() + m_selection.front()->height();
    for (const CVzObject* o : m_selection) bottom = std::max(bottom, o->top() + o->height());
    return bottom - SelectTop();
}

CVzObject* CVzDoc::SelectMostW() const {
    CVzObject* best = nullptr;
    for (CVzObject* o : m_selection)
        if (!best || o->left() < best->left()) best = o;
    return best;
}

CVzObject* CVzDoc::SelectMostN() const {
    CVzObject* best = nullptr;
    for (CVzObject* o : m_selection)
        if (!best || o->top() < best->top()) best = o;
    return best;
}

// The right-most and bottom-most searches start from 0: objects at 0 or beyond the top
// left edge never win.
CVzObject* CVzDoc::SelectMostE() const {
    CVzObject* best = nullptr;
    double v = 0;
    for (CVzObject* o : m_selection)
        if (o->left() > v) {
            v = o->left();
            best = o;
        }
    return best;
}

CVzObject* CVzDoc::SelectMostS() const {
    CVzObject* best = nullptr;
    double v = 0;
    for (CVzObject* o : m_selection)
        if (o->top() > v) {
            v = o->top();
            best = o;
        }
    return best;
}

qint32 CVzDoc::SelectItemForeColor() const {
    if (m_selection.empty()) return 0;
    const qint32 c = m_selection.front()->ForeColor();
    for (const CVzObject* o : m_selection)
        if (o->ForeColor() != c) return -2;
    return c;
}

qint32 CVzDoc::SelectItemBackColor() const {
    if (m_selection.empty()) return 0;
    const qint32 c = m_selection.front()->BackColor();
    for (const CVzObject* o : m_selection)
        if (o->BackColor() != c) return -2;
    return c;
}

void CVzDoc::setSelectItemForeColor(qint32 rgb) {
    if (m_selection.empty()) return;
    for (CVzObject* o : m_selection) o->setForeColor(rgb);
    objectsChanged();
}

void CVzDoc::setSelectItemBackColor(qint32 rgb) {
    if (m_selection.empty()) return;
    for (CVzObject* o : m_selection) o->setBackColor(rgb);
    objectsChanged();
}

void CVzDoc::UpdateSelectBounds() {
    const double l = SelectLeft(), t = SelectTop();
    m_bounds = {l, t, l + SelectWidth(), t + SelectHeight()};
}

void CVzDoc::objectsChanged() {
    m_changed = true;
    Q_EMIT ObjectChanged();
}

void CVzDoc::selectionMoved() {
    m_changed = true;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

// ------------------------------------------------------------------ hit testing

int CVzDoc::MakerArea() const {
    const double r = zoom();
    if (r < 1) return 0;
    if (r < 2) return 3;
    if (r < 3) return 2;
    return 1;
}

int CVzDoc::IsExistPoint(double x, double y, CVzObject*& object) const {
    const int area = MakerArea();
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const int mark = (*it)->IsExistMaker(x, y, area);
        if (mark > 0) {
            object = *it;
            return mark;
        }
    }
    const CVzPageCollection* page = GetPage(m_currentPage);
    if (!page) return 0;
    for (auto it = page->PageDATA.rbegin(); it != page->PageDATA.rend(); ++it) {
        CVzObject* o = it->get();
        const int mark = o->IsExistMaker(x, y, area);
        if (mark > 0) {
            object = o;
            return mark;
        }
        if (o->IsExistPoint(x, y)) {
            object = o;
            return 0;
        }
    }
    return 0;
}

int CVzDoc::IsExistMaker(double x, double y) const {
    const int area = MakerArea();
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const int mark = (*it)->IsExistMaker(x, y, area);
        if (mark > 0) return mark;
    }
    return 0;
}

bool CVzDoc::IsExistObjct(double x, double y) const {
    CVzObject* hit = nullptr;
    IsExistPoint(x, y, hit);
    return hit != nullptr;
}

CVzObject* CVzDoc::IsExistAllObjOnPoint(double x, double y) {
    std::vector<CVzObject*> under;
    const ObjectList& objects = GetCurrentPageCol();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->IsExistPoint(x, y)) under.push_back(it->get());
    if (under.size() < 2) return nullptr;
    CVzObject* chosen = Ui().ChooseObject(under);
    // Only one of those offered counts as an answer.
    return std::find(under.begin(), under.end(), chosen) != under.end() ? chosen : nullptr;
}

CVzObject* CVzDoc::GetChildObject(double x, double y) {
    m_child = nullptr;
    if (m_selection.size() != 1) return nullptr;
    CVzObject* widget = m_selection.front();
    if (!widget->HaveChild() || widget->IsCentering() == 1) return nullptr;
    m_child = widget->GetChildObject(x, y);
    return m_child;
}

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

// ------------------------------------------------------------------ alignment

void CVzDoc::setLeft() {
    if (m_selection.empty()) return;
    PushBuffer();
    const double v = SelectLeft();
    for (CVzObject* o : m_selection) o->setLeft(v);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setTop() {
    if (m_selection.empty()) return;
    PushBuffer();
    const double v = SelectTop();
    for (CVzObject* o : m_selection) o->setTop(v);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setRight() {
    if (m_selection.empty()) return;
    PushBuffer();
    double right = m_selection.front()->left() + m_selection.front()->width() - 1;
    for (const CVzObject* o : m_selection) right = std::max(right, o->left() + o->width() - 1);
    for (CVzObject* o : m_selection) o->setLeft(right - o->width() + 1);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setBottom() {
    if (m_selection.empty()) return;
    PushBuffer();
    double bottom = m_selection.front()->top() + m_selection.front()->height() - 1;
    for (const CVzObject* o : m_selection) bottom = std::max(bottom, o->top() + o->height() - 1);
    for (CVzObject* o : m_selection) o->setTop(bottom - o->height() + 1);
    UpdateSelectBounds();
    objectsChanged();
}

// ------------------------------------------------------------------ stacking order

ObjectList CVzDoc::takeSelection() {
    ObjectList taken;
    ObjectList& objects = GetCurrentPageCol();
    ObjectList kept;
    kept.reserve(objects.size());
    for (auto& o : objects) (IsItSelected(o.get()) ? taken : kept).push_back(std::move(o));
    objects = std::move(kept);
    m_selection.clear();
    m_child = nullptr;
    UpdateSelectBounds();
    return taken;
}

void CVzDoc::insertAt(int position, ObjectList incoming) {
    ObjectList& objects = GetCurrentPageCol();
    m_selection.clear();
    m_child = nullptr;
    const int count = static_cast<int>(objects.size());
    int at = count;  // the front
    if (position > 0 && position < count)
        at = position;  // right after the object at that (1-based) position
    else if (position <= 0 && count > 0)
        at = 0;  // the back
    for (auto& o : incoming) {
        o->setParent(this);
        m_selection.push_back(o.get());
    }
    objects.insert(objects.begin() + at, std::make_move_iterator(incoming.begin()),
                   std::make_move_iterator(incoming.end()));
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

void CVzDoc::InsertClipAt(int position) {
    if (m_clip.empty()) return;
    ObjectList copies;
    for (const auto& o : m_clip) copies.push_back(o->CopyObj());
    insertAt(position, std::move(copies));
    objectsChanged();
}

// The stacking commands move the selected objects themselves: they keep their identity
// and leave both clipboards as the user filled them.
void CVzDoc::ZTop() {
    if (m_selection.empty()) return;
    ObjectList moved = takeSelection();
    insertAt(static_cast<int>(GetCurrentPageCol().size()), std::move(moved));
    objectsChanged();
}

void CVzDoc::ZBottom() {
    if (m_selection.empty()) return;
    insertAt(0, takeSelection());
    objectsChanged();
}

void CVzDoc::ZUp() {
    if (m_selection.empty()) return;
    // 1-based position of the lowest selected object; after taking the selection off,
    // the object now there is the one to pass.
    int lowest = static_cast<int>(GetCurrentPageCol().size());
    for (const CVzObject* s : m_selection) lowest = std::min(lowest, indexOf(s) + 1);
    insertAt(lowest, takeSelection());
    objectsChanged();
}

void CVzDoc::ZDown() {
    if (m_selection.empty()) return;
    int lowest = static_cast<int>(GetCurrentPageCol().size());
    for (const CVzObject* s : m_selection) lowest = std::min(lowest, indexOf(s) + 1);
    insertAt(lowest - 2, takeSelection());
    objectsChanged();
}

// ------------------------------------------------------------------ properties

bool CVzDoc::SetProperty() {
    if (m_selection.size() != 1) return false;
    const int at = indexOf(m_selection.front());
    if (at < 0) return false;
    std::unique_ptr<CVzObject> copy = m_selection.front()->CopyObj();
    copy->setParent(this);
    if (!copy->SetProperty()) return false;
    CVzObject* edited = copy.get();
    GetCurrentPageCol()[at] = std::move(copy);
    m_selection.assign(1, edited);
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
    objectsChanged();
    return true;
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
