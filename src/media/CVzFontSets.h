#pragma once
#include "media/CVzFontSet.h"

#include <QObject>

#include <array>

class CVzDoc;
class EvzReader;
class EvzWriter;
class ProgressSink;
class QPainter;
class ScriptOut;

// The project's three bitmap font sets, numbered 0 to 2. Set numbers outside that
// range are ignored (or answer false). Raises ReqPespons once for each set it writes
// into a script, right after the set's head.
class CVzFontSets : public QObject {
    Q_OBJECT
public:
    static constexpr int Sets = 3;

    explicit CVzFontSets(CVzDoc* parent = nullptr) : Parent(parent) {}

    // The owning document (its ui edits the sets).
    CVzDoc* Parent;

    // Set n; n must be 0..2.
    const CVzFontSet& Set(int n) const { return m_sets.at(static_cast<size_t>(n)); }
    // Replaces set n (ignored outside 0..2).
    void SetSet(int n, const CVzFontSet& set);

    // Opens the registration dialog (through the document's ui) on a copy of set n and
    // keeps what it returns. True when the set was replaced.
    bool setFont(int n);
    // The 13 glyphs of set n side by side (CVzFontSet::PaintAllPictures).
    void PaintAllFont(int n, QPainter& hdc, int x, int y, qint32 colour, int w = 0, int h = 0) const;
    // Paints a number text in set n's glyphs: one cell per character, the glyph size
    // scaled by the size code, filled with backColour (-1 leaves it unfilled) and the
    // glyph painted in colour; cells are pitch dots apart, the gap filled likewise.
    // Nothing happens unless n is 0..2 and the text is numeric.
    void FontWrite(int n, const QString& text, QPainter& hdc, int x, int y, qint32 colour, qint32 backColour,
                   int size, int pitch) const;
    // True for a decimal number text such as "-12.5", " 3", "+1e3".
    static bool IsNumeric(const QString& text);
    bool PictureFull(int n) const;
    bool GetSize(int n, int& w, int& h) const;
    // Replaces set n by an empty set.
    void EraseFont(int n);
    // True when any set is complete (a script would carry it).
    bool HasCompleteSet() const;

    // Project-file section "FONTSET" .. "FONTSETEND" with every complete set.
    void SaveEvz(EvzWriter& w) const;
    // Reads the section (its keyword was already read). A record goes into its set only
    // when that set is not complete, so inserting a project keeps complete sets. Throws
    // EvzError on a malformed section.
    void Loadevz(EvzReader& r);
    // Parts file: set n's record alone; reading puts a record into the first set that is
    // not complete and returns its number, or -1 (record read over) when all are.
    void SavePvz(EvzWriter& w, int n) const;
    int LoadPvz(EvzReader& r);
    // The script blocks "C<n>," of every complete set. Adds no progress.
    void ExportKsv850(ScriptOut& out, ProgressSink& count);

Q_SIGNALS:
    void ReqPespons();

private:
    static bool valid(int n) { return n >= 0 && n < Sets; }
    std::array<CVzFontSet, Sets> m_sets;
};
