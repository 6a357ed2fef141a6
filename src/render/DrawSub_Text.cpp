// The terminal's character generator on the page surface.
#include "render/DrawSub.h"

#include "core/Cp932.h"
#include "core/Vizmo_Define.h"
#include "render/DotTarget.h"
#include "render/TerminalGlyphs.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using Vizmo_Define::CLng;
using namespace DrawSubDots;

namespace DrawSub {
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

} // namespace DrawSub
