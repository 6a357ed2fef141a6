#pragma once
#include <QString>
#include <QtGlobal>

#include <array>
#include <mutex>
#include <unordered_map>
#include <vector>

// The bitmaps of the terminal's 16-dot character generator, read from a GNU Unifont
// hex file ("XXXX:" followed by 32 hex digits for an 8 x 16 glyph or 64 for a 16 x 16
// one). Every glyph is kept as 16 rows of 16 bits, the leftmost column in bit 15; an
// 8-dot glyph fills the left half. A file that is missing or unreadable gives an empty
// set, and a malformed line is skipped: the renderer then draws empty cells.
class TerminalGlyphs {
public:
    explicit TerminalGlyphs(const QString& hexPath);

    // The Japanese Unifont that the editor draws terminal text with, read once on first
    // use (thread-safe) and kept for the life of the program.
    static const TerminalGlyphs& Default();
    static QString DefaultPath();

    // The 16 rows of the glyph of a code point of the basic plane, or nullptr when the
    // file has none.
    const quint16* Rows(char16_t code) const {
        const qint32 i = m_index[code];
        return i < 0 ? nullptr : m_rows.data() + static_cast<size_t>(i) * 16;
    }
    // Width of that glyph in the file (8 or 16), 0 when missing.
    int GlyphWidth(char16_t code) const {
        const qint32 i = m_index[code];
        return i < 0 ? 0 : m_widths[static_cast<size_t>(i)];
    }
    int Count() const { return static_cast<int>(m_widths.size()); }

    // The glyph of `code` spread over a cell of `columns` glyph columns (8 or 16), each
    // `factor` dots wide (1 to 3): 16 rows whose bit 63 is the cell's first dot. The
    // glyph is cut to the cell; a missing glyph gives empty rows. Built once per code,
    // width and factor and kept (thread-safe; the rows stay valid for the life of this
    // object).
    const quint64* CellRows(char16_t code, int columns, int factor) const;

private:
    void parse(const QByteArray& data);

    std::vector<qint32> m_index;   // code point -> glyph number, -1 when none
    std::vector<quint16> m_rows;   // 16 rows per glyph
    std::vector<quint8> m_widths;  // 8 or 16 per glyph
    mutable std::mutex m_cellMutex;
    mutable std::unordered_map<quint32, std::array<quint64, 16>> m_cells;
};
