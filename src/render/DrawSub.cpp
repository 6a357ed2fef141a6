#include "render/DrawSub.h"

#include "core/Cp932.h"
#include "core/Vizmo_Define.h"
#include "render/DotTarget.h"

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

using namespace DrawSubDots;

namespace {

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

// Calls f(i, x, y) for the steps of the line from (x1, y1) to (x2, y2) that can lie
// within v: step i (0 … n − 1, n the longer extent) is at (x1 + round(i dx / n),
// y1 + round(i dy / n)), halves away from zero. The end point is not a step, so a line
// of no length has none.
template <typename F>
void walkLine(qint64 x1, qint64 y1, qint64 x2, qint64 y2, const QRect& v, F f) {
    const qint64 dx = x2 - x1, dy = y2 - y1;
    const qint64 n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) return;
    // Only the steps whose dots can be visible are walked.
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
    for (qint64 i = std::max<qint64>(i0, 0); i <= i1; ++i) f(i, x1 + step(i, dx), y1 + step(i, dy));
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

// Rubber band of a rounded box: the dotted one-dot outline that inverts what is
// beneath, so drawing it twice restores the canvas (the corners of x1..x2-1 by y1..y2-1
// rounded with radius r).
void InvertRoundBox(QPainter& hdc, int x1, int y1, int x2, int y2, int r) {
    const int l = std::min(x1, x2), t = std::min(y1, y2);
    const int w = std::abs(x2 - x1) - 1, h = std::abs(y2 - y1) - 1;
    if (w <= 0 || h <= 0) return;
    hdc.save();
    hdc.setRenderHint(QPainter::Antialiasing, false);
    hdc.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black, 0, Qt::DotLine);
    hdc.setPen(pen);
    hdc.setBrush(Qt::NoBrush);
    hdc.drawRoundedRect(QRect(l, t, w, h), r, r);
    hdc.restore();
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
    DotTarget t(hdc);
    const QRect& v = t.visible();
    QPolygon dots;
    walkLine(x1, y1, x2, y2, v, [&](qint64 i, qint64 x, qint64 y) {
        if (i % 2 == 0 && v.contains(static_cast<int>(x), static_cast<int>(y)))
            dots << QPoint(static_cast<int>(x), static_cast<int>(y));
    });
    invertDots(hdc, dots);
}

void InvertPolyline(QPainter& hdc, const QPoint* pts, qsizetype count) {
    if (count < 2) return;
    DotTarget t(hdc);
    const QRect& v = t.visible();
    QPolygon dots;
    for (qsizetype k = 1; k < count; ++k)
        walkLine(pts[k - 1].x(), pts[k - 1].y(), pts[k].x(), pts[k].y(), v, [&](qint64 i, qint64 x, qint64 y) {
            if (i % 2 == 0 && v.contains(static_cast<int>(x), static_cast<int>(y)))
                dots << QPoint(static_cast<int>(x), static_cast<int>(y));
        });
    invertDots(hdc, dots);
}

void DrawPolyline(QPainter& hdc, const QPoint* pts, qsizetype count, qint32 colour) {
    if (count < 1 || colour < 0) return;
    DotTarget t(hdc);
    const QRect& v = t.visible();
    const QRgb c = rgbOf(colour);
    for (qsizetype k = 1; k < count; ++k)
        walkLine(pts[k - 1].x(), pts[k - 1].y(), pts[k].x(), pts[k].y(), v,
                 [&](qint64, qint64 x, qint64 y) { t.dot(x, y, c); });
    t.dot(pts[count - 1].x(), pts[count - 1].y(), c);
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

} // namespace DrawSub
