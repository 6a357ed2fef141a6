/*
 * Stores and draws one glyph as a packed one-bit grid. Bits arrive either through SetSize and
 * SetArray or by importing an image: LoadSource turns a name into a QImage, checking size limits
 * before decoding; SetImage samples it down to at most MaxSize square and keeps only opaque pure
 * black as ink; SetPicture joins the two. PaintPicture reads the bits through IsInk and fills one
 * rectangle per ink pixel, scaled by a size code or stretched into an explicit box.
 */
#include "media/CVzBmpFont.h"

#include <QClipboard>
#include <QColor>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

namespace {

// Images larger than this are refused before they are decoded: a glyph uses at most
// 48 x 48 of them, and a damaged or hostile file must not make the program allocate
// gigabytes.
constexpr int MaxSourceEdge = 16384;
// 64 Mi pixels; the product is taken in 64 bits below so width times height cannot overflow.
constexpr qint64 MaxSourcePixels = qint64(64) * 1024 * 1024;

// Low byte red, next green, third blue; higher bits are dropped.
QColor colourOf(qint32 rgb) { return QColor(rgb & 0xff, (rgb >> 8) & 0xff, (rgb >> 16) & 0xff); }

} // namespace

void CVzBmpFont::SetSize(int w, int h) {
    m_width = qMax(0, w);
    m_height = qMax(0, h);
    // E.g. 12 x 16 gives a stride of 4 bytes and 64 clear bytes; negative sizes become 0 and give
    // an empty array.
    m_bits = QByteArray(RowStride(m_width) * m_height, '\0');
    m_empty = true;
}

void CVzBmpFont::SetArray(const QByteArray& bytes) {
    // Longer input is cut to this size and shorter input padded with zeros, so the array always
    // matches width and height and IsInk can index it.
    const qsizetype size = qsizetype(RowStride(m_width)) * m_height;
    m_bits = bytes.left(size);
    if (m_bits.size() < size) m_bits.append(size - m_bits.size(), '\0');
    m_empty = false;
}

bool CVzBmpFont::IsInk(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    // Row y starts at y times the stride and bit 7 is the leftmost of eight pixels, e.g. x = 10
    // reads byte 1, bit 5.
    const auto byte = static_cast<unsigned char>(m_bits[y * RowStride(m_width) + x / 8]);
    return (byte >> (7 - x % 8)) & 1;
}

QImage CVzBmpFont::LoadSource(const QString& fname, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return QImage();
    };
    if (fname == QLatin1String("ClipBoard")) {
        // The clipboard exists only where a GUI application runs.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return fail(QStringLiteral("クリップボードを使用できません"));
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull()) return fail(QStringLiteral("クリップボードに画像がありません"));
        return image;
    }
    QString path = fname;
    // "RES7" reads :/pictures/RES7.png; a tail that is not a number is refused.
    if (fname.startsWith(QLatin1String("RES"))) {
        bool ok = false;
        const int n = fname.mid(3).toInt(&ok);
        if (!ok) return fail(QStringLiteral("%1 は組み込み画像の名前ではありません").arg(fname));
        path = QStringLiteral(":/pictures/RES%1.png").arg(n);
    }
    QImageReader reader(path);
    // The size is taken from the reader before read() decodes, so the limits apply before pixel
    // memory is allocated; a source that cannot report a size is refused.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return fail(QStringLiteral("%1 を画像として読み込めません").arg(QFileInfo(fname).fileName()));
    if (size.width() > MaxSourceEdge || size.height() > MaxSourceEdge ||
        qint64(size.width()) * size.height() > MaxSourcePixels)
        return fail(QStringLiteral("%1 の画像が大きすぎます (%2 x %3)")
                        .arg(QFileInfo(fname).fileName())
                        .arg(size.width())
                        .arg(size.height()));
    const QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("%1 を読み込めません: %2").arg(QFileInfo(fname).fileName(), reader.errorString()));
    return image;
}

bool CVzBmpFont::SetPicture(const QString& fname, int w, int h, QString* error) {
    const QImage image = LoadSource(fname, error);
    if (image.isNull()) return false;
    if (!SetImage(image, w, h)) {
        if (error) *error = QStringLiteral("%1 の画像は空です").arg(QFileInfo(fname).fileName());
        return false;
    }
    return true;
}

bool CVzBmpFont::SetImage(const QImage& source, int w, int h) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) return false;
    // A zero edge means take the source size; both edges are then capped, so a 100 x 30 request
    // becomes 48 x 30.
    if (w <= 0 || h <= 0) {
        w = qMin(source.width(), MaxSize);
        h = qMin(source.height(), MaxSize);
    }
    w = qMin(w, MaxSize);
    h = qMin(h, MaxSize);
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int stride = RowStride(w);
    QByteArray bits(stride * h, '\0');
    // Scaled by dropping or repeating pixels; only pure black (opaque) pixels are ink.
    for (int y = 0; y < h; ++y) {
        // Nearest sample: target pixel y reads source row y times source height over target
        // height, so a 96-wide source into 48 takes every second column and a 24-wide one repeats
        // each column twice.
        const int sy = int(qint64(y) * image.height() / h);
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(sy));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[qint64(x) * image.width() / w];
            // Any alpha below 255 or any non-zero colour channel leaves the bit clear, so grey or
            // blended edge pixels never become ink.
            if (qAlpha(p) == 255 && (p & 0xffffff) == 0) bits[y * stride + x / 8] = char(bits[y * stride + x / 8] | (0x80 >> (x % 8)));
        }
    }
    // Members change only here, after the new bits are complete; every earlier return leaves the
    // glyph as it was.
    m_width = w;
    m_height = h;
    m_bits = bits;
    m_empty = false;
    return true;
}

void CVzBmpFont::ScaledSize(int width, int height, int size, int& w, int& h) {
    switch (size) {
    // Code 1 doubles only the height; unknown codes draw at natural size.
    case 1: w = width; h = height * 2; break;
    case 2: w = width * 2; h = height * 2; break;
    case 3: w = width * 3; h = height * 3; break;
    default: w = width; h = height; break;
    }
}

void CVzBmpFont::PaintPicture(QPainter& hdc, int x, int y, qint32 colour, int size, int w, int h) const {
    if (m_empty || m_width <= 0 || m_height <= 0) return;
    int bw = w, bh = h;
    // If either of w and h is zero the size code decides the box, so stretching needs both.
    if (w == 0 || h == 0) ScaledSize(m_width, m_height, size, bw, bh);
    if (bw <= 0 || bh <= 0) return;
    const QColor ink = colourOf(colour);
    // Each ink pixel covers the whole dots its edges fall on, so the stretched glyph
    // has no gaps and no blending.
    for (int py = 0; py < m_height; ++py) {
        // Edges come from integer division, e.g. 16 rows into 24 dots give rows of 1 or 2 dots
        // that cover all 24; when shrinking, a row can get zero height and is skipped.
        const int y0 = y + py * bh / m_height;
        const int y1 = y + (py + 1) * bh / m_height;
        if (y1 <= y0) continue;
        for (int px = 0; px < m_width; ++px) {
            if (!IsInk(px, py)) continue;
            const int x0 = x + px * bw / m_width;
            const int x1 = x + (px + 1) * bw / m_width;
            if (x1 > x0) hdc.fillRect(x0, y0, x1 - x0, y1 - y0, ink);
        }
    }
}
