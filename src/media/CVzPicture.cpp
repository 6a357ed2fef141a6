/*
 * Turns an image from the clipboard, a built-in resource or a file into the picture's two pixel
 * buffers. File reads are bounded twice: the declared size is checked before decoding, and a
 * temporary decoder allocation limit applies during it. SetImage flattens transparency onto white,
 * shrinks the image into lw x lh by nearest neighbour and stores it as 00RRGGBB source pixels;
 * member state is replaced only after every check has passed, so a failed import leaves the old
 * picture. convert then reduces the source to the colour mode, optionally with a 2 x 2 ordered
 * dither, into the display pixels and the painted image.
 */
#include "media/CVzPicture.h"

#include "core/VzGlobals.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Larger pictures are refused before they are decoded: nothing the terminals show comes
// near it, and a forged header must not make us allocate gigabytes.
constexpr int MaxEdge = 8192;
// The decoder's allocation limit while we read, in megabytes: one picture of the largest
// size in 32-bit pixels.
constexpr int AllocationLimitMB = int((qint64(MaxEdge) * MaxEdge * 4) >> 20);

// Always returns false, so callers can report and return in one statement; error may be null.
bool fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

// Restores the process-wide decoder limit when the read is done.
class AllocationLimitGuard {
public:
    // The limit is process-wide, so the constructor saves the current value and the destructor
    // restores it on every return path of readImage, early failures included.
    AllocationLimitGuard() : m_old(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(AllocationLimitMB);
    }
    ~AllocationLimitGuard() { QImageReader::setAllocationLimit(m_old); }

private:
    int m_old;
};

bool readImage(const QString& path, const QString& shownName, QImage& out, QString* error) {
    AllocationLimitGuard limit;
    QImageReader reader(path);
    // Pixels are taken as stored, without applying any orientation the file declares.
    reader.setAutoTransform(false);
    if (!reader.canRead())
        return fail(error, QStringLiteral("%1: 画像として読み込めません (%2)").arg(shownName, reader.errorString()));
    // A format that cannot tell its size gives an invalid size here; the allocation limit is then
    // the only bound on the decode.
    const QSize declared = reader.size();
    if (declared.isValid() && (declared.width() > MaxEdge || declared.height() > MaxEdge))
        return fail(error, QStringLiteral("%1: 画像が大きすぎます (%2 x %3)")
                               .arg(shownName)
                               .arg(declared.width())
                               .arg(declared.height()));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(error, QStringLiteral("%1: 画像を読み込めません (%2)").arg(shownName, reader.errorString()));
    out = std::move(image);
    return true;
}

// "RES" followed by digits only: one of the program's own pictures.
bool isResourceName(const QString& name) {
    // At least one character must follow "RES". QChar::isDigit also accepts non-ASCII digits, so
    // the code check keeps only 0 to 9: "RES12" passes, while "RES", "RES1a" and names with
    // other-script digits do not.
    if (name.size() <= 3 || !name.startsWith(QLatin1String("RES"))) return false;
    for (qsizetype i = 3; i < name.size(); ++i)
        if (!name[i].isDigit() || name[i].unicode() >= 0x80) return false;
    return true;
}

// Rounds half to even, as every size in the project does.
int roundSize(double v) { return int(std::nearbyint(v)); }

inline int red(quint32 p) { return int((p >> 16) & 0xff); }
inline int green(quint32 p) { return int((p >> 8) & 0xff); }
inline int blue(quint32 p) { return int(p & 0xff); }

// Luma weights 0.299, 0.587 and 0.114, rounded: white gives 255 and pure blue gives 29.
inline int greyOf(quint32 p) { return int(std::nearbyint(0.299 * red(p) + 0.587 * green(p) + 0.114 * blue(p))); }

// One channel through the ordered dither and the quantiser: table[threshold][value].
using ChannelTable = std::array<std::array<quint8, 256>, 4>;
using PixelTable = std::array<std::array<quint32, 256>, 4>;

// thresholds are by (row mod 2) * 2 + (column mod 2); step is what the dither adds.
template <typename Quantise>
ChannelTable channelTable(bool dither, const std::array<int, 4>& thresholds, int step, Quantise quantise) {
    // Precomputes all four threshold rows, so convert does one lookup per channel instead of the
    // dither test and division for each pixel.
    ChannelTable t{};
    for (int k = 0; k < 4; ++k)
        for (int v = 0; v < 256; ++v) {
            int x = v;
            // A value whose remainder by step reaches the threshold is raised by one step before
            // quantising. Example: with step 32, threshold 16 and v 50, 50 % 32 = 18 >= 16, so 82
            // is quantised.
            if (dither && v % step >= thresholds[size_t(k)]) x = std::min(v + step, 255);
            t[size_t(k)][size_t(v)] = quint8(quantise(x));
        }
    return t;
}

} // namespace

bool CVzPicture::SetPicture(const QString& fname, int lw, int lh, short isDiza, QString* error) {
    QImage image;
    if (fname == QLatin1String("ClipBoard")) {
        // The clipboard needs a QGuiApplication; a core-only application fails here instead of
        // calling into the GUI.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return fail(error, QStringLiteral("ClipBoard: クリップボードを使えません"));
        image = QGuiApplication::clipboard()->image();
        if (image.isNull()) return fail(error, QStringLiteral("ClipBoard: クリップボードに画像がありません"));
    } else if (isResourceName(fname)) {
        // Built-in pictures live in the Qt resource system as PNG files named after fname.
        const QString path = QStringLiteral(":/pictures/%1.png").arg(fname);
        if (!QFileInfo::exists(path)) return fail(error, QStringLiteral("%1: 組込みの画像がありません").arg(fname));
        if (!readImage(path, fname, image, error)) return false;
    } else {
        if (!QFileInfo(fname).isFile()) return fail(error, QStringLiteral("%1: ファイルがありません").arg(fname));
        if (!readImage(fname, fname, image, error)) return false;
    }
    QString reason;
    if (!SetImage(image, lw, lh, isDiza, &reason)) return fail(error, fname + QStringLiteral(": ") + reason);
    return true;
}

QImage CVzPicture::ReadFile(const QString& path, QString* error) {
    QImage image;
    if (!QFileInfo(path).isFile()) {
        fail(error, QStringLiteral("%1: ファイルがありません").arg(QFileInfo(path).fileName()));
        return {};
    }
    if (!readImage(path, QFileInfo(path).fileName(), image, error)) return {};
    return image;
}

bool CVzPicture::SetImage(const QImage& image, int lw, int lh, short isDiza, QString* error) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return fail(error, QStringLiteral("画像がありません"));
    // Checked again here because clipboard images and images handed in by callers have not been
    // through readImage.
    if (image.width() > MaxEdge || image.height() > MaxEdge)
        return fail(error,
                    QStringLiteral("画像が大きすぎます (%1 x %2)").arg(image.width()).arg(image.height()));
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) return fail(error, QStringLiteral("画像を変換できません"));
    // The RGB32 conversion drops alpha; this pass overwrites those pixels with each colour
    // composited over white and rounded. Alpha 0 gives 255, and alpha 128 over black gives (0 +
    // 255 * 127 + 127) / 255 = 127.
    if (image.hasAlphaChannel()) {
        // Transparent and half-transparent dots are laid over white, the page's usual
        // background, rather than left as the black their colour bytes may hold.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            QRgb* dst = reinterpret_cast<QRgb*>(rgb.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                const int a = qAlpha(src[x]);
                auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                dst[x] = qRgb(over(qRed(src[x])), over(qGreen(src[x])), over(qBlue(src[x])));
            }
        }
    }

    const int oldW = rgb.width();
    const int oldH = rgb.height();
    int newW = oldW;
    int newH = oldH;
    // Fitting only shrinks, checking width first and then height on the new proportions. Example:
    // 400 x 300 into 200 x 200 becomes 200 x 150, and 100 x 400 becomes 50 x 200. A zero limit
    // keeps the original size.
    if (lw != 0 && lh != 0) {
        if (newW > lw) {
            newH = roundSize(double(newH) * lw / newW);
            newW = lw;
        }
        if (newH > lh) {
            newW = roundSize(double(newW) * lh / newH);
            newH = lh;
        }
        // Keeps a very thin picture at least one dot wide or high after rounding.
        newW = std::max(newW, 1);
        newH = std::max(newH, 1);
    }

    std::vector<quint32> source(size_t(newW) * size_t(newH));
    if (newW == oldW && newH == oldH) {
        for (int r = 0; r < oldH; ++r) {
            const quint32* in = reinterpret_cast<const quint32*>(rgb.constScanLine(r));
            quint32* out = source.data() + size_t(r) * size_t(newW);
            // The alpha byte is masked off, so every stored pixel is 00RRGGBB.
            for (int c = 0; c < oldW; ++c) out[c] = in[c] & 0x00ffffffu;
        }
    } else {
        // Nearest neighbour: target row r takes source row floor(oldH * r / newH),
        // column c source column floor(c / newW * oldW).
        std::vector<int> column(static_cast<size_t>(newW));
        // The column map is computed once for all rows. Example: 400 columns shrunk to 200 map
        // target column c to source column 2c.
        for (int c = 0; c < newW; ++c)
            column[size_t(c)] = std::clamp(int(std::floor(double(c) / newW * oldW)), 0, oldW - 1);
        for (int r = 0; r < newH; ++r) {
            const int sr = std::clamp(int((qint64(oldH) * r) / newH), 0, oldH - 1);
            const quint32* in = reinterpret_cast<const quint32*>(rgb.constScanLine(sr));
            quint32* out = source.data() + size_t(r) * size_t(newW);
            for (int c = 0; c < newW; ++c) out[c] = in[column[size_t(c)]] & 0x00ffffffu;
        }
    }

    // Every failure return comes before this point, so state changes only on success. The
    // four-level flag is taken from Mono4Mode at each import.
    m_width = newW;
    m_height = newH;
    m_source = std::move(source);
    m_mono4 = Mono4Mode;
    m_isDiza = isDiza;
    convert();
    return true;
}

void CVzPicture::setColormode(short mode) {
    m_colorMode = mode;
    // An empty picture has no pixels to convert, but the mode is still stored.
    if (!IsEmpty()) convert();
}

void CVzPicture::convert() {
    const bool dither = m_isDiza != 0;
    const size_t n = m_source.size();
    m_display.resize(n);
    const quint32* src = m_source.data();
    quint32* dst = m_display.data();

    // Runs body(threshold index, source pixel) for every pixel, row by row.
    auto eachPixel = [&](auto body) {
        for (int r = 0; r < m_height; ++r) {
            // The threshold index is (row mod 2) * 2 + (column mod 2), so the same 2 x 2 pattern
            // repeats over the whole picture.
            const int k = (r & 1) << 1;
            const size_t row = size_t(r) * size_t(m_width);
            for (int c = 0; c < m_width; ++c) dst[row + size_t(c)] = body(size_t(k | (c & 1)), src[row + size_t(c)]);
        }
    };

    // In Grey16 the grey value is dithered in steps of 16 and cut to a multiple of 16. Example: g
    // 100 at threshold 8 stays 100, since 100 % 16 = 4, and gives 96; at threshold 0 it becomes
    // 116 and gives 112.
    if (m_colorMode == Grey16) {
        // Grey level to display colour (four levels and the blue panel's tint applied).
        PixelTable table{};
        const std::array<int, 4> thresholds{8, 0, 4, 12};
        const bool blueTint = BlueMode;
        for (int k = 0; k < 4; ++k)
            for (int g = 0; g < 256; ++g) {
                int x = g;
                if (dither && g % 16 >= thresholds[size_t(k)]) x = std::min(g + 16, 255);
                int level = x / 16 * 16;
                // Four-level mode keeps only 0, 80, 160 and 240, so 96 and 112 both become 80.
                if (m_mono4) level = level / 80 * 80;
                quint32 rgb;
                // Example tint: level 96 gives green round(81.6) = 82 and blue round((48 + 128) *
                // 0.85) = 150.
                if (blueTint) {
                    const quint32 gg = quint32(std::nearbyint(level * 0.85));
                    const quint32 bb = quint32(std::nearbyint((level / 2.0 + 128) * 0.85));
                    rgb = (quint32(level) << 16) | (gg << 8) | bb;
                } else {
                    rgb = quint32(level) * 0x010101u;
                }
                table[size_t(k)][size_t(g)] = rgb;
            }
        eachPixel([&](size_t k, quint32 p) { return table[k][size_t(greyOf(p))]; });
    } else if (m_colorMode == Colors256) {
        const std::array<int, 4> t{16, 0, 8, 24};
        const std::array<int, 4> t2{32, 0, 16, 48};
        const ChannelTable rt = channelTable(dither, t2, 32, [](int v) { return v / 32 * 36; });
        const ChannelTable gt = channelTable(dither, t, 32, [](int v) { return v / 32 * 36; });
        const ChannelTable bt = channelTable(dither, t, 32, [](int v) { return v / 64 * 85; });
        eachPixel([&](size_t k, quint32 p) {
            return (quint32(rt[k][size_t(red(p))]) << 16) | (quint32(gt[k][size_t(green(p))]) << 8) |
                   quint32(bt[k][size_t(blue(p))]);
        });
    } else {
        // Any other mode is treated as 64 colours: four levels per channel, dithered in steps of
        // 64. Example: v 100 at threshold 16 has 100 % 64 = 36, becomes 164 and gives 170; without
        // dither it gives 85.
        const ChannelTable ct = channelTable(dither, {32, 0, 16, 48}, 64, [](int v) { return v / 64 * 85; });
        eachPixel([&](size_t k, quint32 p) {
            return (quint32(ct[k][size_t(red(p))]) << 16) | (quint32(ct[k][size_t(green(p))]) << 8) |
                   quint32(ct[k][size_t(blue(p))]);
        });
    }

    // The painted copy: the same pixels with the opaque alpha byte the image format expects.
    if (m_image.width() != m_width || m_image.height() != m_height || m_image.format() != QImage::Format_RGB32 ||
        !m_image.isDetached())
        m_image = QImage(m_width, m_height, QImage::Format_RGB32);
    // m_image is reused when its size and format already match and it is not shared; otherwise a
    // new image is made, so no old pixels are copied only to be overwritten.
    for (int r = 0; r < m_height; ++r) {
        quint32* out = reinterpret_cast<quint32*>(m_image.scanLine(r));
        const quint32* in = dst + size_t(r) * size_t(m_width);
        for (int c = 0; c < m_width; ++c) out[c] = in[c] | 0xff000000u;
    }
}

// Draws only the reduced image; the source pixels are never painted.
void CVzPicture::PaintPicture(QPainter& hdc, int x, int y, int w, int h) const {
    if (IsEmpty()) return;
    if (w != 0 && h != 0)
        hdc.drawImage(QRect(x, y, w, h), m_image);
    else
        hdc.drawImage(QPoint(x, y), m_image);
}
