#pragma once
// The dot writer behind the drawing routines of DrawSub: shared by its source files only.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace DrawSubDots {

// Coordinates from odd files can be anything; nothing beyond this distance from the
// origin can be on any surface, so every range is cut to it before it becomes an int.
inline constexpr qint64 kFar = 1000000;

inline constexpr QRgb kGuideGrey = 0xFFAAAAAA;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kRed = 0xFFFF0000;

inline QRgb rgbOf(qint32 v) {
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

} // namespace DrawSubDots
