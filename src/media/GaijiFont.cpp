#include "media/GaijiFont.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The private-use characters that CP932 gives to the codes F040 to F0FC.
constexpr char32_t FirstPrivate = 0xE000;
constexpr char32_t LastPrivate = 0xE0BB;

// A glyph of a 16-dot font is at most this many dots wide or high, and lies at most this
// far from its origin. Anything beyond is not a font of ours: it is refused before it
// can size a buffer or push a position past the range of an int.
constexpr int MaxDots = 256;
constexpr int MaxOffset = 256;

bool sizeOk(int w, int h) { return w >= 0 && h >= 0 && w <= MaxDots && h <= MaxDots; }
bool offsetOk(int v) { return v >= -MaxOffset && v <= MaxOffset; }
bool boxOk(const int* box) { return sizeOk(box[0], box[1]) && offsetOk(box[2]) && offsetOk(box[3]); }

bool toInts(const QList<QByteArray>& fields, int from, int count, int* out) {
    if (fields.size() < from + count) return false;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        out[i] = fields.at(from + i).toInt(&ok);
        if (!ok) return false;
    }
    return true;
}

} // namespace

bool GaijiFont::Load(const QString& path) {
    m_glyphs.clear();
    m_problem.clear();
    m_ascent = 14;
    // Looked at before opening: opening a FIFO waits for a writer, a device never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        m_problem = QStringLiteral("%1: not a regular file").arg(path);
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (file.size() > MaxFileSize) {
        m_problem = QStringLiteral("%1: file too large").arg(path);
        return true;
    }
    const QList<QByteArray> lines = file.read(MaxFileSize).split('\n');
    auto note = [&](int lineNo, const char* what) {
        if (m_problem.isEmpty()) m_problem = QStringLiteral("%1:%2: %3").arg(path).arg(lineNo).arg(QLatin1String(what));
    };

    bool haveAscent = false;
    int bbox[4] = {16, 16, 0, -2};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines.at(i).simplified().split(' ');
        const QByteArray& key = f.at(0);
        if (key == "FONTBOUNDINGBOX") {
            // The default box of every glyph without its own BBX: limited as BBX is.
            int box[4] = {0, 0, 0, 0};
            if (toInts(f, 1, 4, box) && boxOk(box))
                std::copy(box, box + 4, bbox);
            else
                note(int(i + 1), "bad FONTBOUNDINGBOX");
        } else if (key == "FONT_ASCENT") {
            int a = 0;
            if (toInts(f, 1, 1, &a) && offsetOk(a)) {
                m_ascent = a;
                haveAscent = true;
            } else {
                note(int(i + 1), "bad FONT_ASCENT");
            }
        } else if (key == "STARTCHAR") {
            const int start = int(i + 1);
            int encoding = -1;
            int bbx[4] = {bbox[0], bbox[1], bbox[2], bbox[3]};
            bool haveBitmap = false, bad = false;
            Glyph g;
            for (++i; i < lines.size(); ++i) {
                const QList<QByteArray> c = lines.at(i).simplified().split(' ');
                const QByteArray& k = c.at(0);
                if (k == "ENCODING") {
                    if (!toInts(c, 1, 1, &encoding)) bad = true;
                } else if (k == "BBX") {
                    // After the bitmap the box would no longer describe the rows read. A
                    // refused box leaves the one in force, so it never sizes the rows.
                    int box[4] = {0, 0, 0, 0};
                    if (haveBitmap || !toInts(c, 1, 4, box) || !boxOk(box))
                        bad = true;
                    else
                        std::copy(box, box + 4, bbx);
                } else if (k == "BITMAP") {
                    if (haveBitmap) bad = true;  // a second bitmap
                    haveBitmap = true;
                    const int bytesPerRow = (bbx[0] + 7) / 8;
                    for (int r = 0; r < bbx[1] && i + 1 < lines.size(); ++r) {
                        const QByteArray hex = lines.at(i + 1).trimmed();
                        if (hex == "ENDCHAR") break;
                        ++i;
                        QByteArray row = QByteArray::fromHex(hex);
                        if (row.size() * 2 != hex.size()) bad = true;
                        row.resize(bytesPerRow, '\0');
                        g.rows.append(row);
                    }
                } else if (k == "ENDCHAR" || k == "ENDFONT" || k == "STARTCHAR") {
                    if (k != "ENDCHAR") --i;  // let the outer loop see it
                    break;
                }
            }
            if (bad || !haveBitmap) {
                note(start, "glyph skipped (bad ENCODING, BBX or BITMAP)");
                continue;
            }
            if (encoding < int(FirstPrivate) || encoding > int(LastPrivate)) continue;
            g.width = bbx[0];
            g.height = int(g.rows.size());
            g.xoff = bbx[2];
            g.yoff = bbx[3];
            m_glyphs.insert(char32_t(encoding), g);
        }
    }
    if (!haveAscent) m_ascent = bbox[1] + bbox[3];
    return true;
}

void GaijiFont::Draw(char32_t character, QImage& cell) const {
    const auto it = m_glyphs.constFind(character);
    if (it == m_glyphs.constEnd()) return;
    const Glyph& g = *it;
    // Top row of the glyph: its top edge is yoff + height above the baseline.
    const int top = m_ascent - (g.yoff + g.height);
    for (int r = 0; r < g.rows.size(); ++r) {
        const int y = top + r;
        if (y < 0 || y >= cell.height()) continue;
        const QByteArray& row = g.rows.at(r);
        const int width = std::min<int>(g.width, int(row.size()) * 8);  // never past the row
        for (int c = 0; c < width; ++c) {
            const int x = g.xoff + c;
            if (x < 0 || x >= cell.width()) continue;
            if (static_cast<quint8>(row.at(c / 8)) & (0x80 >> (c % 8))) cell.setPixel(x, y, 1);
        }
    }
}
