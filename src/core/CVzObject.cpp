/*
 * Holds the default behaviour of a page object: its geometry, its record line in the project file,
 * placement by click, corner selection marks, and the inverted rubber-band outlines drawn while
 * moving, resizing or creating. Each rubber-band member has a matching *Set or Add member. The
 * *Draw member outlines the proposed box on the canvas at page dots × ratio(); the matching member
 * applies the change. Saving and loading both go through the subclass's Fields list via EvzRecord,
 * so one field order serves both directions.
 */
#include "core/CVzObject.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <algorithm>
#include <cmath>

using Vizmo_Define::CLng;
using Vizmo_Define::IsBetween;

// A negative width flips the box over its left edge. For example, left 10 and width -5 become left
// 6 and width 5.
void CVzObject::setWidth(double v) {
    if (v >= 0) {
        m_width = v;
    } else {
        setLeft(left() + v + 1);
        m_width = -v;
    }
}

void CVzObject::setHeight(double v) {
    if (v >= 0) {
        m_height = v;
    } else {
        setTop(top() + v + 1);
        m_height = -v;
    }
}

// The same Fields call fills rec from the members here, while readRecordLine uses it to parse a
// line into them.
QString CVzObject::recordLine(QChar separator) const {
    EvzRecord rec(separator);
    // Writing only reads the members that Fields names.
    const_cast<CVzObject*>(this)->Fields(rec);
    return rec.line();
}

void CVzObject::readRecordLine(EvzReader& r, QStringView line, QChar separator) {
    EvzRecord rec(r, line, separator);
    Fields(rec);
}

// The base addStart is called directly, so a subclass override of addStart does not run during
// click placement.
void CVzObject::startAtPointer(double x, double y) {
    CVzObject::addStart(x, y);
    setLeft(x);
    setTop(y);
}

// Only the right and bottom edges are pulled back. On a 320-dot page, an object 50 wide at x 300
// moves to 270, while a negative x is kept. A page of 320 by 240 is assumed when there is no
// document.
void CVzObject::followPointer(QPainter& hdc, double x, double y) {
    const CVzDoc* doc = Parent();
    const int pw = doc ? doc->DocWidth() : 320, ph = doc ? doc->DocHeight() : 240;
    const double w = width(), h = height();
    double l = x, t = y;
    if (l + w > pw) l = pw - w;
    if (t + h > ph) t = ph - h;
    setLeft(l);
    setTop(t);
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(l * r), CLng(t * r), CLng((l + std::max(w, 1.0)) * r), CLng((t + h) * r));
}

// The first character that is not a blank decides. An empty or all-blank line, or one that does
// not start like a number, puts the reader back.
bool CVzObject::readDataLineIfAny(EvzReader& r, QStringView& line) {
    if (r.atEnd()) return false;
    const EvzReader::Mark before = r.mark();
    line = r.readLineView();
    for (QChar c : line) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        if ((c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) &&
            !Vizmo_Define::IsObjectKeyword(line.toString()))
            return true;
        break;
    }
    r.reset(before);
    return false;
}

void CVzObject::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    w.line(recordLine());
}

void CVzObject::Loadevz(EvzReader& r) {
    // Records come by the hundred thousand: the line is read into the reader's own buffer.
    readRecordLine(r, r.readLineView());
}

double CVzObject::ratio() const { return m_parent ? m_parent->Ratio : 1.0; }

// Returns the 1-based number of the first corner lying within area of the point on both axes, or 0
// when none does. The right and bottom corners lie at left + width and top + height.
int CVzObject::BoxMaker(double l, double t, double w, double h, double x, double y, double area) {
    const double px[4] = {l, l, l + w, l + w};
    const double py[4] = {t, t + h, t, t + h};
    for (int i = 0; i < 4; ++i)
        if (std::abs(x - px[i]) <= area && std::abs(y - py[i]) <= area) return i + 1;
    return 0;
}

void CVzObject::DrawBoxMakers(QPainter& hdc, double l, double t, double w, double h, double r) {
    const double px[4] = {l, l, l + w, l + w};
    const double py[4] = {t, t + h, t, t + h};
    for (int i = 0; i < 4; ++i) DrawSub::DrawMakerSquare(hdc, CLng(px[i] * r), CLng(py[i] * r), 3);
}

void CVzObject::DrawMaker(QPainter& hdc, int /*area*/) const {
    DrawBoxMakers(hdc, left(), top(), width(), height(), ratio());
}

// The box counts as inside only if all four of its inclusive edges, ending at left + width - 1 and
// top + height - 1, fall between the given bounds.
bool CVzObject::IsExistRect(double x1, double y1, double x2, double y2) const {
    return IsBetween(x1, x2, left()) && IsBetween(x1, x2, left() + width() - 1) && IsBetween(y1, y2, top()) &&
           IsBetween(y1, y2, top() + height() - 1);
}

int CVzObject::IsExistMaker(double x, double y, double area) const {
    return BoxMaker(left(), top(), width(), height(), x, y, area);
}

// The offset position is rounded to whole dots before scaling, so the outline moves in steps of
// one page dot.
void CVzObject::MoveDraw(double dx, double dy, QPainter& hdc, qint32 /*colour*/) const {
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(CLng(left() + dx) * r), CLng(CLng(top() + dy) * r),
                       CLng(CLng(left() + width() + dx) * r), CLng(CLng(top() + height() + dy) * r));
}

void CVzObject::MoveSet(double dx, double dy) {
    setLeft(left() + dx);
    setTop(top() + dy);
}

// The mark chooses which corner moves with the drag; the opposite corner stays fixed. The results
// are inclusive corners. The moved corner is kept at 0 or above and pushed one dot past the fixed
// corner if the two meet: with x1 = 10 and x2 = 19, mark 3 and dx -9 give x2 = 11. When the drag
// goes past the fixed corner, the swap puts the corners back in order.
void CVzObject::ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 /*colour*/, double& x1, double& y1,
                           double& x2, double& y2) const {
    const double L = left(), T = top(), R = left() + width() - 1, B = top() + height() - 1;
    x1 = L;
    y1 = T;
    x2 = R;
    y2 = B;
    double* mx = nullptr;
    double* my = nullptr;
    double* ox = nullptr;
    double* oy = nullptr;
    switch (mark) {
    case 1: mx = &x1; my = &y1; ox = &x2; oy = &y2; break;
    case 2: mx = &x1; my = &y2; ox = &x2; oy = &y1; break;
    case 3: mx = &x2; my = &y1; ox = &x1; oy = &y2; break;
    case 4: mx = &x2; my = &y2; ox = &x1; oy = &y1; break;
    default: break;
    }
    if (mx) {
        *mx += dx;
        if (*mx < 0) *mx = 0;
        *my += dy;
        if (*my < 0) *my = 0;
        if (x1 == x2) *mx = *ox + 1;
        if (y1 == y2) *my = *oy + 1;
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(x1 * r), CLng(y1 * r), CLng((x2 + 1) * r), CLng((y2 + 1) * r));
}

// w and h are the signed distances between the inclusive edges, and setWidth or setHeight of sgn ×
// (|distance| + 1) turns them into sizes. For mark 1 with left 10, right 19 and dx 15, nl is 25
// and w is -6, so setWidth(-7) gives left 19 and width 7. An edge that lands on the opposite edge
// is moved one dot past it so that no size is ever 1.
void CVzObject::ReSizeSet(int mark, double dx, double dy) {
    const double L = left(), T = top(), R = left() + width() - 1, B = top() + height() - 1;
    double w = 0, h = 0;
    auto floor0 = [](double v) { return v < 0 ? 0.0 : v; };
    switch (mark) {
    case 1: {
        double nl = floor0(L + dx), nt = floor0(T + dy);
        if (nl == R) nl = R + 1;
        if (nt == B) nt = B + 1;
        setLeft(nl);
        setTop(nt);
        w = R - nl;
        h = B - nt;
        break;
    }
    case 2: {
        double nl = floor0(L + dx), nb = floor0(B + dy);
        if (nl == R) nl = R + 1;
        setLeft(nl);
        w = R - nl;
        h = nb == T ? 1 : nb - T;
        break;
    }
    case 3: {
        double nr = floor0(R + dx), nt = floor0(T + dy);
        if (nt == B) nt = B + 1;
        setTop(nt);
        w = nr == L ? 1 : nr - L;
        h = B - nt;
        break;
    }
    case 4: {
        double nr = floor0(R + dx), nb = floor0(B + dy);
        w = nr == L ? 1 : nr - L;
        h = nb == T ? 1 : nb - T;
        break;
    }
    default:
        return;
    }
    auto sgn = [](double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); };
    setWidth(sgn(w) * (std::abs(w) + 1));
    setHeight(sgn(h) * (std::abs(h) + 1));
}

void CVzObject::addStart(double x, double y) {
    m_startX = x;
    m_startY = y;
}

// The box spans the start and the pointer, both included: start (5,5) and pointer (2,8) give left
// 2, top 5 and a width and height of 4.
void CVzObject::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    const double l = std::min(m_startX, x), t = std::min(m_startY, y);
    const double w = std::abs(x - m_startX) + 1, h = std::abs(y - m_startY) + 1;
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(l * r), CLng(t * r), CLng((l + w) * r), CLng((t + h) * r));
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
}

// Without a document there is no interface to ask, so nothing is edited and false is returned.
bool CVzObject::SetProperty() {
    if (!m_parent) return false;
    return m_parent->Ui().EditProperties(*this);
}
