#pragma once
// Small helpers shared by the render tests: blank images and dot counting.
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <functional>

namespace rt {

// An RGB value (R + 256 G + 65536 B) as the opaque QRgb it is drawn with.
inline QRgb rgb(qint32 v) {
    return 0xFF000000u | (static_cast<quint32>(v & 0xFF) << 16) | static_cast<quint32>(v & 0xFF00) |
           static_cast<quint32>((v >> 16) & 0xFF);
}
inline qint32 RGB(int r, int g, int b) { return r + 256 * g + 65536 * b; }

inline QImage blank(int w, int h, QRgb fill = 0xFF204060) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(fill);
    return img;
}

// Dots of the image whose colour is c.
inline int count(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c) ++n;
    return n;
}

// The smallest rectangle holding every dot that differs from `background`.
inline QRect changed(const QImage& img, QRgb background) {
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) r |= QRect(x, y, 1, 1);
    return r;
}

inline int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// Runs the same drawing on a QImage (dots written straight into the image) and on a
// QPixmap (through the painter), and returns both results as images.
inline std::pair<QImage, QImage> bothPaths(int w, int h, QRgb fill, const std::function<void(QPainter&)>& draw) {
    QImage direct = blank(w, h, fill);
    {
        QPainter p(&direct);
        draw(p);
    }
    QPixmap pm(w, h);
    pm.fill(QColor::fromRgb(fill));
    {
        QPainter p(&pm);
        draw(p);
    }
    return {direct, pm.toImage().convertToFormat(QImage::Format_RGB32)};
}

} // namespace rt
