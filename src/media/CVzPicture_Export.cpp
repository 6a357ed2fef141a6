// The picture's project-file record, its download-script data lines and its C array.
#include "media/CVzPicture.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

#include <QByteArray>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr int MaxEdge = 8192;

// Two lower-case hex digits for every byte value.
struct HexPairs {
    char text[256][2];
    HexPairs() {
        const char* digits = "0123456789abcdef";
        for (int i = 0; i < 256; ++i) {
            text[i][0] = digits[i >> 4];
            text[i][1] = digits[i & 15];
        }
    }
};
const HexPairs& hexPairs() {
    static const HexPairs table;
    return table;
}

inline int red(quint32 p) { return int((p >> 16) & 0xff); }
inline int green(quint32 p) { return int((p >> 8) & 0xff); }
inline int blue(quint32 p) { return int(p & 0xff); }
inline int greyOf(quint32 p) { return int(std::nearbyint(0.299 * red(p) + 0.587 * green(p) + 0.114 * blue(p))); }

// The terminal's one-byte colour codes.
inline quint8 code256(quint32 p) { return quint8(red(p) / 32 * 32 + green(p) / 32 * 4 + blue(p) / 64); }
inline quint8 code64(quint32 p) { return quint8((red(p) / 64 * 4 + green(p) / 64) * 4 + blue(p) / 64); }

// Collects script lines as bytes and hands them to the output in large blocks. The
// progress count moves by one for each line once its block has been written. Lines are
// short (under a hundred bytes), so the buffer never overflows between two line ends.
class LineBlock {
public:
    LineBlock(ScriptOut& out, ProgressSink* count)
        : m_out(out), m_count(count), m_data(std::make_unique<char[]>(size_t(Block + Slack))) {}
    // Space for n more bytes (n <= a line's length).
    char* room(qsizetype n) {
        char* p = m_data.get() + m_size;
        m_size += n;
        return p;
    }
    void put(char c) { m_data[size_t(m_size++)] = c; }
    // Takes back the last byte (the comma after a row's last code).
    void drop() { --m_size; }
    void endLine() {
        put('\r');
        put('\n');
        ++m_lines;
        if (m_size >= Block) flush();
    }
    void flush() {
        if (m_size > 0) m_out.WriteRaw(m_data.get(), m_size);
        m_size = 0;
        if (m_count)
            for (; m_lines > 0; --m_lines) m_count->Add(1);
        m_lines = 0;
    }

private:
    static constexpr qsizetype Block = qsizetype(1) << 16;
    static constexpr qsizetype Slack = 256;
    ScriptOut& m_out;
    ProgressSink* m_count;
    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    long m_lines = 0;
};

// The size line and the codes of every row: at most 16 codes to a line, a full line
// ends with a comma, a row's last line without one; a row that fills its last line is
// followed by an empty line.
template <typename Code>
void writeDataLines(int width, int height, const std::vector<quint32>& pixels, ScriptOut& out, ProgressSink& count,
                    Code code) {
    count.Add(-1);
    ScriptLineBuilder size;
    size.num(width).ascii(", ").num(height).line(out);
    const HexPairs& hex = hexPairs();
    LineBlock block(out, &count);
    for (int r = 0; r < height; ++r) {
        const quint32* row = pixels.data() + size_t(r) * size_t(width);
        for (int c = 0; c < width; ++c) {
            char* p = block.room(3);
            const quint8 v = code(row[c]);
            p[0] = hex.text[v][0];
            p[1] = hex.text[v][1];
            if ((c & 15) == 15) {
                p[2] = ',';
                block.endLine();
            } else if (c == width - 1) {
                block.drop();  // no comma after the row's last code
                block.endLine();
            } else {
                p[2] = ',';
            }
        }
        if (width % 16 == 0) block.endLine();
    }
    block.flush();
}

// Decimal field of a record, within [min, max].
bool intField(QStringView f, int min, int max, int& out) {
    bool ok = false;
    const int v = f.trimmed().toInt(&ok);
    if (!ok || v < min || v > max) return false;
    out = v;
    return true;
}

} // namespace

void CVzPicture::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("PICTURE"));
    QByteArray line;
    line.append(QByteArray::number(m_width)).append(',').append(QByteArray::number(m_height)).append(',');
    // Room for every pixel at its longest (six digits and a comma), filled through a
    // pointer and cut to what was written.
    const qsizetype head = line.size();
    line.resize(head + qsizetype(m_source.size()) * 7);
    char* out = line.data() + head;
    static const char digits[] = "0123456789ABCDEF";
    for (quint32 p : m_source) {
        // Upper-case hexadecimal without leading zeros.
        p &= 0x00ffffffu;
        int n = 1;
        while (n < 6 && (p >> (4 * n)) != 0) ++n;
        for (int k = n - 1; k >= 0; --k) *out++ = digits[(p >> (4 * k)) & 15];
        *out++ = ',';
    }
    line.resize(out - line.constData());
    line.append(QByteArray::number(m_colorMode)).append(',');
    line.append(QByteArray::number(m_isDiza)).append(',');
    line.append(m_mono4 ? "True," : "False,");
    line.append("\r\n");
    w.raw(line);
}

void CVzPicture::Loadevz(EvzReader& r) {
    const QStringView line = r.readLineView();
    const QChar* s = line.data();
    const qsizetype n = line.size();
    qsizetype pos = 0;
    // The next comma-terminated field; false when no comma ends one.
    auto next = [&](QStringView& field) {
        for (qsizetype i = pos; i < n; ++i)
            if (s[i] == QLatin1Char(',')) {
                field = QStringView(s + pos, i - pos);
                pos = i + 1;
                return true;
            }
        return false;
    };

    QStringView f;
    int width = 0, height = 0;
    if (!next(f) || !intField(f, 1, MaxEdge, width)) r.fail(QStringLiteral("PICTURE: invalid width"));
    if (!next(f) || !intField(f, 1, MaxEdge, height)) r.fail(QStringLiteral("PICTURE: invalid height"));
    const size_t count = size_t(width) * size_t(height);
    // Every pixel takes at least a digit and its comma: a short line cannot hold them.
    if (size_t(n - pos) < count * 2) r.fail(QStringLiteral("PICTURE: fewer pixels than %1 x %2").arg(width).arg(height));

    // Digit values of the hexadecimal characters; -1 for anything else.
    static const auto digitValue = [] {
        std::array<qint8, 128> t;
        t.fill(-1);
        for (int c = 0; c < 10; ++c) t[size_t('0' + c)] = qint8(c);
        for (int c = 0; c < 6; ++c) t[size_t('A' + c)] = t[size_t('a' + c)] = qint8(10 + c);
        return t;
    }();
    std::vector<quint32> source(count);
    const char16_t* text = reinterpret_cast<const char16_t*>(s);
    for (size_t i = 0; i < count; ++i) {
        quint32 v = 0;
        const qsizetype start = pos;
        char16_t ch;
        while (pos < n && (ch = text[pos]) != u',') {
            const int d = ch < 128 ? digitValue[ch] : -1;
            if (d < 0 || pos - start >= 8) r.fail(QStringLiteral("PICTURE: invalid pixel value at pixel %1").arg(i + 1));
            v = (v << 4) | quint32(d);
            ++pos;
        }
        if (pos >= n) r.fail(QStringLiteral("PICTURE: fewer pixels than %1 x %2").arg(width).arg(height));
        if (pos == start) r.fail(QStringLiteral("PICTURE: empty pixel value at pixel %1").arg(i + 1));
        ++pos;  // the comma
        source[i] = v & 0x00ffffffu;
    }

    int mode = 0, dither = 0;
    if (!next(f) || !intField(f, Colors64, Grey16, mode)) r.fail(QStringLiteral("PICTURE: invalid colour mode"));
    if (!next(f) || !intField(f, 0, 1, dither)) r.fail(QStringLiteral("PICTURE: invalid dithering flag"));
    bool ok = false;
    const bool mono4 = next(f) ? Vizmo_Define::CBool(f, &ok) : false;
    if (!ok) r.fail(QStringLiteral("PICTURE: invalid four-level flag"));

    m_width = width;
    m_height = height;
    m_source = std::move(source);
    m_colorMode = short(mode);
    m_isDiza = short(dither);
    m_mono4 = mono4;
    convert();
}

void CVzPicture::Export256Bitmap(ScriptOut& out, ProgressSink& count) const {
    if (m_colorMode == Grey16)
        writeDataLines(m_width, m_height, m_source, out, count, [](quint32 p) { return quint8(greyOf(p) / 16); });
    else
        writeDataLines(m_width, m_height, m_display, out, count, code256);
}

void CVzPicture::Export64Bitmap(ScriptOut& out, ProgressSink& count) const {
    writeDataLines(m_width, m_height, m_display, out, count, code64);
}

long CVzPicture::ExportSizeBitmap() const { return long(m_width / 16 + 1) * m_height + 1; }

void CVzPicture::ExportC(ScriptOut& out) const {
    static const char upper[] = "0123456789ABCDEF";
    auto byte = [&](ScriptLineBuilder& b, int v) {
        const char text[] = {'0', 'x', upper[(v >> 4) & 15], upper[v & 15], ',', '\0'};
        b.ascii(text);
    };
    {
        ScriptLineBuilder head;
        byte(head, m_width >> 8);
        byte(head, m_width);
        byte(head, m_height >> 8);
        byte(head, m_height);
        head.line(out);
    }
    // Every code is followed by a comma except the picture's very last; a line holds up
    // to 16 codes and a row always ends its line.
    const HexPairs& hex = hexPairs();
    LineBlock block(out, nullptr);
    const size_t total = m_display.size();
    size_t i = 0;
    for (int r = 0; r < m_height; ++r) {
        for (int c = 0; c < m_width; ++c, ++i) {
            if ((c & 15) == 0) block.put('\t');
            const quint8 v = code256(m_display[i]);
            char* p = block.room(5);
            p[0] = '0';
            p[1] = 'x';
            p[2] = hex.text[v][0];
            p[3] = hex.text[v][1];
            p[4] = ',';
            if (i + 1 == total) block.drop();
            if ((c & 15) == 15 || c == m_width - 1) block.endLine();
        }
    }
    block.flush();
}
