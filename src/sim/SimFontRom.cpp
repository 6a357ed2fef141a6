/*
 * Reads a hex font file of "code:digits" lines into a 65536-entry index from code unit to glyph
 * number. Each glyph is stored as 16 quint16 rows plus a width of 8 or 16. A file that cannot be
 * opened leaves every index entry at -1, so every lookup finds nothing.
 */
#include "sim/SimFontRom.h"

#include <QFile>

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

SimFontRom::SimFontRom(const QString& hexPath) : m_index(0x10000, -1) {
    QFile f(hexPath);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray data = f.readAll();
    for (const QByteArray& line : data.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The code must be 4 to 6 hex digits before the colon, and lines that do not fit are
        // skipped.
        if (colon < 4 || colon > 6) continue;
        bool ok = false;
        const uint code = line.left(colon).toUInt(&ok, 16);
        if (!ok || code > 0xFFFF) continue;
        QByteArray digits = line.mid(colon + 1).trimmed();
        // 32 digits make an 8-dot glyph with 2 digits per row, and 64 digits make a 16-dot glyph
        // with 4 digits per row.
        const int wide = digits.size() == 64 ? 16 : digits.size() == 32 ? 8 : 0;
        if (!wide) continue;
        quint16 rows[16];
        bool good = true;
        const int perRow = wide / 4;
        for (int r = 0; r < 16 && good; ++r) {
            quint16 v = 0;
            for (int d = 0; d < perRow; ++d) {
                const int h = hexValue(digits[r * perRow + d]);
                // A bad digit makes the whole glyph skipped. The & 15 only keeps the shift well
                // defined meanwhile.
                if (h < 0) good = false;
                v = quint16((v << 4) | (h & 15));
            }
            // 8-dot rows are moved into the high byte so that bit 15 is always the leftmost
            // column. For example, "3C" becomes 0x3C00.
            rows[r] = wide == 8 ? quint16(v << 8) : v;
        }
        if (!good) continue;
        // A repeated code re-points its index entry to the newer glyph. The older rows stay stored
        // but are no longer reachable.
        m_index[code] = qint32(m_widths.size());
        m_widths.push_back(quint8(wide));
        m_rows.insert(m_rows.end(), rows, rows + 16);
    }
}

const SimFontRom& SimFontRom::Default() {
    static const SimFontRom rom(QStringLiteral("/usr/share/unifont/unifont_jp.hex"));
    return rom;
}

const quint16* SimFontRom::Rows(char16_t code) const {
    if (m_index.empty()) return nullptr;
    // A char16_t never exceeds 0xFFFF, so it always falls within the 0x10000-entry index.
    const qint32 i = m_index[code];
    return i < 0 ? nullptr : m_rows.data() + size_t(i) * 16;
}

int SimFontRom::Width(char16_t code) const {
    if (m_index.empty()) return 0;
    const qint32 i = m_index[code];
    return i < 0 ? 0 : m_widths[size_t(i)];
}
