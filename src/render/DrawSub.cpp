#include "render/DrawSub.h"

#include "core/Cp932.h"
#include "core/Vizmo_Define.h"
#include "render/TerminalGlyphs.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using Vizmo_Define::CLng;
using Vizmo_Define::IsBetween;
using Vizmo_Define::IsNear;

namespace {

// Coordinates from odd files can be anything; nothing beyond this distance from the
// origin can be on any surface, so every range is cut to it before it becomes an int.
constexpr qint64 kFar = 1000000;

constexpr QRgb kGuideGrey = 0xFFAAAAAA;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QRgb rgbOf(qint32 v) {
    return 0xFF000000u | (static_cast<quint32>(v & 0xFF) << 16) | static_cast<quint32>(v & 0xFF00) |
           static_cast<quint32>((v >> 16) & 0xFF);
}

// Where the dots of a routine go. When the painter draws into a 32-bit QImage with no
// more than a whole-dot translation, plain source-over and at most a rectangular clip,
// the dots are written straight into the image's lines (the page surface is such an
// image, and this keeps a full repaint cheap); otherwise they go through
// QPainter::fillRect. Both give the same dots. `visible` is the part of the logical
// plane that can show anything: every range is cut to it first, so far-away or huge
// shapes cost nothing and no int overflows.
class DotTarget {
public:
    explicit DotTarget(QPainter& p) : m_p(p) {
        if (!p.isActive() || !p.device()) return;
        QPaintDevice* dev = p.device();
        const QTransform dt = p.deviceTransform();
        if (dev->devType() == QInternal::Image && p.paintEngine() &&
            p.paintEngine()->type() == QPaintEngine::Raster) {
            auto* img = static_cast<QImage*>(dev);
            const QImage::Format f = img->format();
            const bool fmtOk = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                               f == QImage::Format_ARGB32_Premultiplied;
            const bool modeOk = (p.compositionMode() == QPainter::CompositionMode_SourceOver ||
                                 p.compositionMode() == QPainter::CompositionMode_Source) &&
                                p.opacity() == 1.0;
            const bool transOk = dt.type() <= QTransform::TxTranslate && dt.dx() == std::floor(dt.dx()) &&
                                 dt.dy() == std::floor(dt.dy()) && std::abs(dt.dx()) < kFar &&
                                 std::abs(dt.dy()) < kFar;
            bool clipOk = true;
            QRect clip;
            if (p.hasClipping()) {
                const QRegion r = p.clipRegion();
                clipOk = r.rectCount() <= 1;
                clip = r.boundingRect();
            }
            if (fmtOk && modeOk && transOk && clipOk && img->devicePixelRatio() == 1.0 && !img->isNull()) {
                m_img = img;
                m_dx = static_cast<int>(dt.dx());
                m_dy = static_cast<int>(dt.dy());
                m_visible = QRect(-m_dx, -m_dy, img->width(), img->height());
                if (p.hasClipping()) m_visible &= clip;
                m_bits = const_cast<uchar*>(img->constBits());
                m_stride = img->bytesPerLine();
                return;
            }
        }
        bool invertible = false;
        const QTransform inv = dt.inverted(&invertible);
        if (!invertible) return;
        const qreal dpr = dev->devicePixelRatio();
        QRect vis = inv.mapRect(QRectF(0, 0, dev->width() * dpr, dev->height() * dpr)).toAlignedRect().adjusted(-1, -1, 1, 1);
        if (p.hasClipping()) vis &= p.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
        m_visible = vis & QRect(-kFar, -kFar, 2 * kFar, 2 * kFar);
    }

    bool direct() const { return m_img != nullptr; }
    const QRect& visible() const { return m_visible; }

    // Fills x1..x2 by y1..y2 (inclusive, any 64-bit values).
    void fill(qint64 x1, qint64 y1, qint64 x2, qint64 y2, QRgb c) {
        x1 = std::max<qint64>(x1, m_visible.left());
        x2 = std::min<qint64>(x2, m_visible.right());
        y1 = std::max<qint64>(y1, m_visible.top());
        y2 = std::min<qint64>(y2, m_visible.bottom());
        if (x1 > x2 || y1 > y2) return;
        if (m_img) {
            for (qint64 y = y1; y <= y2; ++y) {
                QRgb* line = lineAt(static_cast<int>(y));
                std::fill(line + x1 + m_dx, line + x2 + m_dx + 1, c);
            }
        } else {
            m_p.fillRect(QRect(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1 + 1),
                               static_cast<int>(y2 - y1 + 1)),
                         QColor::fromRgb(c));
        }
    }
    void span(qint64 x1, qint64 x2, qint64 y, QRgb c) { fill(x1, y, x2, y, c); }
    void dot(qint64 x, qint64 y, QRgb c) { fill(x, y, x, y, c); }

    // The pixels of logical row y (direct mode only; y must be visible). Index with
    // logical x + offsetX().
    QRgb* lineAt(int y) const { return reinterpret_cast<QRgb*>(m_bits + static_cast<qsizetype>(y + m_dy) * m_stride); }
    int offsetX() const { return m_dx; }
    QPainter& painter() const { return m_p; }

private:
    QPainter& m_p;
    QImage* m_img = nullptr;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_dx = 0, m_dy = 0;
    QRect m_visible;
};

// A shape made of one span per row, symmetric left to right inside a box W wide:
// inset(j) gives the first column of row j (the last is W - 1 - inset), or -1 when the
// row is empty. The fill goes inside, the one-dot edge on every dot of the shape that
// has a neighbour above, below, left or right outside it.
template <typename Inset>
void drawRowShape(DotTarget& t, qint64 left, qint64 top, qint64 W, qint64 H, Inset inset, bool hasFill, QRgb fill,
                  bool hasEdge, QRgb edge) {
    if (W <= 0 || H <= 0 || (!hasFill && !hasEdge)) return;
    const QRect& v = t.visible();
    const qint64 j0 = std::max<qint64>(0, v.top() - top);
    const qint64 j1 = std::min<qint64>(H - 1, v.bottom() - top);
    if (j0 > j1 || left > v.right() || left + W - 1 < v.left()) return;
    auto rowInset = [&](qint64 j) -> qint64 {
        if (j < 0 || j >= H) return -1;
        const qint64 a = inset(j);
        return (a < 0 || 2 * a > W - 1) ? -1 : a;
    };
    qint64 above = rowInset(j0 - 1), here = rowInset(j0);
    for (qint64 j = j0; j <= j1; ++j) {
        const qint64 below = rowInset(j + 1);
        if (here >= 0) {
            const qint64 y = top + j;
            const qint64 a = left + here, b = left + W - 1 - here;
            if (!hasEdge) {
                t.span(a, b, y, fill);
            } else {
                // Dots with both vertical neighbours inside and not at the row's ends
                // are inside; the rest of the row is edge.
                qint64 innerA = b + 1, innerB = b;  // empty
                if (above >= 0 && below >= 0) {
                    const qint64 m = std::max({above, below, here + 1});
                    innerA = left + m;
                    innerB = left + W - 1 - m;
                }
                if (innerA > innerB) {
                    t.span(a, b, y, edge);
                } else {
                    t.span(a, innerA - 1, y, edge);
                    if (hasFill) t.span(innerA, innerB, y, fill);
                    t.span(innerB + 1, b, y, edge);
                }
            }
        }
        above = here;
        here = below;
    }
}

// First column of row j of the ellipse filling a W x H box: the dots whose centres lie
// inside the ellipse.
qint64 ellipseInset(qint64 W, qint64 H, qint64 j) {
    const double ry = H / 2.0, rx = W / 2.0;
    const double dy = (j + 0.5 - ry) / ry;
    const double q = 1.0 - dy * dy;
    if (q < 0) return -1;
    const double half = rx * std::sqrt(q);
    return static_cast<qint64>(std::ceil(rx - half - 0.5));
}

// The dotted rubber-band pattern: every other dot, by the parity of x + y, so that a
// corner never takes a dot twice and each dot is inverted exactly once per drawing.
bool dottedOn(qint64 x, qint64 y) { return ((x + y) & 1) == 0; }

// Inverts the given dots (NOT of the destination), whatever the target.
void invertDots(QPainter& hdc, const QPolygon& dots) {
    if (dots.isEmpty()) return;
    hdc.save();
    hdc.setRenderHint(QPainter::Antialiasing, false);
    hdc.setCompositionMode(QPainter::RasterOp_NotDestination);
    hdc.setPen(QPen(Qt::black, 0));
    hdc.setBrush(Qt::NoBrush);
    hdc.drawPoints(dots);
    hdc.restore();
}

// Appends the dotted dots of row y from x1 to x2 (inclusive) that can be seen.
void dottedRow(QPolygon& out, const QRect& v, qint64 x1, qint64 x2, qint64 y) {
    if (y < v.top() || y > v.bottom()) return;
    x1 = std::max<qint64>(x1, v.left());
    x2 = std::min<qint64>(x2, v.right());
    for (qint64 x = x1; x <= x2; ++x)
        if (dottedOn(x, y)) out << QPoint(static_cast<int>(x), static_cast<int>(y));
}

void dottedColumn(QPolygon& out, const QRect& v, qint64 x, qint64 y1, qint64 y2) {
    if (x < v.left() || x > v.right()) return;
    y1 = std::max<qint64>(y1, v.top());
    y2 = std::min<qint64>(y2, v.bottom());
    for (qint64 y = y1; y <= y2; ++y)
        if (dottedOn(x, y)) out << QPoint(static_cast<int>(x), static_cast<int>(y));
}

} // namespace

namespace DrawSub {

unsigned int ToQRgb(qint32 rgb) { return rgb < 0 ? kWhite : rgbOf(rgb); }

// ------------------------------------------------------------------ filled shapes

void DrawFilledBox(QPainter& hdc, int left, int top, int width, int height, qint32 outline, qint32 fill) {
    if (width <= 0 || height <= 0) return;
    const qint32 edge = outline >= 0 ? outline : fill;
    if (edge < 0 && fill < 0) return;
    DotTarget t(hdc);
    const qint64 l = left, tp = top, r = qint64(left) + width - 1, b = qint64(top) + height - 1;
    if (fill >= 0) t.fill(l, tp, r, b, rgbOf(fill));
    if (edge != fill) {  // an outline in the fill colour is already there
        const QRgb c = rgbOf(edge);
        t.fill(l, tp, r, tp, c);
        t.fill(l, b, r, b, c);
        t.fill(l, tp, l, b, c);
        t.fill(r, tp, r, b, c);
    }
}

void DrawFilledEllipse(QPainter& hdc, int left, int top, int width, int height, qint32 outline, qint32 fill) {
    if (width <= 0 || height <= 0) return;
    // An even size gets one more dot so the ellipse stays symmetric about its centre.
    const qint64 W = qint64(width) + (width % 2 == 0 ? 1 : 0);
    const qint64 H = qint64(height) + (height % 2 == 0 ? 1 : 0);
    const qint32 edge = outline >= 0 ? outline : fill;
    DotTarget t(hdc);
    drawRowShape(t, left, top, W, H, [W, H](qint64 j) { return ellipseInset(W, H, j); }, fill >= 0, rgbOf(fill),
                 edge >= 0, rgbOf(edge));
}

void DrawFilledRoundBox(QPainter& hdc, int left, int top, int width, int height, int radius, qint32 outline,
                        qint32 fill) {
    if (width <= 0 || height <= 0) return;
    const qint64 W = width, H = height;
    const qint64 r = std::clamp<qint64>(radius, 0, std::min(W, H) / 2);
    const qint64 D = 2 * r;  // the corner ellipses are 2r across
    const qint32 edge = outline >= 0 ? outline : fill;
    DotTarget t(hdc);
    auto inset = [=](qint64 j) -> qint64 {
        if (r == 0) return 0;
        if (j < r) return ellipseInset(D, D, j);
        if (j >= H - r) return ellipseInset(D, D, D - (H - j));
        return 0;
    };
    drawRowShape(t, left, top, W, H, inset, fill >= 0, rgbOf(fill), edge >= 0, rgbOf(edge));
}

// ------------------------------------------------------------------ frames and marks

void Draw3DFrame(QPainter& hdc, int left, int top, int width, int height, qint32 upperLeft, qint32 lowerRight,
                 int rings) {
    if (rings <= 0 || width <= 0 || height <= 0) return;
    DotTarget t(hdc);
    const qint64 n = std::min<qint64>(rings, (std::min(width, height) + 1) / 2);
    for (qint64 i = 0; i < n; ++i) {
        const qint64 x0 = left + i, y0 = top + i;
        const qint64 x1 = qint64(left) + width - i - 1, y1 = qint64(top) + height - i - 1;
        if (upperLeft >= 0) {
            const QRgb c = rgbOf(upperLeft);
            t.fill(x0, y0, x0, y1 - 1, c);  // left column, down to the row above the bottom
            t.fill(x0, y0, x1 - 1, y0, c);  // top row, up to the column left of the right
        }
        if (lowerRight >= 0) {
            const QRgb c = rgbOf(lowerRight);
            t.fill(x0 + 1, y1, x1, y1, c);  // bottom row from the right to x0 + 1
            t.fill(x1, y0 + 1, x1, y1, c);  // right column from the bottom to y0 + 1
        }
    }
}

void DrawEmbossFrame(QPainter& hdc, int left, int top, int width, int height, qint32 upperLeft, qint32 lowerRight) {
    if (width <= 0 || height <= 0) return;
    DotTarget t(hdc);
    const qint64 L = left, T = top, W = qint64(left) + width, H = qint64(top) + height;
    if (upperLeft >= 0) {
        const QRgb c = rgbOf(upperLeft);
        t.fill(L, T, W - 1, T, c);              // outer top
        t.fill(L, T, L, H - 1, c);              // outer left
        t.fill(W - 2, T + 2, W - 2, H - 2, c);  // inner right
        t.fill(L + 2, H - 2, W - 2, H - 2, c);  // inner bottom
    }
    if (lowerRight >= 0) {
        const QRgb c = rgbOf(lowerRight);
        t.fill(L + 1, H - 1, W - 1, H - 1, c);  // outer bottom
        t.fill(L + 1, T + 1, L + 1, H - 2, c);  // inner left
        t.fill(L + 1, T + 1, W - 2, T + 1, c);  // inner top
        t.fill(W - 1, T + 1, W - 1, H - 1, c);  // outer right
    }
}

void DrawWarningMark(QPainter& hdc, int left, int top) {
    DotTarget t(hdc);
    const qint64 l = left, tp = top;
    t.fill(l + 4, tp + 3, l + 7, tp + 14, kWhite);
    t.fill(l + 5, tp + 4, l + 6, tp + 8, kRed);
    t.fill(l + 5, tp + 11, l + 6, tp + 13, kRed);
}

void DrawGuideBox(QPainter& hdc, int left, int top, int width, int height) {
    hdc.setBackgroundMode(Qt::TransparentMode);
    if (width <= 0 || height <= 0) return;
    DotTarget t(hdc);
    const QRect& v = t.visible();
    const qint64 l = left, tp = top, r = qint64(left) + width - 1, b = qint64(top) + height - 1;
    // Diagonal cross hatch, 8 dots apart, on the inside; the gaps are left alone.
    const qint64 y1 = std::max<qint64>(tp + 1, v.top()), y2 = std::min<qint64>(b - 1, v.bottom());
    const qint64 x1 = std::max<qint64>(l + 1, v.left()), x2 = std::min<qint64>(r - 1, v.right());
    for (qint64 y = y1; y <= y2; ++y) {
        const qint64 m = ((y % 8) + 8) % 8;
        for (const qint64 phase : {m, (7 - m)}) {  // x ≡ y and x ≡ 7 - y (mod 8)
            qint64 x = x1 + ((phase - x1 % 8) % 8 + 8) % 8;
            for (; x <= x2; x += 8) t.dot(x, y, kGuideGrey);
        }
    }
    t.fill(l, tp, r, tp, kGuideGrey);
    t.fill(l, b, r, b, kGuideGrey);
    t.fill(l, tp, l, b, kGuideGrey);
    t.fill(r, tp, r, b, kGuideGrey);
}

// ------------------------------------------------------------------ canvas helpers

void DrawMakerSquare(QPainter& hdc, int px, int py, int half) {
    if (half < 0) return;
    DotTarget t(hdc);
    const qint64 l = qint64(px) - half, r = qint64(px) + half, tp = qint64(py) - half, b = qint64(py) + half;
    t.fill(l, tp, r, b, kWhite);
    t.fill(l, tp, r, tp, kBlack);
    t.fill(l, b, r, b, kBlack);
    t.fill(l, tp, l, b, kBlack);
    t.fill(r, tp, r, b, kBlack);
}

void InvertBox(QPainter& hdc, int x1, int y1, int x2, int y2) {
    qint64 l = std::min(x1, x2), r = qint64(std::max(x1, x2)) - 1;
    qint64 tp = std::min(y1, y2), b = qint64(std::max(y1, y2)) - 1;
    if (r < l || b < tp) return;
    DotTarget t(hdc);
    const QRect& v = t.visible();
    QPolygon dots;
    dottedRow(dots, v, l, r, tp);
    if (b > tp) dottedRow(dots, v, l, r, b);
    dottedColumn(dots, v, l, tp + 1, b - 1);
    if (r > l) dottedColumn(dots, v, r, tp + 1, b - 1);
    invertDots(hdc, dots);
}

void InvertEllipse(QPainter& hdc, int x1, int y1, int x2, int y2) {
    const qint64 l = std::min(x1, x2), tp = std::min(y1, y2);
    const qint64 W = std::abs(qint64(x2) - x1), H = std::abs(qint64(y2) - y1);
    if (W <= 0 || H <= 0) return;
    // The edge dots of the ellipse, found as the drawing routines find them, then
    // thinned to the dotted pattern; each dot is listed once.
    DotTarget t(hdc);
    const QRect& v = t.visible();
    QPolygon dots;
    const qint64 j0 = std::max<qint64>(0, v.top() - tp), j1 = std::min<qint64>(H - 1, v.bottom() - tp);
    auto rowInset = [&](qint64 j) -> qint64 {
        if (j < 0 || j >= H) return -1;
        const qint64 a = ellipseInset(W, H, j);
        return (a < 0 || 2 * a > W - 1) ? -1 : a;
    };
    for (qint64 j = j0; j <= j1; ++j) {
        const qint64 here = rowInset(j);
        if (here < 0) continue;
        const qint64 above = rowInset(j - 1), below = rowInset(j + 1);
        const qint64 y = tp + j, a = l + here, b = l + W - 1 - here;
        if (above < 0 || below < 0) {
            dottedRow(dots, v, a, b, y);
            continue;
        }
        const qint64 m = std::max({above, below, here + 1});
        const qint64 innerA = l + m, innerB = l + W - 1 - m;
        if (innerA > innerB) {
            dottedRow(dots, v, a, b, y);
        } else {
            dottedRow(dots, v, a, innerA - 1, y);
            dottedRow(dots, v, innerB + 1, b, y);
        }
    }
    invertDots(hdc, dots);
}

void InvertLine(QPainter& hdc, int x1, int y1, int x2, int y2) {
    // The end point is not drawn, as with any line to a point; a line of no length
    // draws nothing.
    const qint64 dx = qint64(x2) - x1, dy = qint64(y2) - y1;
    const qint64 n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    DotTarget t(hdc);
    const QRect& v = t.visible();
    // Step i lies at (x1 + round(i dx / n), y1 + round(i dy / n)). Only the steps whose
    // dots can be visible are walked.
    qint64 i0 = 0, i1 = n - 1;
    auto narrow = [&](qint64 start, qint64 d, qint64 lo, qint64 hi) {
        if (d == 0) {
            if (start < lo || start > hi) i1 = -1;
            return;
        }
        // x(i) ≈ start + i d / n; solve lo - 1 ≤ x ≤ hi + 1 for i, with a dot of slack.
        double a = double(lo - 1 - start) * n / d, b = double(hi + 1 - start) * n / d;
        if (a > b) std::swap(a, b);
        i0 = std::max<qint64>(i0, static_cast<qint64>(std::floor(a)) - 1);
        i1 = std::min<qint64>(i1, static_cast<qint64>(std::ceil(b)) + 1);
    };
    narrow(x1, dx, v.left(), v.right());
    narrow(y1, dy, v.top(), v.bottom());
    // i and d are below 2^33 each, so their product needs more than 64 bits.
    auto step = [n](qint64 i, qint64 d) -> qint64 {  // round(i d / n), halves away from zero
        const __int128 num = static_cast<__int128>(i) * d;
        const __int128 q = num >= 0 ? (2 * num + n) / (2 * static_cast<__int128>(n))
                                    : -((-2 * num + n) / (2 * static_cast<__int128>(n)));
        return static_cast<qint64>(q);
    };
    QPolygon dots;
    for (qint64 i = std::max<qint64>(i0, 0); i <= i1; ++i) {
        if (i % 2 != 0) continue;
        const qint64 x = x1 + step(i, dx), y = y1 + step(i, dy);
        if (v.contains(static_cast<int>(x), static_cast<int>(y))) dots << QPoint(static_cast<int>(x), static_cast<int>(y));
    }
    invertDots(hdc, dots);
}

// ------------------------------------------------------------------ stretching

void StretchImage(QPainter& hdc, const QRect& target, const QImage& src, const QRect& srcRect) {
    if ((srcRect & src.rect()).isEmpty() || target.width() <= 0 || target.height() <= 0) return;
    DotTarget t(hdc);
    const QRect area = t.visible() & target;
    if (area.isEmpty()) return;
    const qint64 tw = target.width(), th = target.height();
    const qint64 sw = srcRect.width(), sh = srcRect.height();
    // Source column and row under the centre of each target dot.
    std::vector<int> cols(static_cast<size_t>(area.width()));
    for (int i = 0; i < area.width(); ++i) {
        const qint64 tx = area.left() + i - target.left();
        cols[static_cast<size_t>(i)] = static_cast<int>(srcRect.left() + (2 * tx + 1) * sw / (2 * tw));
    }
    auto srcRow = [&](int y) { return static_cast<int>(srcRect.top() + (2 * qint64(y - target.top()) + 1) * sh / (2 * th)); };
    auto inSource = [&](int x, int y) { return src.rect().contains(x, y); };

    const bool opaqueSrc = src.format() == QImage::Format_RGB32;
    if (t.direct() && opaqueSrc) {
        int lastRow = INT_MIN;
        QRgb* lastLine = nullptr;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const int sy = srcRow(y);
            QRgb* out = t.lineAt(y) + area.left() + t.offsetX();
            if (sy == lastRow && lastLine) {
                std::memcpy(out, lastLine, sizeof(QRgb) * static_cast<size_t>(area.width()));
                continue;
            }
            if (sy < 0 || sy >= src.height()) continue;
            const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
            for (int i = 0; i < area.width(); ++i) {
                const int sx = cols[static_cast<size_t>(i)];
                if (sx >= 0 && sx < src.width()) out[i] = in[sx];
            }
            lastRow = sy;
            lastLine = out;
        }
        return;
    }
    // Any other target: build the visible piece at its final size and draw it 1:1.
    const QImage in = src.format() == QImage::Format_RGB32 || src.format() == QImage::Format_ARGB32_Premultiplied
                          ? src
                          : src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage piece(area.size(), in.format());
    piece.fill(Qt::transparent);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = srcRow(y);
        if (sy < 0 || sy >= in.height()) continue;
        const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(piece.scanLine(y - area.top()));
        for (int i = 0; i < area.width(); ++i) {
            const int sx = cols[static_cast<size_t>(i)];
            if (inSource(sx, sy)) out[i] = line[sx];
        }
    }
    hdc.drawImage(area.topLeft(), piece);
}

// ------------------------------------------------------------------ terminal text

namespace {

struct CellSize {
    int f;  // horizontal factor
    int v;  // vertical factor
};

CellSize cellFactors(int size) {
    switch (size) {
    case 1: return {1, 2};
    case 2: return {2, 2};
    case 3: return {3, 3};
    default: return {1, 1};
    }
}

// Whether a character outside the single-byte range can be sent at all, remembered per
// code (0 not yet known, 1 a double-byte character, 2 not in the code page).
std::array<std::atomic<quint8>, 65536>& encodable() {
    static std::array<std::atomic<quint8>, 65536> known{};
    return known;
}

// What the terminal receives for a character: a character the code page cannot hold
// goes out as '?', a single byte. Returns the code to draw and whether it is half-width.
char16_t terminalChar(QChar c, bool& half) {
    if (Cp932::IsHalfWidth(c)) {
        half = true;
        return c.unicode();
    }
    std::atomic<quint8>& k = encodable()[c.unicode()];
    quint8 state = k.load(std::memory_order_relaxed);
    if (state == 0) {
        state = Cp932::Encode(QString(c)).size() == 1 ? 2 : 1;
        k.store(state, std::memory_order_relaxed);
    }
    if (state == 2) {
        half = true;
        return u'?';
    }
    half = false;
    return c.unicode();
}

// The glyph drawn for a character, as rows of a cell: control codes have none, the
// backslash byte shows the yen sign as on the terminal.
const quint64* cellRows(const TerminalGlyphs& glyphs, char16_t code, int columns, int factor) {
    static const quint64 empty[16] = {};
    if (code < 0x20 || code == 0x7F) return empty;
    if (code == u'\\') code = 0x00A5;
    return glyphs.CellRows(code, columns, factor);
}

// Dots c0..c1 of a 64-dot row mask (bit 63 is dot 0).
quint64 columnRange(qint64 c0, qint64 c1) {
    if (c0 > c1) return 0;
    return (~quint64(0) >> c0) & (~quint64(0) << (63 - c1));
}

} // namespace

short TerminalTextWidth(const QString& text, int size, int pitch) {
    const int s = std::clamp(size, 0, 3);
    static constexpr int halfW[4] = {8, 8, 16, 24};
    qint64 total = 0;
    for (QChar c : text) {
        bool half = true;
        terminalChar(c, half);
        total += (half ? halfW[s] : 2 * halfW[s]) + qint64(pitch);
    }
    return static_cast<short>(std::clamp<qint64>(total, -32768, 32767));
}

void DrawTerminalText(QPainter& hdc, int left, int top, const QString& text, int size, int pitch, int alignment,
                      qint32 fore, qint32 back, int width) {
    DrawTerminalText(TerminalGlyphs::Default(), hdc, left, top, text, size, pitch, alignment, fore, back, width);
}

void DrawTerminalText(const TerminalGlyphs& glyphs, QPainter& hdc, int left, int top, const QString& text, int size,
                      int pitch, int alignment, qint32 fore, qint32 back, int width) {
    if (text.isEmpty()) return;
    const int sz = std::clamp(size, 0, 3);
    const CellSize k = cellFactors(sz);
    const qint64 textWidth = TerminalTextWidth(text, sz, pitch);
    qint64 x = left;
    if (alignment == 1) x = qint64(left) + width - textWidth;
    else if (alignment == 2) x = CLng(left + (double(width) - double(textWidth)) / 2);
    const qint64 E = qint64(left) + width;
    const bool opaque = fore >= 0 && back >= 0;
    const bool clip = width > 0;
    const bool cutRight = clip && (!opaque || alignment != 1);
    const bool cutLeft = clip && opaque && (alignment == 1 || alignment == 2);
    const int th = 16 * k.v;
    const QRgb foreC = rgbOf(fore), backC = rgbOf(back);

    DotTarget t(hdc);
    const QRect& vis = t.visible();
    QRgb rowBuf[64];
    quint64 cutRows[16];

    for (QChar ch : text) {
        if (x < -kFar || x > kFar) break;  // the text is at most 32767 dots long: nothing more can show
        bool half = true;
        const char16_t code = terminalChar(ch, half);
        const int s = half ? 8 : 16;
        const qint64 fullW = qint64(s) * k.f;
        int srcStart = 0, sw = s;
        qint64 tw = fullW;
        if (cutLeft && x < left) {
            if (x + fullW <= left) {  // wholly left of the span
                x += fullW + pitch;
                continue;
            }
            const double kk = double(left - x) / k.f;
            srcStart = std::clamp<int>(CLng(kk), 0, s);
            sw = std::clamp<int>(CLng(s - kk), 0, s - srcStart);
            tw = qint64(sw) * k.f;
            x = left;
        }
        if (cutRight && x + tw >= E) {
            if (x >= E) break;  // this and every later cell lie beyond the span
            tw = E - x;
            sw = std::min<int>(CLng(double(tw) / k.f), s - srcStart);
        }
        if ((fore >= 0 || back >= 0) && sw > 0 && tw > 0) {
            const quint64* rows = cellRows(glyphs, code, s, k.f);
            if (srcStart != 0 || tw != fullW) {
                // A cut cell: sw glyph columns from srcStart stretched over tw dots, each
                // dot taking the column under its left edge.
                for (int r = 0; r < 16; ++r) {
                    quint64 m = 0;
                    for (qint64 c = 0; c < tw; ++c) {
                        const qint64 src = (srcStart + c * sw / tw) * k.f;  // a dot of that column in the full cell
                        if (rows[r] & (quint64(1) << (63 - src))) m |= quint64(1) << (63 - c);
                    }
                    cutRows[r] = m;
                }
                rows = cutRows;
            }
            // The cell's dots that can be seen.
            const qint64 c0 = std::max<qint64>(0, vis.left() - x), c1 = std::min<qint64>(tw - 1, vis.right() - x);
            const qint64 r0 = std::max<qint64>(0, vis.top() - qint64(top)),
                         r1 = std::min<qint64>(th - 1, vis.bottom() - qint64(top));
            if (c0 <= c1 && r0 <= r1) {
                const quint64 seen = columnRange(c0, c1);
                if (t.direct()) {
                    for (qint64 r = r0; r <= r1; ++r) {
                        const quint64 m = rows[r / k.v];
                        QRgb* line = t.lineAt(static_cast<int>(top + r)) + (t.offsetX() + x);
                        if (opaque) {
                            if (r == r0 || r % k.v == 0)  // a new glyph row; otherwise repeat the last
                                for (qint64 c = c0; c <= c1; ++c) rowBuf[c] = (m >> (63 - c)) & 1 ? foreC : backC;
                            std::memcpy(line + c0, rowBuf + c0, sizeof(QRgb) * static_cast<size_t>(c1 - c0 + 1));
                        } else {
                            // Only the dots of one kind change: the glyph's (back
                            // transparent) or the others (fore transparent).
                            quint64 bits = (back < 0 ? m : ~m) & seen;
                            const QRgb c = back < 0 ? foreC : backC;
                            while (bits) {
                                const int col = std::countl_zero(bits);
                                line[col] = c;
                                bits &= ~(quint64(1) << (63 - col));
                            }
                        }
                    }
                } else {
                    // Through the painter: the visible part of the cell as an image whose
                    // transparent dots leave the target as it was.
                    QImage cell(static_cast<int>(c1 - c0 + 1), static_cast<int>(r1 - r0 + 1),
                                QImage::Format_ARGB32_Premultiplied);
                    for (qint64 r = r0; r <= r1; ++r) {
                        const quint64 m = rows[r / k.v];
                        QRgb* out = reinterpret_cast<QRgb*>(cell.scanLine(static_cast<int>(r - r0)));
                        for (qint64 c = c0; c <= c1; ++c) {
                            const qint32 col = (m >> (63 - c)) & 1 ? fore : back;
                            out[c - c0] = col >= 0 ? rgbOf(col) : 0u;
                        }
                    }
                    hdc.save();
                    hdc.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    hdc.drawImage(QPoint(static_cast<int>(x + c0), static_cast<int>(top + r0)), cell);
                    hdc.restore();
                }
            }
        }
        x += tw + pitch;
    }
}

// ------------------------------------------------------------------ shape tests

bool PointInBox(double left, double top, double width, double height, double x, double y) {
    return IsBetween(left, left + width - 1, x) && IsBetween(top, top + height - 1, y);
}

bool PointOnBoxEdge(double left, double top, double width, double height, double x, double y) {
    const double R = left + width - 1, B = top + height - 1;
    const double fl = std::floor(left), ft = std::floor(top);
    const double fr = fl + std::floor(width) - 1, fb = ft + std::floor(height) - 1;
    return ((IsNear(x, fl, 1) || IsNear(x, fr, 1)) && IsBetween(top, B, y)) ||
           ((IsNear(y, ft, 1) || IsNear(y, fb, 1)) && IsBetween(left, R, x));
}

bool PointOnFrameBand(double left, double top, double width, double height, double band, double x, double y) {
    const double R = left + width - 1, B = top + height - 1;
    const bool inColumns = IsBetween(left, left + band, x) || IsBetween(left + width, left + width - band, x);
    const bool inRows = IsBetween(top, top + band, y) || IsBetween(top + height, top + height - band, y);
    return (inColumns && IsBetween(top, B, y)) || (inRows && IsBetween(left, R, x));
}

namespace {

// The common part of the two ellipse tests: false when the point is outside the box;
// else the root √(b² − (b/a · dx)²) and |dy| with the longer axis as a.
bool ellipseRoot(double left, double top, double width, double height, double x, double y, double& root,
                 double& ady) {
    const double R = left + width - 1, B = top + height - 1;
    if (!IsBetween(left, R, std::floor(x)) || !IsBetween(top, B, std::floor(y))) return false;
    double a = width / 2, b = height / 2;
    double dx = x - (left + a), dy = y - (top + b);
    if (!(std::abs(a) >= std::abs(dx) && std::abs(b) >= std::abs(dy))) return false;
    if (a < b) {
        std::swap(a, b);
        std::swap(dx, dy);
    }
    const double q = b / a * dx;
    const double rad = b * b - q * q;
    if (std::isnan(rad)) return false;
    root = std::sqrt(std::max(0.0, rad));
    ady = std::abs(dy);
    return true;
}

// m and n of the rounded-box tests: the offset from the nearest corner centre, rounded.
void cornerOffset(double left, double top, double width, double height, double r, double x, double y, double& m,
                  double& n) {
    const double R = left + width - 1, B = top + height - 1;
    m = Vizmo_Define::RoundEven(x < left + r ? x - (left + r) : x - (R - r));
    n = Vizmo_Define::RoundEven(y < top + r ? y - (top + r) : y - (B - r));
}

} // namespace

bool PointInEllipse(double left, double top, double width, double height, double x, double y) {
    double root = 0, ady = 0;
    if (!ellipseRoot(left, top, width, height, x, y, root, ady)) return false;
    return root >= ady;
}

bool PointOnEllipse(double left, double top, double width, double height, double x, double y) {
    double root = 0, ady = 0;
    if (!ellipseRoot(left, top, width, height, x, y, root, ady)) return false;
    return IsNear(root, std::floor(ady), 2);
}

bool PointInRoundBox(double left, double top, double width, double height, double radius, double x, double y) {
    const double R = left + width - 1, B = top + height - 1, r = radius;
    if (!IsBetween(left, R, x) || !IsBetween(top, B, y)) return false;
    if (IsBetween(left + r, R - r, x) || IsBetween(top + r, B - r, y)) return true;
    double m = 0, n = 0;
    cornerOffset(left, top, width, height, r, x, y, m, n);
    return r * r > m * m + n * n;
}

bool PointOnRoundBox(double left, double top, double width, double height, double radius, double x, double y) {
    const double R = left + width - 1, B = top + height - 1, r = radius;
    if (!IsBetween(left, R, x) || !IsBetween(top, B, y)) return false;
    if (IsBetween(left + r, R - r, x) && (IsNear(y, top, 1) || IsNear(y, B, 1))) return true;
    if ((IsNear(x, left, 1) || IsNear(x, R, 1)) && IsBetween(top + r, B - r, y)) return true;
    // The arcs lie only where both coordinates are in a corner band; elsewhere the
    // corner distance means nothing (the interior would match it along a curve).
    if (IsBetween(left + r, R - r, x) || IsBetween(top + r, B - r, y)) return false;
    double m = 0, n = 0;
    cornerOffset(left, top, width, height, r, x, y, m, n);
    return IsNear(m * m + n * n, r * r, 1);
}

} // namespace DrawSub
