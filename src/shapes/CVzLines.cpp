/*
 * Implements a line shape whose geometry is a list of points plus, while it is being drawn, an
 * optional free end that follows the pointer. The cached box (m_l, m_t, m_w, m_h) counts dots
 * inclusively (right = left + width − 1). addPOINT widens it, shift moves it, and fitBox rebuilds
 * it after any change that can shrink it. left, top, width and height read that box widened by the
 * free end, except on a two-point straight line, which reads its ends directly. IsExistMaker
 * records which end of a straight line was grabbed in m_grab; ReSizeDraw and ReSizeSet then move
 * that end alone, and otherwise ReSizeDraw scales the outline into the dragged box while ReSizeSet
 * hands that case to CVzObject. The record and the exporters walk the points in order, one output
 * per segment.
 */
#include "shapes/CVzLines.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"

#include <QPoint>

#include <algorithm>
#include <cmath>

using namespace Vizmo_Define;

namespace {

// The box corner that end p occupies relative to the other end o: 1 top-left,
// 4 bottom-right, 2 bottom-left, 3 top-right (ties go to 1, then 4).
int cornerOf(const CVzPOINT& p, const CVzPOINT& o) {
    // Example: p (5, 9) against o (10, 2) fails the first two tests and matches the third, giving
    // 2.
    if (p.X <= o.X && p.Y <= o.Y) return 1;
    if (p.X >= o.X && p.Y >= o.Y) return 4;
    if (p.X < o.X && p.Y > o.Y) return 2;
    return 3;
}

} // namespace

// ------------------------------------------------------------------ points and box

void CVzLines::keepOnPage(double& x, double& y) const {
    const CVzDoc* doc = Parent();
    if (!doc) return;
    // Clamps to the last dot of the page, inclusive: on a page 640 wide, x 700 becomes 639 and x
    // −3 becomes 0.
    x = std::max(0.0, std::min(x, double(doc->DocWidth() - 1)));
    y = std::max(0.0, std::min(y, double(doc->DocHeight() - 1)));
}

void CVzLines::addPOINT(double x, double y) {
    keepOnPage(x, y);
    // The first point makes a one-dot box at itself.
    if (m_points.empty()) {
        m_l = x;
        m_t = y;
        m_w = 1;
        m_h = 1;
    } else {
        // The old right and bottom dots are taken before m_l and m_t change; with l 10 and w 5
        // (right 14), x 20 gives l 10, w 11, and x 3 gives l 3, w 12.
        const double r = std::max(m_l + m_w - 1, x), b = std::max(m_t + m_h - 1, y);
        m_l = std::min(m_l, x);
        m_t = std::min(m_t, y);
        m_w = r - m_l + 1;
        m_h = b - m_t + 1;
    }
    m_points.push_back({x, y});
}

void CVzLines::fitBox() {
    // No points gives an all-zero box, the state Loadevz starts from.
    if (m_points.empty()) {
        m_l = m_t = m_w = m_h = 0;
        return;
    }
    double l = m_points.front().X, r = l, t = m_points.front().Y, b = t;
    for (const CVzPOINT& p : m_points) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    m_l = l;
    m_t = t;
    // Extents count dots inclusively, so points at X 10 and 14 give width 5.
    m_w = r - l + 1;
    m_h = b - t + 1;
}

void CVzLines::shift(double dx, double dy) {
    for (CVzPOINT& p : m_points) {
        p.X += dx;
        p.Y += dy;
    }
    // Only the corner moves, so a shift keeps the extent; neither the points nor the box are kept
    // on the page here, and the free end stays where it is.
    m_l += dx;
    m_t += dy;
}

double CVzLines::left() const {
    // A two-point straight line reads its ends directly; otherwise the free end of a line being
    // drawn widens the cached box, and with no points yet the free end is the box on its own.
    if (isTwoPointLine()) return std::min(m_points[0].X, m_points[1].X);
    if (m_current) return m_points.empty() ? m_current->X : std::min(m_l, m_current->X);
    return m_l;
}

double CVzLines::top() const {
    if (isTwoPointLine()) return std::min(m_points[0].Y, m_points[1].Y);
    if (m_current) return m_points.empty() ? m_current->Y : std::min(m_t, m_current->Y);
    return m_t;
}

double CVzLines::width() const {
    // Example: box l 10 and w 5 (right 14) with the free end at X 20 gives 20 − 10 + 1 = 11; a
    // free end with no points is one dot wide.
    if (m_current && !m_points.empty())
        return std::max(m_l + m_w - 1, m_current->X) - std::min(m_l, m_current->X) + 1;
    if (m_current) return 1;
    return m_w;
}

double CVzLines::height() const {
    if (m_current && !m_points.empty())
        return std::max(m_t + m_h - 1, m_current->Y) - std::min(m_t, m_current->Y) + 1;
    if (m_current) return 1;
    return m_h;
}

// The offset is taken from left(), which counts a free end, but shift moves only the points and
// the cached box.
void CVzLines::setLeft(double v) { shift(v - left(), 0); }
void CVzLines::setTop(double v) { shift(0, v - top()); }

// One axis of setWidth/setHeight: c is the X or the Y of a point, near and extent the
// cached left and width (or top and height).
namespace {

template <typename Coord>
void resizeAxis(std::vector<CVzPOINT>& points, bool straight, double v, double& near, double& extent, Coord coord) {
    if (points.empty()) return;
    if (straight) {
        // A straight line moves only its larger coordinate: with ends at 10 and 30, v 11 puts the
        // far end at 20 and v −11 puts it at 0, on the other side; v 0 is taken as 1, and equal
        // coordinates (a vertical line's X, say) stay as they are.
        if (v == 0) v = 1;
        double& a = coord(points[0]);
        double& b = coord(points[1]);
        if (a != b) {
            double& big = a > b ? a : b;
            const double small = a > b ? b : a;
            big = small + (v > 0 ? v - 1 : v + 1);
        }
    } else {
        // Other lines scale each coordinate about near by (v − 1) / (extent − 1): near 10 and
        // extent 21 with v 11 gives 0.5, so 30 goes to 20, and v −11 gives −0.5, mirroring 30 to
        // 0. A v of 0 is taken as 1.0001, giving a factor just above zero.
        if (v == 0) v = 1.0001;
        // A line one dot wide has no extent to scale: its offsets are all 0.
        const double span = extent - 1 == 0 || extent == 0 ? 1.0 : extent - 1;
        const double factor = (v > 0 ? v - 1 : v + 1) / span;
        for (CVzPOINT& p : points) coord(p) = near + (coord(p) - near) * factor;
    }
    // The cached edge and extent are rebuilt from the moved coordinates, so a mirrored line gets
    // its new, lower near edge.
    double lo = coord(points.front()), hi = lo;
    for (CVzPOINT& p : points) {
        lo = std::min(lo, coord(p));
        hi = std::max(hi, coord(p));
    }
    near = lo;
    extent = hi - lo + 1;
}

} // namespace

void CVzLines::setWidth(double v) {
    if (m_points.empty()) return;
    // The cached left is refreshed from left() first, so scaling starts from the edge callers
    // read; the free end itself is not scaled.
    m_l = left();
    resizeAxis(m_points, isTwoPointLine(), v, m_l, m_w, [](CVzPOINT& p) -> double& { return p.X; });
}

void CVzLines::setHeight(double v) {
    if (m_points.empty()) return;
    m_t = top();
    resizeAxis(m_points, isTwoPointLine(), v, m_t, m_h, [](CVzPOINT& p) -> double& { return p.Y; });
}

// ------------------------------------------------------------------ creation

template <typename F>
std::vector<QPoint> CVzLines::screenPoints(F f) const {
    // Each mapped point is cut to a whole dot by Int before being multiplied by the zoom ratio, so
    // screen positions step in multiples of the ratio.
    const double r = ratio();
    std::vector<QPoint> out;
    out.reserve(m_points.size());
    for (const CVzPOINT& p : m_points) {
        const CVzPOINT q = f(p);
        out.emplace_back(CLng(Int(q.X) * r), CLng(Int(q.Y) * r));
    }
    return out;
}


void CVzLines::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    const double r = ratio();
    // A freehand stroke stores every pointer position as a real point, so the box grows on each
    // call and no free end is kept.
    if (LineMode == 3) {
        addPOINT(x, y);
        const auto pts = screenPoints([](const CVzPOINT& p) { return p; });
        DrawSub::InvertPolyline(hdc, pts.data(), static_cast<qsizetype>(pts.size()));
        return;
    }
    // Other modes show the stored points and a band from the last one to the pointer; the pointer
    // becomes the free end, not kept on the page, and widens the box until addEnd or ReSizeSet
    // drops it.
    const auto pts = screenPoints([](const CVzPOINT& p) { return p; });
    DrawSub::InvertPolyline(hdc, pts.data(), static_cast<qsizetype>(pts.size()));
    if (!m_points.empty()) {
        const CVzPOINT& last = m_points.back();
        DrawSub::InvertLine(hdc, CLng(Int(last.X) * r), CLng(Int(last.Y) * r), CLng(Int(x) * r), CLng(Int(y) * r));
    }
    m_current = CVzPOINT{x, y};
}

// ------------------------------------------------------------------ marks and hit tests

void CVzLines::DrawMaker(QPainter& hdc, int area) const {
    if (!isTwoPointLine()) {
        CVzObject::DrawMaker(hdc, area);
        return;
    }
    // The mark sits in the middle of the end's dot on the screen.
    const double r = ratio();
    // r / 2 is added after scaling: at ratio 4, a point at (10, 5) is marked at (42, 22).
    for (const CVzPOINT& p : m_points) DrawSub::DrawMakerSquare(hdc, CLng(p.X * r + r / 2), CLng(p.Y * r + r / 2), 3);
}

bool CVzLines::IsExistPoint(double x, double y, int& segment) const {
    // Segment k joins points k − 1 and k, and the first segment hit wins; fewer than two points
    // never hit.
    for (size_t k = 1; k < m_points.size(); ++k) {
        const double ax = m_points[k - 1].X, ay = m_points[k - 1].Y, bx = m_points[k].X, by = m_points[k].Y;
        // The point must first lie within the segment's bounding box, its ends taken down to whole
        // dots.
        if (!IsBetween(std::floor(ax), std::floor(bx), x) || !IsBetween(std::floor(ay), std::floor(by), y)) continue;
        // A segment less than 2 dots wide or tall is decided by that box alone; this also keeps
        // both slopes below from dividing by zero.
        bool hit = std::abs(bx - ax) < 2 || std::abs(by - ay) < 2;
        if (!hit) {
            // Otherwise the point hits when it is within 2 dots of the line, measured vertically
            // at x or horizontally at y: from (0, 0) to (10, 10), (5, 7) is 2 off and hits, while
            // (5, 8) is 3 off both ways and misses.
            const double yy = (by - ay) / (bx - ax) * (x - ax) + ay;
            const double xx = (bx - ax) / (by - ay) * (y - ay) + ax;
            hit = std::abs(y - yy) <= 2 || std::abs(x - xx) <= 2;
        }
        if (hit) {
            segment = static_cast<int>(k);
            return true;
        }
    }
    return false;
}

bool CVzLines::IsExistRect(double x1, double y1, double x2, double y2) const {
    // Only a line lying wholly inside the rectangle counts; the right and bottom tested are one
    // past the last dot.
    const double l = left(), t = top();
    return IsBetween(x1, x2, l) && IsBetween(x1, x2, l + width()) && IsBetween(y1, y2, t) &&
           IsBetween(y1, y2, t + height());
}

int CVzLines::IsExistMaker(double x, double y, double area) const {
    // m_grab is cleared on every test, so a miss or a box-mark hit leaves no end grabbed; when
    // both ends lie within area, the first end wins.
    m_grab = NoEnd;
    if (!isTwoPointLine()) return CVzObject::IsExistMaker(x, y, area);
    for (int i = 0; i < 2; ++i) {
        const CVzPOINT& p = m_points[static_cast<size_t>(i)];
        if (std::abs(x - p.X) <= area && std::abs(y - p.Y) <= area) {
            m_grab = i == 0 ? FirstEnd : SecondEnd;
            return cornerOf(p, m_points[static_cast<size_t>(1 - i)]);
        }
    }
    return 0;
}

// ------------------------------------------------------------------ moving and resizing

void CVzLines::MoveDraw(double dx, double dy, QPainter& hdc, qint32 /*colour*/) const {
    // The move preview draws the points offset by (dx, dy), not kept on the page.
    const auto pts = screenPoints([=](const CVzPOINT& p) { return CVzPOINT{p.X + dx, p.Y + dy}; });
    DrawSub::InvertPolyline(hdc, pts.data(), static_cast<qsizetype>(pts.size()));
}

void CVzLines::MoveSet(double dx, double dy) {
    // The points move unclamped and the box is rebuilt from them; the free end does not move.
    for (CVzPOINT& p : m_points) {
        p.X += dx;
        p.Y += dy;
    }
    fitBox();
}

void CVzLines::movedEdges(int mark, bool horizontal, double near, double far, double d, double& newNear,
                          double& newFar) {
    newNear = near;
    newFar = far;
    // Horizontally, marks 1 and 2 (left corners) move the near edge and 3 and 4 the far one;
    // vertically, 1 and 3 (top corners) move the near edge. A mark outside 1 to 4 moves nothing.
    const bool nearEdge = horizontal ? (mark == 1 || mark == 2) : (mark == 1 || mark == 3);
    if (mark < 1 || mark > 4) return;
    if (nearEdge) {
        // A moved edge stops at 0 and never lands on the other edge: near 10, far 20 and d 10 give
        // 21 rather than 20, and d 15 gives 25, past the far edge, which mirrors the box.
        newNear = std::max(0.0, near + d);
        if (newNear == far) newNear = far + 1;
    } else {
        newFar = std::max(0.0, far + d);
        if (newFar == near) newFar = near + 1;
    }
}

void CVzLines::ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 /*colour*/, double& x1, double& y1,
                          double& x2, double& y2) const {
    const double r = ratio();
    if (m_grab != NoEnd && isTwoPointLine()) {
        // The grabbed end follows the pointer; the band joins it to the other end.
        const CVzPOINT& g = m_points[m_grab == FirstEnd ? 0 : 1];
        const CVzPOINT& o = m_points[m_grab == FirstEnd ? 1 : 0];
        double gx = g.X + dx, gy = g.Y + dy;
        // The grabbed end is kept on the page as ReSizeSet will keep it, so the band shows where
        // the end will land.
        keepOnPage(gx, gy);
        DrawSub::InvertLine(hdc, CLng(Int(gx) * r), CLng(Int(gy) * r), CLng(Int(o.X) * r), CLng(Int(o.Y) * r));
        return;
    }
    // The box's edges move as a box's do (the free end of a line being drawn does not
    // count), and the points are scaled from the old box into the new one.
    const double L = m_l, T = m_t, R = m_l + m_w - 1, B = m_t + m_h - 1;
    double nl, nr, nt, nb;
    movedEdges(mark, true, L, R, dx, nl, nr);
    movedEdges(mark, false, T, B, dy, nt, nb);
    // The scale factors map the old span onto the new one, a zero span being taken as 1. Example:
    // L 10, R 20 and mark 4 dragged dx 10 give a new right of 30 and fx 2, so a point at X 15 is
    // drawn at 20.
    const double sx = R - L <= 0 ? 1 : R - L, sy = B - T <= 0 ? 1 : B - T;
    const double fx = (nr - nl) / sx, fy = (nb - nt) / sy;
    const auto pts =
        screenPoints([&](const CVzPOINT& p) { return CVzPOINT{nl + (p.X - L) * fx, nt + (p.Y - T) * fy}; });
    DrawSub::InvertPolyline(hdc, pts.data(), static_cast<qsizetype>(pts.size()));
    // The new box is reported with its corners ordered, even when the drag crossed an edge.
    x1 = std::min(nl, nr);
    x2 = std::max(nl, nr);
    y1 = std::min(nt, nb);
    y2 = std::max(nt, nb);
}

void CVzLines::ReSizeSet(int mark, double dx, double dy) {
    if (m_grab != NoEnd && isTwoPointLine()) {
        // The grabbed end moves, is kept on the page and the box is refitted; the grab ends with
        // this call.
        CVzPOINT& g = m_points[m_grab == FirstEnd ? 0 : 1];
        g.X += dx;
        g.Y += dy;
        keepOnPage(g.X, g.Y);
        m_grab = NoEnd;
        fitBox();
        return;
    }
    // For a box drag the free end is dropped first, so from here on left, top, width and height
    // report the points' box alone; then the generic resize runs.
    m_grab = NoEnd;
    m_current.reset();
    CVzObject::ReSizeSet(mark, dx, dy);
}

// ------------------------------------------------------------------ drawing

void CVzLines::ReDraw(QPainter& hdc) const {
    // Nothing is drawn for a transparent foreground or no points. The free end is never drawn
    // here, and points go out as whole dots without the zoom ratio that screenPoints applies.
    if (m_line.isTransparent() || m_points.empty()) return;
    std::vector<QPoint> pts;
    pts.reserve(m_points.size());
    for (const CVzPOINT& p : m_points) pts.emplace_back(Int(p.X), Int(p.Y));
    DrawSub::DrawPolyline(hdc, pts.data(), static_cast<qsizetype>(pts.size()), m_line.RGBColor());
}

std::unique_ptr<CVzObject> CVzLines::CopyObj() const {
    auto c = std::make_unique<CVzLines>();
    // The parent is set before the points are added, because addPOINT keeps each point on that
    // document's page and rebuilds the box; the free end and any grab are not copied.
    c->setParent(Parent());
    c->m_points.reserve(m_points.size());
    for (const CVzPOINT& p : m_points) c->addPOINT(p.X, p.Y);
    c->LineMode = LineMode;
    c->m_line = m_line;
    c->m_second = m_second;
    c->IsMoveLock = IsMoveLock;
    return c;
}

// ------------------------------------------------------------------ record

void CVzLines::SaveEvz(EvzWriter& w) const {
    QString s;
    s.reserve(24 + static_cast<qsizetype>(m_points.size()) * 8);
    // Every field, the last included, is followed by a comma. Two points give: foreground,
    // background, X1, Y1, X2, Y2, M, LineMode, IsMoveLock.
    auto field = [&s](double v) {
        AppendNumber(s, v);
        s += QLatin1Char(',');
    };
    field(m_line.RGBColor());
    field(m_second.RGBColor());
    for (const CVzPOINT& p : m_points) {
        field(p.X);
        field(p.Y);
    }
    // The M marker ends the variable-length point list, so a reader can count the coordinates.
    s += QLatin1String("M,");
    field(LineMode);
    s += BoolText(IsMoveLock);
    s += QLatin1Char(',');
    w.line(FileKeyword());
    w.line(s);
    w.line(QString());
}

void CVzLines::Loadevz(EvzReader& r) {
    // Earlier points, the free end and any grab are dropped, and the box is zeroed, before
    // reading; LineMode and IsMoveLock keep their values when their fields are absent.
    m_points.clear();
    m_current.reset();
    m_grab = NoEnd;
    fitBox();
    {
        // The fields are views into the reader's line buffer: all taken before the next read.
        const FieldViews f = SplitTerminatedFieldViews(r.readLineView());
        if (f.size() > 0) m_line.setRGBColor(CLng(EvzRecord::FieldValue(r, f[0])));
        if (f.size() > 1) m_second.setRGBColor(CLng(EvzRecord::FieldValue(r, f[1])));
        qsizetype m = 2;
        while (m < f.size() && f[m] != QLatin1String("M")) ++m;
        if (m >= f.size()) r.fail(QStringLiteral("LINE record without its \"M\" field"));
        const qsizetype coords = m - 2;
        if (coords % 2 != 0) r.fail(QStringLiteral("LINE record with an X and no Y (%1 coordinates)").arg(coords));
        if (coords / 2 > MaxPoints)
            r.fail(QStringLiteral("LINE record with %1 points (at most %2)").arg(coords / 2).arg(MaxPoints));
        m_points.reserve(static_cast<size_t>(coords / 2));
        for (qsizetype i = 2; i < m; i += 2)
            addPOINT(EvzRecord::FieldValue(r, f[i]), EvzRecord::FieldValue(r, f[i + 1]));
        if (m + 1 < f.size()) LineMode = CLng(EvzRecord::FieldValue(r, f[m + 1]));
        if (m + 2 < f.size()) IsMoveLock = EvzRecord::FieldBool(r, f[m + 2]);
    }
    // The empty line that ends the record.
    if (!r.atEnd()) {
        // The blank line is taken if present; any other line is put back so it is read as the next
        // record.
        const EvzReader::Mark before = r.mark();
        if (!r.readLineView().isEmpty()) r.reset(before);
    }
}

// ------------------------------------------------------------------ download script and C

void CVzLines::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    if (m_line.isTransparent()) return;
    const QString colour = m_line.GetVz256Color();
    // One DL command per segment, each adding 1 to progress to match ExportSizeKsv850's n − 1; a
    // single point writes nothing.
    for (size_t k = 1; k < m_points.size(); ++k) {
        const CVzPOINT &a = m_points[k - 1], &b = m_points[k];
        ScriptLineBuilder("DL,").num(Int(a.X)).field(Int(a.Y)).field(Int(b.X)).field(Int(b.Y)).field(colour).line(out);
        p.Add(1);
    }
}

long CVzLines::ExportSizeKsv850() const {
    if (m_line.isTransparent() || m_points.empty()) return 0;
    return static_cast<long>(m_points.size()) - 1;
}

void CVzLines::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    if (m_line.isTransparent() || m_points.empty()) return;
    // The colour command comes first, then one L per segment: 1 + (n − 1) = n lines for n points,
    // the count ExportSizeKsv730 gives.
    ScriptLineBuilder("cf").str(m_line.VzColor()).line(out);
    p.Add(1);
    // Each segment starts at its rounded start point and ends at its cut end point.
    for (size_t k = 1; k < m_points.size(); ++k) {
        const CVzPOINT &a = m_points[k - 1], &b = m_points[k];
        ScriptLineBuilder("L").num(CLng(a.X)).field(CLng(a.Y)).field(Int(b.X)).field(Int(b.Y)).line(out);
        p.Add(1);
    }
}

long CVzLines::ExportSizeKsv730() const { return static_cast<long>(m_points.size()); }

void CVzLines::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    if (m_points.empty()) return;
    // Progress gets 3 at the start and 3 per segment, 3 + 3(n − 1) = 3n in all, the figure
    // ExportSizeKsv850DEMO reports; each segment writes four lines: ;line, the colour, and its two
    // ends as DemoCoord pairs.
    p.Add(3);
    const QString colour = (QStringLiteral("12,00,") + m_line.GetVz256Color() + QStringLiteral(",00")).toLower();
    auto coord = [](const CVzPOINT& q) {
        return (DemoCoord(CLng(q.X)) + QLatin1Char(',') + DemoCoord(CLng(q.Y))).toLower();
    };
    for (size_t k = 1; k < m_points.size(); ++k) {
        ScriptLineBuilder(";line").line(out);
        ScriptLineBuilder().str(colour).line(out);
        ScriptLineBuilder().str(coord(m_points[k - 1])).line(out);
        ScriptLineBuilder().str(coord(m_points[k])).line(out);
        p.Add(3);
    }
}

long CVzLines::ExportSizeKsv850DEMO() const { return 3 * static_cast<long>(m_points.size()); }

void CVzLines::ExportC(ScriptOut& out) const {
    const QString colour = m_line.GetVzC256Color();
    // One drawLine call per segment, with its ends as whole dots and the C form of the foreground
    // colour.
    for (size_t k = 1; k < m_points.size(); ++k) {
        const CVzPOINT &a = m_points[k - 1], &b = m_points[k];
        ScriptLineBuilder("\tdrawLine(")
            .num(Int(a.X))
            .field(Int(a.Y))
            .field(Int(b.X))
            .field(Int(b.Y))
            .field(colour)
            .ascii(");")
            .line(out);
    }
}
