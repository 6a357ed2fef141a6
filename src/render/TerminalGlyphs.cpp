/*
 * Loads a Unifont hex file into one flat table of 16-row glyph bitmaps, indexed by basic-plane
 * code point, and builds widened cell bitmaps from it on request. The constructor reads the whole
 * file and parse fills three parallel stores: m_index maps a code to a glyph number, and that
 * number picks 16 entries in m_rows and one in m_widths. Rows and GlyphWidth only read these
 * stores after construction. CellRows adds a cache behind a mutex, and Default keeps a single
 * shared instance built on first use.
 */
#include "render/TerminalGlyphs.h"

#include <QFile>

namespace {

// Gives 0 to 15 for a hex digit in either case and -1 for anything else; the parser treats -1 as a
// reason to drop the line.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

// All 65536 slots start at -1, so a lookup with any char16_t stays in range even when the file
// never opens.
TerminalGlyphs::TerminalGlyphs(const QString& hexPath) : m_index(65536, -1) {
    QFile f(hexPath);
    // An unopenable file leaves every slot at -1 and no glyphs, so lookups report missing glyphs
    // rather than failing.
    if (!f.open(QIODevice::ReadOnly)) return;
    parse(f.readAll());
}

QString TerminalGlyphs::DefaultPath() { return QStringLiteral("/usr/share/unifont/unifont_jp.hex"); }

const TerminalGlyphs& TerminalGlyphs::Default() {
    static const TerminalGlyphs glyphs(DefaultPath());
    return glyphs;
}

void TerminalGlyphs::parse(const QByteArray& data) {
    const char* p = data.constData();
    const char* const end = p + data.size();
    // These are capacity hints only; the vectors still grow if the file has more glyphs.
    m_rows.reserve(16 * 60000);
    m_widths.reserve(60000);
    while (p < end) {
        const char* eol = p;
        while (eol < end && *eol != '\n') ++eol;
        const char* lineEnd = eol;
        // Drops a trailing CR so that CRLF files give the same bitmap length as LF files.
        if (lineEnd > p && lineEnd[-1] == '\r') --lineEnd;

        // Code point: hex digits up to the colon.
        const char* q = p;
        qint64 code = 0;
        int digits = 0;
        while (q < lineEnd && *q != ':') {
            const int v = hexValue(*q);
            // A non-hex character or a seventh digit before the colon sets digits to -1, which
            // fails the digits > 0 test below.
            if (v < 0 || ++digits > 6) { digits = -1; break; }
            code = code * 16 + v;
            ++q;
        }
        // q stops on the colon, so this counts the characters after it. Example: "0041:" followed
        // by 32 digits gives 32, an 8-wide glyph. With no colon q equals lineEnd and the q <
        // lineEnd test rejects the line.
        const qint64 bitmapLength = lineEnd - (q + 1);
        // The limit of 0xFFFF matches the 65536 slots of m_index; codes from other planes are
        // skipped.
        if (digits > 0 && q < lineEnd && code <= 0xFFFF && (bitmapLength == 32 || bitmapLength == 64)) {
            ++q;
            const int bytesPerRow = bitmapLength == 32 ? 1 : 2;
            quint16 rows[16];
            bool ok = true;
            for (int r = 0; r < 16 && ok; ++r) {
                quint16 bits = 0;
                // Each row takes 2 or 4 hex digits, and the length check above ensures exactly 16
                // rows' worth remain, so q never passes lineEnd.
                for (int b = 0; b < bytesPerRow * 2; ++b) {
                    const int v = hexValue(*q++);
                    if (v < 0) { ok = false; break; }
                    bits = static_cast<quint16>((bits << 4) | v);
                }
                // An 8-wide row moves into the high byte, so its leftmost dot is bit 15. Example:
                // "3C" becomes 0x3C00.
                rows[r] = bytesPerRow == 1 ? static_cast<quint16>(bits << 8) : bits;
            }
            if (ok) {
                // The glyph number is the count of glyphs stored so far; its rows start at glyph *
                // 16 in m_rows.
                const qint32 glyph = static_cast<qint32>(m_widths.size());
                m_rows.insert(m_rows.end(), rows, rows + 16);
                m_widths.push_back(static_cast<quint8>(bytesPerRow * 8));
                m_index[static_cast<size_t>(code)] = glyph;  // a later line for the same code wins
            }
        }
        p = eol + 1;
    }
}

const quint64* TerminalGlyphs::CellRows(char16_t code, int columns, int factor) const {
    // Any width above 8 becomes 16, anything else becomes 8, and factor is clamped to 1 to 3, so
    // the cache key sees only six shapes per code.
    columns = columns > 8 ? 16 : 8;
    factor = factor < 1 ? 1 : (factor > 3 ? 3 : factor);
    // Example: 16 columns, factor 2, code 0x41 gives the key 0x10020041.
    const quint32 key = (static_cast<quint32>(columns) << 24) | (static_cast<quint32>(factor) << 16) | code;
    // The lock covers both the lookup and the insert. Pointers into an unordered_map element stay
    // valid after later inserts, so returned rows outlive the lock.
    std::lock_guard<std::mutex> lock(m_cellMutex);
    auto it = m_cells.find(key);
    if (it != m_cells.end()) return it->second.data();
    std::array<quint64, 16> cell{};
    if (const quint16* rows = Rows(code)) {
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < columns; ++c)
                if (rows[r] & (0x8000u >> c))
                    for (int k = 0; k < factor; ++k) cell[r] |= quint64(1) << (63 - (c * factor + k));
    }
    // emplace returns the newly stored array; its data pointer is cached together with the key.
    return m_cells.emplace(key, cell).first->second.data();
}
