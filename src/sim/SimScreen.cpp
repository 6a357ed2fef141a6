#include "sim/SimScreen.h"

#include "core/Cp932.h"
#include "sim/SimFontRom.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <utility>

SimScreen::SimScreen(QSize size) : m_image(size, QImage::Format_RGB32) { m_image.fill(0xFFFFFFFF); }

void SimScreen::Clear(SimColor c) { m_image.fill(c.transparent ? 0xFFFFFFFFu : c.rgb); }

void SimScreen::Dot(int x, int y, SimColor c) {
    if (c.transparent || x < 0 || y < 0 || x >= m_image.width() || y >= m_image.height()) return;
    reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = c.rgb;
}

void SimScreen::FillBox(int x1, int y1, int x2, int y2, SimColor c) {
    if (c.transparent) return;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, m_image.width() - 1);
    y2 = std::min(y2, m_image.height() - 1);
    if (x1 > x2 || y1 > y2) return;  // wholly off the screen
    for (int y = y1; y <= y2; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(row + x1, row + x2 + 1, c.rgb);
    }
}

void SimScreen::Box(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill) {
    // With no outline the fill reaches the edge.
    if (outline.transparent) outline = fill;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x2 - x1 >= 2 && y2 - y1 >= 2) FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
    FillBox(x1, y1, x2, y1, outline);
    FillBox(x1, y2, x2, y2, outline);
    FillBox(x1, y1, x1, y2, outline);
    FillBox(x2, y1, x2, y2, outline);
}

namespace {

// First column of row j of the ellipse that fills a W x H box: the dots whose centres
// lie inside it; -1 for a row the ellipse does not reach.
qint64 ellipseInset(qint64 W, qint64 H, qint64 j) {
    const double ry = H / 2.0, rx = W / 2.0;
    const double dy = (j + 0.5 - ry) / ry;
    const double q = 1.0 - dy * dy;
    if (q < 0) return -1;
    return static_cast<qint64>(std::ceil(rx - rx * std::sqrt(q) - 0.5));
}

// round(i d / n) with halves away from zero, without overflow for any int geometry.
qint64 lineStep(qint64 i, qint64 d, qint64 n) {
    const __int128 num = static_cast<__int128>(i) * d, den = 2 * static_cast<__int128>(n);
    return static_cast<qint64>(num >= 0 ? (2 * num + n) / den : -((-2 * num + n) / den));
}

// Whether a character outside the single-byte range has a two-byte code, remembered per
// character (0 not yet known, 1 yes, 2 no).
bool isDoubleByte(QChar c) {
    static std::array<std::atomic<quint8>, 65536> known{};
    std::atomic<quint8>& k = known[c.unicode()];
    quint8 state = k.load(std::memory_order_relaxed);
    if (state == 0) {
        state = Cp932::Encode(QString(c)).size() == 2 ? 1 : 2;
        k.store(state, std::memory_order_relaxed);
    }
    return state == 1;
}

// Horizontal and vertical enlargement of the character cells of a size code.
void cellFactors(int size, int* h, int* v) {
    switch (size) {
    case 1: *h = 1; *v = 2; return;
    case 2: *h = 2; *v = 2; return;
    case 3: *h = 3; *v = 3; return;
    default: *h = 1; *v = 1; return;
    }
}

} // namespace

void SimScreen::Span(qint64 x1, qint64 x2, qint64 y, SimColor c) {
    if (c.transparent || y < 0 || y >= m_image.height()) return;
    x1 = std::max<qint64>(x1, 0);
    x2 = std::min<qint64>(x2, m_image.width() - 1);
    if (x1 > x2) return;
    QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(int(y)));
    std::fill(row + x1, row + x2 + 1, c.rgb);
}

template <typename Inset>
void SimScreen::RowShape(qint64 left, qint64 top, qint64 W, qint64 H, Inset inset, SimColor outline, SimColor fill) {
    const SimColor edge = outline.transparent ? fill : outline;
    if (W <= 0 || H <= 0 || edge.transparent) return;
    if (left > m_image.width() || left + W < 0) return;
    auto rowInset = [&](qint64 j) -> qint64 {
        if (j < 0 || j >= H) return -1;
        const qint64 a = inset(j);
        return (a < 0 || 2 * a > W - 1) ? -1 : a;
    };
    // Only the rows on the screen are looked at.
    const qint64 j0 = std::max<qint64>(0, -top), j1 = std::min<qint64>(H - 1, m_image.height() - 1 - top);
    for (qint64 j = j0; j <= j1; ++j) {
        const qint64 here = rowInset(j);
        if (here < 0) continue;
        const qint64 above = rowInset(j - 1), below = rowInset(j + 1);
        const qint64 y = top + j, a = left + here, b = left + W - 1 - here;
        // A dot is edge when a neighbour above, below, left or right lies outside.
        qint64 m = -1;
        if (above >= 0 && below >= 0) m = std::max({above, below, here + 1});
        const qint64 innerA = left + m, innerB = left + W - 1 - m;
        if (m < 0 || innerA > innerB) {
            Span(a, b, y, edge);
        } else {
            Span(a, innerA - 1, y, edge);
            Span(innerA, innerB, y, fill);
            Span(innerB + 1, b, y, edge);
        }
    }
}

void SimScreen::Ellipse(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    qint64 W = qint64(x2) - x1 + 1, H = qint64(y2) - y1 + 1;
    if (W % 2 == 0) ++W;
    if (H % 2 == 0) ++H;
    RowShape(x1, y1, W, H, [W, H](qint64 j) { return ellipseInset(W, H, j); }, outline, fill);
}

void SimScreen::RoundBox(int x1, int y1, int x2, int y2, int r, SimColor outline, SimColor fill) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const qint64 W = qint64(x2) - x1 + 1, H = qint64(y2) - y1 + 1;
    const qint64 R = std::clamp<qint64>(r, 0, std::min(W, H) / 2), D = 2 * R;
    RowShape(x1, y1, W, H,
             [=](qint64 j) -> qint64 {
                 if (R == 0) return 0;
                 if (j < R) return ellipseInset(D, D, j);
                 if (j >= H - R) return ellipseInset(D, D, D - (H - j));
                 return 0;
             },
             outline, fill);
}

void SimScreen::Line(int x1, int y1, int x2, int y2, SimColor c) {
    if (c.transparent) return;
    const qint64 dx = qint64(x2) - x1, dy = qint64(y2) - y1;
    const qint64 n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        Dot(x1, y1, c);
        return;
    }
    // Step i lies at (x1 + round(i dx / n), y1 + round(i dy / n)); only the steps that
    // can reach the screen are walked, so a line far off costs nothing.
    qint64 i0 = 0, i1 = n;
    auto narrow = [&](qint64 start, qint64 d, qint64 lo, qint64 hi) {
        if (d == 0) {
            if (start < lo || start > hi) i1 = -1;
            return;
        }
        double a = double(lo - 1 - start) * double(n) / double(d), b = double(hi + 1 - start) * double(n) / double(d);
        if (a > b) std::swap(a, b);
        i0 = std::max<qint64>(i0, qint64(std::floor(a)) - 1);
        i1 = std::min<qint64>(i1, qint64(std::ceil(b)) + 1);
    };
    narrow(x1, dx, 0, m_image.width() - 1);
    narrow(y1, dy, 0, m_image.height() - 1);
    for (qint64 i = i0; i <= i1; ++i) {
        const qint64 x = x1 + lineStep(i, dx, n), y = y1 + lineStep(i, dy, n);
        if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height()) Dot(int(x), int(y), c);
    }
}

void SimScreen::Frame3D(int x1, int y1, int x2, int y2, int rings, SimColor upperLeft, SimColor lowerRight) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const qint64 w = qint64(x2) - x1 + 1, h = qint64(y2) - y1 + 1;
    if (rings <= 0) return;
    const qint64 n = std::min<qint64>(rings, (std::min(w, h) + 1) / 2);
    auto drawRing = [&](qint64 i) { Frame3DRing(x1, y1, x2, y2, i, upperLeft, lowerRight); };
    // Rings are nested and never overlap, so only the rings with a side on the screen
    // are drawn: a frame thousands of rings wide around the screen costs no more than
    // the screen's size.
    const qint64 W = m_image.width(), H = m_image.height();
    const qint64 ranges[4][2] = {{-qint64(x1), W - 1 - x1}, {-qint64(y1), H - 1 - y1}, {x2 - W + 1, qint64(x2)},
                                 {y2 - H + 1, qint64(y2)}};
    for (const auto& range : ranges)
        for (qint64 i = std::max<qint64>(range[0], 0); i <= std::min(range[1], n - 1); ++i) drawRing(i);
}

void SimScreen::Frame3DRing(int x1, int y1, int x2, int y2, qint64 i, SimColor upperLeft, SimColor lowerRight) {
    auto fill = [&](qint64 a, qint64 b, qint64 c, qint64 d, SimColor col) {
        const qint64 lo = -1, hi = 1 << 20;
        FillBox(int(std::clamp(a, lo, hi)), int(std::clamp(b, lo, hi)), int(std::clamp(c, lo, hi)),
                int(std::clamp(d, lo, hi)), col);
    };
    const qint64 l = x1 + i, t = y1 + i, r = qint64(x2) - i, b = qint64(y2) - i;
    // Upper-left sides stop one dot short of the far corners, which are the other colour's.
    if (t <= b - 1) fill(l, t, l, b - 1, upperLeft);
    if (l <= r - 1) fill(l, t, r - 1, t, upperLeft);
    if (l + 1 <= r) fill(l + 1, b, r, b, lowerRight);
    if (t + 1 <= b) fill(r, t + 1, r, b, lowerRight);
}

int SimScreen::Text(const SimFontRom& font, int x, int y, const QString& text, int size, int pitch, SimColor fore,
                    SimColor back) {
    int fh = 1, fv = 1;
    cellFactors(std::clamp(size, 0, 3), &fh, &fv);
    qint64 cx = x;
    for (QChar ch : text) {
        // Single-byte characters take a half-width cell; anything the code page cannot
        // hold arrives as '?'.
        char16_t code = ch.unicode();
        bool half = Cp932::IsHalfWidth(ch);
        if (!half && !isDoubleByte(ch)) {
            half = true;
            code = u'?';
        }
        const int columns = half ? 8 : 16;
        const qint64 cellW = qint64(columns) * fh;
        if (cx > m_image.width() || cx + cellW < 0) {
            cx += cellW + pitch;
            if (cx > (qint64(1) << 40)) break;
            continue;
        }
        // Control codes have no glyph; the backslash byte shows the yen sign.
        if (code == u'\\') code = 0x00A5;
        const quint16* rows = (code < 0x20 || code == 0x7F) ? nullptr : font.Rows(code);
        for (int r = 0; r < 16 * fv; ++r) {
            const qint64 py = qint64(y) + r;
            if (py < 0 || py >= m_image.height()) continue;
            const quint16 bits = rows ? rows[r / fv] : 0;
            QRgb* line = reinterpret_cast<QRgb*>(m_image.scanLine(int(py)));
            for (int c = 0; c < columns; ++c) {
                const bool on = (bits & (0x8000u >> c)) != 0;
                const SimColor& col = on ? fore : back;
                if (col.transparent) continue;
                for (int k = 0; k < fh; ++k) {
                    const qint64 px = cx + qint64(c) * fh + k;
                    if (px >= 0 && px < m_image.width()) line[px] = col.rgb;
                }
            }
        }
        cx += cellW + pitch;
    }
    return int(std::clamp<qint64>(cx - x, INT_MIN, INT_MAX));
}

void SimScreen::Blit(int x, int y, const QImage& image) {
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    for (int sy = 0; sy < src.height(); ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= m_image.height()) continue;
        const QRgb* in = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
        QRgb* out = reinterpret_cast<QRgb*>(m_image.scanLine(ty));
        for (int sx = 0; sx < src.width(); ++sx) {
            const int tx = x + sx;
            if (tx >= 0 && tx < m_image.width()) out[tx] = in[sx];
        }
    }
}
