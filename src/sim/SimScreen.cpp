#include "sim/SimScreen.h"

#include <algorithm>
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
    for (int y = y1; y <= y2; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        std::fill(row + x1, row + x2 + 1, c.rgb);
    }
}

void SimScreen::Box(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
    FillBox(x1, y1, x2, y1, outline);
    FillBox(x1, y2, x2, y2, outline);
    FillBox(x1, y1, x1, y2, outline);
    FillBox(x2, y1, x2, y2, outline);
}

// Placeholders until the shape engine lands.
void SimScreen::Ellipse(int x1, int y1, int x2, int y2, SimColor outline, SimColor fill) {
    Box(x1, y1, x2, y2, outline, fill);
}
void SimScreen::RoundBox(int x1, int y1, int x2, int y2, int, SimColor outline, SimColor fill) {
    Box(x1, y1, x2, y2, outline, fill);
}
void SimScreen::Line(int x1, int y1, int x2, int y2, SimColor c) { FillBox(x1, y1, x2, y2, c); }
int SimScreen::Text(const SimFontRom&, int, int, const QString&, int, int, SimColor, SimColor) { return 0; }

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
