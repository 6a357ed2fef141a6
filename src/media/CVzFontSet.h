#pragma once
#include "media/CVzBmpFont.h"

#include <QString>

#include <array>

class CVzUi;
class EvzReader;
class EvzWriter;
class QPainter;
class ScriptOut;

// A bitmap font for number displays: 13 glyphs of one size, in the order "0" to "9",
// "-", "+", ".". The set is complete when every glyph is present; only complete sets are
// saved with a project, written into scripts and chosen by widgets.
class CVzFontSet {
public:
    static constexpr int Glyphs = 13;

    CVzFontSet();

    // Sets the size of all glyphs, which empties them. Refused (false) when either edge
    // is negative or more than CVzBmpFont::MaxSize.
    bool SetSize(int w, int h);
    void GetSize(int& w, int& h) const { w = m_width; h = m_height; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Imports glyph num (see CVzBmpFont::SetPicture). A set without a size takes the
    // size of its first glyph (each edge limited to 48), which empties the others.
    // False for num above 12 and on failure (reason in *error).
    bool SetPicture(int num, const QString& fname, QString* error = nullptr);
    // The same from an image at hand.
    bool SetImage(int num, const QImage& image);
    // Paints glyph num (nothing for num outside 0..12 or an empty glyph).
    void PaintPicture(int num, QPainter& hdc, int x, int y, qint32 colour, int size, int w = 0, int h = 0) const;
    // The 13 glyphs side by side from (x, y): each cell the glyph size, or w / 13 by h
    // when w or h is given; an empty glyph's cell grey, a present one white with the
    // glyph in colour.
    void PaintAllPictures(QPainter& hdc, int x, int y, qint32 colour, int w = 0, int h = 0) const;
    bool PictureFull() const;
    // "0" to "9", "-", "+", "." for glyphs 0 to 12; empty otherwise.
    static QString Character(int num);
    // The glyph of a character, -1 for a character without one.
    static int GlyphOf(QChar c);
    CVzFontSet CopyObj() const { return *this; }
    const CVzBmpFont& Glyph(int num) const { return m_glyphs.at(static_cast<size_t>(num)); }

    // The set record: "FONTWIDTH", width, "FONTHEIGHT", height, per glyph "FONTSIZE",
    // the highest byte index and the bytes, then "FONT_END".
    void SaveEvz(EvzWriter& w) const;
    // Reads a record (up to and including "FONT_END") into the set. Throws EvzError on a
    // malformed record and then leaves the set as it was.
    void Loadevz(EvzReader& r);
    // The script data of the set after its "C<n>," head: the size line and the glyph
    // bytes, 16 to a line.
    void ExportKsv850(ScriptOut& out) const;

    // The ".ibf" font file: one set record. A file that cannot be written, or that is
    // malformed, truncated or too large, is reported through ui with its name, and a
    // failed load leaves the set as it was.
    bool SaveIbf(const QString& path, CVzUi& ui) const;
    bool LoadIbf(const QString& path, CVzUi& ui);

private:
    int m_width = 0;
    int m_height = 0;
    std::array<CVzBmpFont, Glyphs> m_glyphs;
};
