#pragma once
#include <QString>
#include <QtGlobal>

#include <vector>

// The terminal's 16-dot character generator: the glyphs of the Japanese GNU Unifont
// hex file ("XXXX:" and 32 or 64 hex digits), read once.
class SimFontRom {
public:
    explicit SimFontRom(const QString& hexPath);
    // The font installed with the system, read on first use and kept.
    static const SimFontRom& Default();

    // 16 rows of a glyph, leftmost column in bit 15; nullptr when the font has none.
    const quint16* Rows(char16_t code) const;
    // 8 or 16; 0 when the font has no glyph for the code.
    int Width(char16_t code) const;
    bool IsEmpty() const { return m_widths.empty(); }

private:
    std::vector<qint32> m_index;
    std::vector<quint16> m_rows;
    std::vector<quint8> m_widths;
};
