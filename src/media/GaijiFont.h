#pragma once
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

// The glyphs of the user-defined characters, read from a BDF font file that the user
// keeps (Linux has no per-user character area). Only the private-use characters that the
// first gaiji row maps to are kept. A glyph is drawn into a 16 x 16 cell whose baseline is
// the font's ascent below the top, as a 16-dot font draws its characters.
class GaijiFont {
public:
    // Reads the file. False when it cannot be opened (then every glyph is blank);
    // problems inside the file skip the glyph concerned and are noted in Problem().
    bool Load(const QString& path);
    // The first problem met while reading, "" when none.
    const QString& Problem() const { return m_problem; }
    int GlyphCount() const { return static_cast<int>(m_glyphs.size()); }
    // Sets the ink dots (colour index 1) of the character's glyph in a 16 x 16 one-bit
    // image; dots outside the cell are clipped. Nothing when the font has no such glyph.
    void Draw(char32_t character, QImage& cell) const;

    // Files larger than this are not read (a glyph file of the 188 characters is a few
    // tens of kilobytes; a full 16-dot font a few megabytes).
    static constexpr qint64 MaxFileSize = 64ll << 20;

private:
    struct Glyph {
        int width = 0, height = 0, xoff = 0, yoff = 0;
        QList<QByteArray> rows;  // each row ceil(width / 8) bytes, leftmost dot in bit 7
    };
    QHash<char32_t, Glyph> m_glyphs;
    int m_ascent = 14;
    QString m_problem;
};
