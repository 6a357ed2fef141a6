/*
 * Implements the clock and calendar field, whose look is derived entirely from OBJTYPE, vzFormat,
 * withWeek, size and pitch. These settings select a sample text, which sets the width together
 * with the character size and pitch; the size code alone sets the height. sizeCode and formatCode
 * clamp their values before any table lookup, so the arrays stay in range even before Loadevz
 * normalises a record. The field is saved as a keyword line plus one record line, exported as a
 * single KSV740 command, and written to C as a placeholder comment only.
 */
#include "widgets/CVzClock_Calendar.h"

#include "core/CVzDoc.h"
#include "core/Cp932.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRecord.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"

#include <algorithm>

using namespace Vizmo_Define;

namespace {

// Sample texts by format: calendar without and with the week day, and clock.
const char* const kCalendar[4] = {"YYYY年MM月DD日", "DD/Mon/YYYY", "MM月DD日", "DD/Mon______"};
// The week-day variants keep the same format order as kCalendar.
const char* const kCalendarWeek[4] = {"YYYY年MM月DD日(Ｗ)", "DD(WEK)/Mon/YYYY", "MM月DD日(Ｗ)", "DD(WEK)/Mon______"};
const char* const kClock[4] = {"HH時MM分SS秒", "HH:MM:SS", "HH時MM分", "HH:MM"};

} // namespace

// Both colours start at 0 until the user or a record sets them.
CVzClock_Calendar::CVzClock_Calendar(short objtype) : OBJTYPE(objtype) {
    m_fore.setRGBColor(0);
    m_back.setRGBColor(0);
}

// Clamping keeps the heights table and the width factor within their four cases.
int CVzClock_Calendar::sizeCode() const { return std::clamp<qint32>(size, 0, 3); }

int CVzClock_Calendar::formatCode() const { return std::clamp<int>(vzFormat, 0, 3); }

QString CVzClock_Calendar::SampleText() const {
    const int f = formatCode();
    if (OBJTYPE == Clock) return QString::fromUtf8(kClock[f]);
    return QString::fromUtf8(withWeek ? kCalendarWeek[f] : kCalendar[f]);
}

double CVzClock_Calendar::width() const {
    // Size 1 keeps factor 1: it is as wide as size 0 and only taller.
    const int factor = sizeCode() == 2 ? 2 : sizeCode() == 3 ? 3 : 1;
    const QString sample = SampleText();
    double w = 0;
    // For example, "HH:MM" at size 0 with pitch 2 gives 5 × 8 + 2 × 4 = 48; each two-byte
    // character such as "時" counts 16.
    for (QChar c : sample) w += (Cp932::ByteLength(QString(c)) == 1 ? 8 : 16) * factor;
    if (!sample.isEmpty()) w += double(pitch) * double(sample.size() - 1);
    return w;
}

// Sizes 1 and 2 share a height of 32.
double CVzClock_Calendar::height() const {
    static constexpr int heights[4] = {16, 32, 32, 48};
    return heights[sizeCode()];
}

bool CVzClock_Calendar::IsSize() const {
    const CVzDoc* doc = Parent();
    return width() <= (doc ? doc->DocWidth() : 320);
}

bool CVzClock_Calendar::IsExistPoint(double x, double y) const {
    // The edges are inclusive, so a hit is accepted up to left + width, one past the outline's
    // right edge x2.
    return left() <= x && x <= left() + width() && top() <= y && y <= top() + height();
}

void CVzClock_Calendar::ReSizeDraw(int, double, double, QPainter&, qint32, double& x1, double& y1, double& x2,
                                   double& y2) const {
    // The size follows the format: the outline stays the field.
    x1 = left();
    y1 = top();
    // x2 and y2 are the last pixels of the field, not one past them.
    x2 = left() + width() - 1;
    y2 = top() + height() - 1;
}

void CVzClock_Calendar::addStart(double x, double y) { startAtPointer(x, y); }

void CVzClock_Calendar::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) { followPointer(hdc, x, y); }

void CVzClock_Calendar::ReDraw(QPainter& hdc) const {
    // The sample is drawn in the terminal's font at the clamped size code and the stored pitch.
    DrawSub::DrawTerminalText(hdc, CLng(left()), CLng(top()), SampleText(), sizeCode(), pitch, 0, m_fore.RGBColor(),
                              m_back.RGBColor(), 0);
}

// --- record ---

void CVzClock_Calendar::Fields(EvzRecord& rec) {
    // The order of the calls sets the order of the values in the record line.
    rec.position(*this, false)
        .color(m_fore)
        .color(m_back)
        .number(pitch)
        .number(size)
        .number(OBJTYPE)
        .number(vzFormat)
        .number(withWeek)
        .boolean(IsMoveLock);
}

void CVzClock_Calendar::SaveEvz(EvzWriter& w) const {
    // A keyword line, then one record line separated by MemRecord::Sep.
    w.line(FileKeyword());
    w.line(recordLine(MemRecord::Sep));
}

void CVzClock_Calendar::Loadevz(EvzReader& r) {
    readRecordLine(r, r.readLineView(), MemRecord::Sep);
    // A damaged record loads with its settings brought into the ranges the dialog offers
    // (the pitch into that of a text), so the size and the drawing stay sane.
    OBJTYPE = OBJTYPE == Clock ? Clock : Calendar;
    vzFormat = short(std::clamp<int>(vzFormat, 0, 3));
    withWeek = withWeek ? 1 : 0;
    pitch = std::clamp<qint32>(pitch, 0, 10);
    size = std::clamp<qint32>(size, 0, 3);
}

// --- scripts ---

void CVzClock_Calendar::ExportKsv740(ScriptOut& out, ProgressSink& p) const {
    const qint32 x = CLng(left()), y = CLng(top());
    if (OBJTYPE == Clock) {
        // The clock command has no week field; formats 0..3 go out as 1..4.
        ScriptLineBuilder("JT,")
            .num(vzFormat + 1)
            .field(size)
            .field(m_fore.GetVz256Color())
            .field(m_back.GetVz256Color())
            .field(x)
            .field(y)
            .line(out);
    } else {
        // The calendar command carries the week flag right after the format.
        ScriptLineBuilder("JD,")
            .num(vzFormat + 1)
            .field(withWeek)
            .field(size)
            .field(m_fore.GetVz256Color())
            .field(m_back.GetVz256Color())
            .field(x)
            .field(y)
            .line(out);
    }
    p.Add(ExportSizeKsv740());
}

void CVzClock_Calendar::ExportC(ScriptOut& out) const {
    // No drawing code is produced for C, only a comment marking the spot.
    WriteScriptLine(out, OBJTYPE == Clock ? QStringLiteral("\t/*ここに時計を描画します*/")
                                          : QStringLiteral("\t/*ここにカレンダーを描画します*/"));
}
