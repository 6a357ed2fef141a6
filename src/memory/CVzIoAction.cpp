/*
 * Holds one I/O trigger as two bytes, m_pattern and m_mask, which SetState and GetState convert to
 * and from eight per-bit states. GetStateString, the script block and the project record all take
 * their values from those two fields, while the memory actions live in MemActions, which writes
 * and reads its own lines. Loadevz reads the four-value line and then looks ahead one line for an
 * optional memory action list, stepping back when there is none.
 */
#include "memory/CVzIoAction.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRecord.h"

#include <QStringList>

namespace {

// Keeps only the low byte, so a negative or complemented value still prints as two hex digits,
// e.g. ~0xC0 prints as "3F".
QString hexByte(int v) { return Vizmo_Define::HexDigits(v & 0xFF, 2).toUpper(); }

} // namespace

void CVzIoAction::SetState(const BitStates& bits) {
    int pattern = 0, mask = 0;
    // Example: bit 7 High, bit 6 Low, the rest not examined gives pattern 0x80 and mask 0xC0.
    for (int n = 0; n < 8; ++n) {
        if (bits[n] == High) {
            pattern += 1 << n;
            mask += 1 << n;
        } else if (bits[n] == Low) {
            mask += 1 << n;
        }
    }
    m_pattern = static_cast<short>(pattern);
    m_mask = static_cast<short>(mask);
}

void CVzIoAction::GetState(BitStates& bits) const {
    for (int n = 0; n < 8; ++n) {
        // A set pattern bit reads as High even when its mask bit is clear, so SetState and
        // GetState round-trip only states SetState produced.
        if (m_pattern & (1 << n)) bits[n] = High;
        else if (m_mask & (1 << n)) bits[n] = Low;
        else bits[n] = NotExamined;
    }
}

QString CVzIoAction::GetStateString() const {
    BitStates bits;
    GetState(bits);
    QString s;
    for (int n = 7; n >= 0; --n)
        s += bits[n] == High ? QLatin1Char('H') : bits[n] == Low ? QLatin1Char('L') : QLatin1Char('-');
    return s + QStringLiteral("   ") + hexByte(m_pattern) + QStringLiteral("  ") + hexByte(~m_mask);
}

void CVzIoAction::ExportKsv850(ScriptOut& hport, ProgressSink& count, int page) const {
    using Vizmo_Define::WriteText;
    WriteText(QStringLiteral("IO\r\n"), hport);
    WriteText(QStringLiteral("IL,") + hexByte(m_pattern) + QLatin1Char(',') + hexByte(~m_mask) +
                  QLatin1String("\r\n"),
              hport);
    // The fixed lines are written in this order, with the memory action lines between IT and IE.
    WriteText(QStringLiteral("IR,") + QString::number(IsBuzzer) + QLatin1String("\r\n"), hport);
    WriteText(QStringLiteral("IT,") + QString::number(Delay) + QLatin1String("\r\n"), hport);
    MemActions.ExportKsv850(hport, count, page);
    WriteText(QStringLiteral("IE\r\n"), hport);
    // Five counts the IO, IL, IR, IT and IE lines; the memory action lines add their own counts.
    count.Add(5);
}

void CVzIoAction::SaveEvz(EvzWriter& w, bool saveVer) const {
    w.line(QStringLiteral("IO"));
    w.line(EvzFields().num(m_pattern).num(m_mask).num(IsBuzzer).num(Delay).str());
    MemActions.SaveEvz(w, saveVer);
}

void CVzIoAction::Loadevz(EvzReader& r) {
    // All values of the line count, the last one too when it lacks its comma.
    const QStringList f = r.readLineIn("IOACTIONS").split(QLatin1Char(','));
    // Values are taken with ShortFloor; any value missing from the line keeps its current setting.
    auto value = [&](int k) { return MemRecord::ShortFloor(MemRecord::FieldVal(r, f[k])); };
    if (f.size() > 0) m_pattern = value(0);
    if (f.size() > 1) m_mask = value(1);
    if (f.size() > 2) IsBuzzer = value(2);
    if (f.size() > 3) Delay = value(3);
    // The memory action list is optional: older files have none.
    const EvzReader::Mark m = r.mark();
    // The lookahead line is consumed only when it opens a memory action list; otherwise the reader
    // steps back so the next caller sees that line.
    if (!r.atEnd() && r.readLineIn("IOACTIONS") == QLatin1String("<MEM_ACTION>")) MemActions.Loadevz(r);
    else r.reset(m);
}
