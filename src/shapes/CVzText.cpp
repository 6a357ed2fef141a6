/*
 * Keeps a text drawn in the terminal's own font. The stored string, with 0x13 between lines, is
 * the single source: each setter of text, pitch or size reruns layout() to rebuild the split
 * lines, their widths and the derived box. Drawing, hit tests and every export read those cached
 * lines, so layout must follow any change of m_text. The record writes six comma-ended numbers,
 * then the text and two fields, each ended by 0x15; reading accepts shorter lines. The exports
 * produce DO lines, KSV730 commands, a 40-byte demonstration block or C putS calls.
 */
#include "shapes/CVzText.h"

#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"

#include <algorithm>

using namespace Vizmo_Define;

namespace {

// 0x13 separates lines inside m_text. 0x15 ends record fields, so a held text must never contain
// it.
const QChar kBreak(CVzText::LineBreak);
const QChar kFieldEnd(0x15);

// What a text may hold: line breaks as 0x13 only, never a character that ends a record
// line or a record field.
QString normalised(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r')) {
            out += kBreak;
            // CR LF counts as one break: the LF right after a CR is skipped, so "a\r\nb" becomes
            // a, 0x13, b and not two breaks.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('\n')) {
            out += kBreak;
        } else if (c == kFieldEnd) {
            // A 0x15 would end the text field of the record early, so it becomes a blank.
            out += QLatin1Char(' ');
        } else {
            out += c;
        }
    }
    return out;
}

// A line inside C double quotes: the quote and the backslash escaped.
QString cQuoted(const QString& line) {
    QString out;
    out.reserve(line.size() + 20);
    // The library takes unsigned characters; "??" is written "?\?" so that no trigraph forms.
    out += QStringLiteral("(unsigned char *)\"");
    QChar previous;
    for (QChar c : line) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') ||
            (c == QLatin1Char('?') && previous == QLatin1Char('?')))
            out += QLatin1Char('\\');
        out += c;
        previous = c;
    }
    out += QLatin1Char('"');
    return out;
}

} // namespace

// Sizes 1 and 2 give 32-dot lines and size 3 gives 48. Size 0 and any other code give 16.
int CVzText::LineHeightOf(int size) {
    switch (size) {
    case 1:
    case 2: return 32;
    case 3: return 48;
    default: return 16;
    }
}

// Size 1 keeps the 8-dot unit (taller, not wider). Size 2 uses 16 and size 3 uses 24.
int CVzText::UnitOf(int size) {
    switch (size) {
    case 2: return 16;
    case 3: return 24;
    default: return 8;
    }
}

// m_size may hold a code outside 0..3. Layout and drawing use this clamped code (7 measures as 3),
// while the record and script lines write m_size as stored.
qint32 CVzText::clampedSize() const { return std::clamp<qint32>(m_size, 0, 3); }

void CVzText::layout() {
    const QString sep(kBreak);
    // Empty text gives no lines. Otherwise split keeps empty parts, so a trailing break adds an
    // empty last line.
    m_lines = m_text.isEmpty() ? QStringList() : m_text.split(kBreak);
    const int s = clampedSize();
    m_lineWidths.clear();
    m_lineWidths.reserve(m_lines.size());
    for (const QString& line : m_lines) m_lineWidths.push_back(DrawSub::TerminalTextWidth(line, s, m_pitch));
    m_height = double(LineHeightOf(s)) * CountParts(m_text, sep);
    // Empty text gets width 0 rather than the formula, which would give pitch × (0 - 1).
    if (m_text.isEmpty()) {
        m_width = 0;
    } else {
        const double bytes = MaxPartBytes(m_text, sep);
        const double chars = double(LongestPart(m_text, sep).size());
        // For example, at size 2 with pitch 1 and a longest line of 5 bytes and 5 characters: 16 ×
        // 5 + 1 × 4 = 84 dots.
        m_width = UnitOf(s) * bytes + double(m_pitch) * (chars - 1);
    }
}

// This undoes setTEXT for line breaks only; a 0x15 that became a blank stays a blank.
QString CVzText::TEXT() const {
    QString out = m_text;
    out.replace(kBreak, QStringLiteral("\r\n"));
    return out;
}

void CVzText::setTEXT(const QString& text) {
    m_text = normalised(text);
    layout();
}

// Pitch widens the box, so the layout is rebuilt.
void CVzText::setPitch(qint32 v) {
    m_pitch = v;
    layout();
}

// Size changes both the line height and the unit, so the layout is rebuilt.
void CVzText::setSize(qint32 v) {
    m_size = v;
    layout();
}

bool CVzText::IsSize() const {
    const CVzDoc* doc = Parent();
    // Without a parent document the page is taken as 320 × 240.
    const int pw = doc ? doc->DocWidth() : 320, ph = doc ? doc->DocHeight() : 240;
    return m_width <= pw && m_height <= ph;
}

double CVzText::LineX(int i) const {
    // An index out of range falls back to the left edge rather than reading m_lineWidths.
    if (i < 0 || i >= LineCount()) return left();
    const double lw = m_lineWidths[size_t(i)];
    switch (Alignment) {
    // Right alignment shifts a line by the slack between the box width and its own width. Centre
    // shifts it by half: a 60-dot line in an 84-dot box starts at left + 12.
    case 1: return left() + (m_width - lw);
    case 2: return left() + (m_width - lw) / 2;
    default: return left();
    }
}

double CVzText::LineY(int i) const { return top() + double(i) * LineHeightOf(clampedSize()); }

// The copy's left and top are cut to whole dots through CLng, while the original keeps its own
// coordinates.
std::unique_ptr<CVzObject> CVzText::CopyObj() const {
    auto t = std::make_unique<CVzText>(*this);
    t->setLeft(CLng(left()));
    t->setTop(CLng(top()));
    return t;
}

bool CVzText::IsExistPoint(double x, double y) const {
    return left() <= x && x <= left() + m_width && top() <= y && y <= top() + m_height;
}

bool CVzText::IsExistRect(double x1, double y1, double x2, double y2) const {
    return IsBetween(x1, x2, left()) && IsBetween(x1, x2, left() + m_width) && IsBetween(y1, y2, top()) &&
           IsBetween(y1, y2, top() + m_height);
}

void CVzText::ReSizeDraw(int, double, double, QPainter&, qint32, double& x1, double& y1, double& x2,
                         double& y2) const {
    // A text is not resized: the outline stays the box.
    x1 = left();
    y1 = top();
    // The outline's right and bottom are the last dots inside the box, hence the - 1.
    x2 = left() + m_width - 1;
    y2 = top() + m_height - 1;
}

// Placing a text starts with its top-left corner at the press point.
void CVzText::addStart(double x, double y) {
    CVzObject::addStart(x, y);
    setLeft(x);
    setTop(y);
}

void CVzText::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) {
    const CVzDoc* doc = Parent();
    const int pw = doc ? doc->DocWidth() : 320, ph = doc ? doc->DocHeight() : 240;
    double l = x, t = y;
    // The preview is pushed back so the box ends at the page edge. A text wider than the page
    // therefore gets a negative left.
    if (l + m_width > pw) l = pw - m_width;
    if (t + m_height > ph) t = ph - m_height;
    setLeft(l);
    setTop(t);
    // Document dots are scaled by ratio() to screen pixels before inverting.
    const double r = ratio();
    DrawSub::InvertBox(hdc, CLng(l * r), CLng(t * r), CLng((l + m_width) * r), CLng((t + m_height) * r));
}

void CVzText::ReDraw(QPainter& hdc) const {
    const qint32 fore = m_fore.RGBColor(), back = m_back.RGBColor();
    for (int i = 0; i < LineCount(); ++i)
        DrawSub::DrawTerminalText(hdc, CLng(LineX(i)), CLng(LineY(i)), m_lines[i], clampedSize(), m_pitch, 0, fore,
                                  back, 0);
}

// --- record ---

QString CVzText::RecordLine() const {
    QString line;
    line.reserve(40 + m_text.size());
    // Left, top, colours, pitch and size go out in this fixed order, which ReadRecordLine reads
    // back field by field.
    for (double v : {left(), top(), double(m_fore.RGBColor()), double(m_back.RGBColor()), double(m_pitch),
                     double(m_size)}) {
        AppendNumber(line, v);
        line += QLatin1Char(',');
    }
    // The text runs to the first 0x15: commas stay, and nothing may end the line early.
    for (QChar c : m_text)
        line += (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == kFieldEnd) ? QLatin1Char(' ') : c;
    // This 0x15 ends the text, so the text may hold commas. The move lock and the alignment
    // follow, each with its own 0x15.
    line += kFieldEnd;
    line += BoolText(IsMoveLock);
    line += kFieldEnd;
    AppendNumber(line, Alignment);
    line += kFieldEnd;
    return line;
}

void CVzText::ReadRecordLine(EvzReader& r, QStringView line) {
    // Six comma-ended numbers, the text up to the first 0x15 (or the line end in records
    // written before the last two fields existed), then two 0x15-ended fields. A field
    // the line does not have keeps its value.
    qsizetype pos = 0;
    // A missing comma stops reading. Fields already read keep their new values, and the text and
    // the later fields keep their old ones. layout() still runs, because pitch or size may have
    // changed.
    for (int field = 0; field < 6; ++field) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), pos);
        if (comma < 0) {
            layout();
            return;
        }
        const double v = EvzRecord::FieldValue(r, line.mid(pos, comma - pos));
        switch (field) {
        case 0: setLeft(EvzRecord::Coordinate(v)); break;
        case 1: setTop(EvzRecord::Coordinate(v)); break;
        case 2: m_fore.setRGBColor(CLng(v)); break;
        case 3: m_back.setRGBColor(CLng(v)); break;
        case 4: m_pitch = CLng(v); break;
        default: m_size = CLng(v); break;
        }
        pos = comma + 1;
    }
    qsizetype end = line.indexOf(kFieldEnd, pos);
    // With no 0x15 at all, the rest of the line is the text, as in the shorter records.
    m_text = line.mid(pos, end < 0 ? -1 : end - pos).toString();
    layout();
    if (end < 0) return;
    pos = end + 1;
    end = line.indexOf(kFieldEnd, pos);
    if (end < 0) return;
    IsMoveLock = EvzRecord::FieldBool(r, line.mid(pos, end - pos));
    pos = end + 1;
    end = line.indexOf(kFieldEnd, pos);
    if (end < 0) return;
    // Alignment is read as a number and narrowed through ToShort.
    Alignment = EvzRecord::ToShort(CLng(EvzRecord::FieldValue(r, line.mid(pos, end - pos))));
}

void CVzText::SaveEvz(EvzWriter& w) const {
    // The keyword line comes first, then the record line.
    w.line(FileKeyword());
    w.line(RecordLine());
}

void CVzText::Loadevz(EvzReader& r) { ReadRecordLine(r, r.readLineView()); }

// --- scripts ---

void CVzText::WriteDO(ScriptOut& out, const QString& prefix) const {
    const QString fore = m_fore.GetVz256Color(), back = m_back.GetVz256Color();
    // One DO line is written per text line. Each carries its own aligned x and line y, truncated
    // by Int, and the raw line after a quote.
    for (int i = 0; i < LineCount(); ++i) {
        ScriptLineBuilder b;
        if (!prefix.isEmpty()) b.str(prefix);
        b.ascii("DO,");
        b.num(m_size).field(m_pitch).field(Int(LineX(i))).field(Int(LineY(i))).field(fore).field(back);
        b.ascii(",'").str(m_lines[i]).line(out);
    }
}

void CVzText::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    WriteDO(out);
    p.Add(ExportSizeKsv850());
}

void CVzText::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    ScriptLineBuilder("cb").str(m_back.VzColor()).line(out);
    ScriptLineBuilder("cf").str(m_fore.VzColor()).line(out);
    ScriptLineBuilder("r0,").num(m_size).line(out);
    ScriptLineBuilder("w,").num(m_pitch).line(out);
    // m moves to the bottom dot row, y = top + height - 1. For example, top 10 with height 32
    // gives 41. The sum is taken in 64 bits.
    ScriptLineBuilder("m").num(Int(left())).field(qint64(Int(top())) + Int(m_height) - 1).line(out);
    // The whole text goes into one P command, with its 0x13 breaks as held.
    ScriptLineBuilder("P").str(m_text).line(out);
    p.Add(ExportSizeKsv730());
}

void CVzText::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    // Only the first 40 bytes of the CP932 encoding are kept, padded with zero bytes to exactly
    // 40. They are then printed as ten rows of four hex bytes.
    QByteArray bytes = Cp932::Encode(m_text).left(40);
    bytes.append(40 - bytes.size(), '\0');
    QString block = QStringLiteral(";text\r\n13,") + Hex2(m_size) + QLatin1Char(',') + m_fore.GetVz256Color() +
                    QLatin1Char(',') + m_back.GetVz256Color() + QStringLiteral("\r\n") + DemoCoord(Int(left())) +
                    QLatin1Char(',') + DemoCoord(Int(top())) + QStringLiteral("\r\n");
    for (int row = 0; row < 10; ++row) {
        for (int k = 0; k < 4; ++k) {
            if (k) block += QLatin1Char(',');
            block += Hex2(quint8(bytes[row * 4 + k]));
        }
        block += QStringLiteral("\r\n");
    }
    block += QStringLiteral("\r\n00,00,00,00\r\n");
    // The whole block, colour codes included, is lowercased before it is written.
    WriteText(block.toLower(), out);
    p.Add(ExportSizeKsv850DEMO());
}

QString CVzText::cLine(int i) const {
    // In C every line starts at the text's left edge, whatever the alignment.
    return QStringLiteral("\tputS(") + QString::number(Int(left())) + QLatin1Char(',') +
           QString::number(Int(LineY(i))) + QLatin1Char(',') + QString::number(m_pitch) + QLatin1Char(',') +
           QString::number(m_size) + QLatin1Char(',') + cQuoted(m_lines[i]) + QLatin1Char(',') +
           m_fore.GetVzC256Color() + QLatin1Char(',') + m_back.GetVzC256Color() + QStringLiteral(");\r\n");
}

QString CVzText::ExportCstr() const {
    QString all;
    // This builds the same statements ExportC writes, one per line, joined into a single string.
    for (int i = 0; i < LineCount(); ++i) all += cLine(i);
    return all;
}

void CVzText::ExportC(ScriptOut& out) const {
    for (int i = 0; i < LineCount(); ++i) WriteText(cLine(i), out);
}
