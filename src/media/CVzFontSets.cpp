/*
 * Keeps three numeric font sets in a fixed array and passes every per-set call through valid(n),
 * so numbers outside 0..2 are ignored or answer false. Editing goes through the owning document's
 * ui on a copy, painting turns a number text into glyph cells, and the project, parts and script
 * writers carry only complete sets. Reading never overwrites a complete set: a project record
 * lands only in an incomplete slot of its own number, and a parts record lands in the first
 * incomplete slot.
 */
#include "media/CVzFontSets.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

#include <QColor>
#include <QPainter>
#include <QRegularExpression>

void CVzFontSets::SetSet(int n, const CVzFontSet& set) {
    if (valid(n)) m_sets[static_cast<size_t>(n)] = set;
}

// Works on a copy, so a cancelled dialog leaves set n untouched; only an accepted edit is stored
// and reported to the document. Without a document there is no ui, and the call fails.
bool CVzFontSets::setFont(int n) {
    if (!valid(n) || !Parent) return false;
    CVzFontSet copy = m_sets[static_cast<size_t>(n)].CopyObj();
    if (!Parent->Ui().EditFontSet(copy, n)) return false;
    m_sets[static_cast<size_t>(n)] = copy;
    Parent->MemChanged();
    return true;
}

void CVzFontSets::PaintAllFont(int n, QPainter& hdc, int x, int y, qint32 colour, int w, int h) const {
    if (valid(n)) m_sets[static_cast<size_t>(n)].PaintAllPictures(hdc, x, y, colour, w, h);
}

bool CVzFontSets::IsNumeric(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(text).hasMatch();
}

void CVzFontSets::FontWrite(int n, const QString& text, QPainter& hdc, int x, int y, qint32 colour, qint32 backColour,
                            int size, int pitch) const {
    if (!valid(n)) return;
    // Full-width digits and signs count as their half-width forms.
    const QString half = text.normalized(QString::NormalizationForm_KC);
    if (!IsNumeric(half)) return;
    const CVzFontSet& set = m_sets[static_cast<size_t>(n)];
    int cw = 0, ch = 0;
    CVzBmpFont::ScaledSize(set.width(), set.height(), size, cw, ch);
    // backColour holds red in its low byte, so 0x0000ff is red; any negative value, such as -1,
    // turns filling off.
    const bool fill = backColour >= 0;
    const QColor back(backColour & 0xff, (backColour >> 8) & 0xff, (backColour >> 16) & 0xff);
    int cx = x;
    // Example: "12" with a cell width of 8 and pitch 2 puts cells at x and x + 10. Characters
    // without a glyph, such as spaces, "e" and "E", still take a cell, which is filled but gets no
    // glyph.
    for (qsizetype i = 0; i < half.size(); ++i) {
        if (i > 0 && pitch > 0) {
            if (fill) hdc.fillRect(cx, y, pitch, ch, back);
            cx += pitch;
        }
        if (fill && cw > 0 && ch > 0) hdc.fillRect(cx, y, cw, ch, back);
        set.PaintPicture(CVzFontSet::GlyphOf(half[i]), hdc, cx, y, colour, size);
        cx += cw;
    }
}

bool CVzFontSets::PictureFull(int n) const { return valid(n) && m_sets[static_cast<size_t>(n)].PictureFull(); }

bool CVzFontSets::GetSize(int n, int& w, int& h) const {
    if (!valid(n)) return false;
    m_sets[static_cast<size_t>(n)].GetSize(w, h);
    return true;
}

void CVzFontSets::EraseFont(int n) {
    if (valid(n)) m_sets[static_cast<size_t>(n)] = CVzFontSet();
}

bool CVzFontSets::HasCompleteSet() const {
    for (const CVzFontSet& s : m_sets)
        if (s.PictureFull()) return true;
    return false;
}

void CVzFontSets::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("FONTSET"));
    for (int n = 0; n < Sets; ++n) {
        if (!m_sets[static_cast<size_t>(n)].PictureFull()) continue;
        w.line(QStringLiteral("SETNO"));
        w.number(n);
        m_sets[static_cast<size_t>(n)].SaveEvz(w);
    }
    w.line(QStringLiteral("FONTSETEND"));
}

void CVzFontSets::Loadevz(EvzReader& r) {
    while (true) {
        const QString line = r.readLineIn("FONTSETEND");
        if (line == QLatin1String("FONTSETEND")) break;
        if (line != QLatin1String("SETNO")) continue;  // other lines are passed over
        // The record is read even when n is out of range, so the reader always moves past its
        // FONT_END; an out-of-range number only makes n -1, and the record is dropped.
        const double v = r.readNumber();
        const int n = v > -1 && v < Sets ? Vizmo_Define::CLng(v) : -1;
        CVzFontSet read;
        read.Loadevz(r);
        if (valid(n) && !m_sets[static_cast<size_t>(n)].PictureFull()) m_sets[static_cast<size_t>(n)] = read;
    }
}

void CVzFontSets::SavePvz(EvzWriter& w, int n) const {
    if (valid(n)) m_sets[static_cast<size_t>(n)].SaveEvz(w);
}

int CVzFontSets::LoadPvz(EvzReader& r) {
    // The record is read before any slot is chosen, so with every set complete it is still
    // consumed and -1 is returned.
    CVzFontSet read;
    read.Loadevz(r);
    for (int n = 0; n < Sets; ++n) {
        if (!m_sets[static_cast<size_t>(n)].PictureFull()) {
            m_sets[static_cast<size_t>(n)] = read;
            return n;
        }
    }
    return -1;
}

void CVzFontSets::ExportKsv850(ScriptOut& out, ProgressSink& /*count*/) {
    for (int n = 0; n < Sets; ++n) {
        const CVzFontSet& set = m_sets[static_cast<size_t>(n)];
        if (!set.PictureFull()) continue;
        Vizmo_Define::WriteText(QStringLiteral("C%1,").arg(n), out);
        // The signal comes after the head is written and before the glyph data.
        Q_EMIT ReqPespons();
        set.ExportKsv850(out);
    }
}
