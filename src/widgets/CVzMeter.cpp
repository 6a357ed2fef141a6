/*
 * Draws, stores and exports the bar meter. ReDraw paints the frame and background box, then a
 * sample bar covering 70 % of the box from the Direction side, then the frame again on top.
 * Records go through Fields in one field order for both writing and reading, and Loadevz runs
 * Normalize to bring read values back into range. Parts files get an unbound copy unless the
 * document keeps memories. The terminal export writes an optional frame, then an ES..EE block with
 * the bar's box, memory and range, direction and colours.
 */
#include "widgets/CVzMeter.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "memory/MemRecord.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"
#include "shapes/CVzRect.h"
#include "widgets/WidgetSpec.h"

#include <algorithm>
#include <climits>

using namespace Vizmo_Define;

namespace {

// Largest magnitude allowed for MaxPos and MinPos.
constexpr qint32 kMaxValue = 999999999;

} // namespace

CVzMeter::CVzMeter() {
    BgColor.setRGBColor(100 + 256 * 255 + 65536 * 100);
    MeterColor.setRGBColor(255 + 256 * 100 + 65536 * 100);
}

void CVzMeter::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

QString CVzMeter::MemText() const { return MemRefText(MemCounter, memIndex, IsRef, RefIndex, RefOffset); }

bool CVzMeter::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}

void CVzMeter::ReDraw(QPainter& hdc) const {
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 frame = m_frame.RGBColor();
    DrawSub::DrawFilledBox(hdc, l, t, w, h, frame, BgColor.RGBColor());
    // The sample value fills 70 % of the box from the side where the bar starts.
    const int bw = int(qint64(w) * 7 / 10), bh = int(qint64(h) * 7 / 10);
    const qint32 bar = MeterColor.RGBColor();
    // The far side in 64 bits: a damaged record's box may reach past the int range.
    const qint64 right = qint64(l) + w, bottom = qint64(t) + h;
    // FromLeft and any other value draw from the top-left corner; FromRight and FromBottom anchor
    // the bar at the far side, e.g. l=10, w=100 gives bw=70 and the bar starting at x=40.
    switch (Direction) {
    case FromRight:
        if (right - bw <= INT_MAX) DrawSub::DrawFilledBox(hdc, int(right - bw), t, bw, h, -1, bar);
        break;
    case FromBottom:
        if (bottom - bh <= INT_MAX) DrawSub::DrawFilledBox(hdc, l, int(bottom - bh), w, bh, -1, bar);
        break;
    case FromTop: DrawSub::DrawFilledBox(hdc, l, t, w, bh, -1, bar); break;
    default: DrawSub::DrawFilledBox(hdc, l, t, bw, h, -1, bar); break;
    }
    // The frame is drawn again without fill so the bar cannot cover its edge.
    DrawSub::DrawFilledBox(hdc, l, t, w, h, frame, -1);
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
}

void CVzMeter::Fields(EvzRecord& rec) {
    rec.position(*this)
        .color(m_frame)
        .color(BgColor)
        .color(MeterColor)
        .number(memIndex)
        .boolean(IsRef)
        .text(m_caption)
        .boolean(IsMoveLock)
        .number(RefIndex)
        .number(RefOffset)
        .number(Direction)
        .number(MaxPos)
        .number(MinPos)
        .number(MemSelectMode);
}

// MaxPos is clamped first and MinPos then against the new MaxPos, so MinPos < MaxPos always holds
// afterwards; e.g. MaxPos 0 and MinPos 5 become 1 and 0.
void CVzMeter::Normalize() {
    Direction = std::clamp<short>(Direction, FromLeft, FromTop);
    MaxPos = std::clamp<qint32>(MaxPos, 1, kMaxValue);
    MinPos = std::clamp<qint32>(MinPos, -kMaxValue, MaxPos - 1);
}

void CVzMeter::SaveEvz(EvzWriter& w) const {
    // The older file version gets the same record: a keyword line alone would leave the
    // rest of the file unreadable.
    w.line(FileKeyword());
    w.line(recordLine(MemRecord::Sep));
}

void CVzMeter::Loadevz(EvzReader& r) {
    // Files of the older version may hold the keyword line alone; the line after it then
    // begins the next record and is left for it.
    QStringView line;
    // With no record line the meter keeps the values it had and Normalize is not run.
    if (!readDataLineIfAny(r, line)) return;
    readRecordLine(r, line, MemRecord::Sep);
    Normalize();
}

void CVzMeter::SavePvz(EvzWriter& w) const {
    const CVzDoc* doc = Parent();
    if (doc && doc->PartsWithMeminfo) {
        SaveEvz(w);
        return;
    }
    // A plain copy with the memory fields cleared; this object itself is not touched.
    CVzMeter unbound(*this);
    unbound.memIndex = -1;
    unbound.IsRef = false;
    unbound.RefIndex = -1;
    unbound.RefOffset = -1;
    unbound.SaveEvz(w);
}

void CVzMeter::LoadPvz(EvzReader& r) {
    Loadevz(r);
    ReName();
}

void CVzMeter::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    // With a frame, the bar box shrinks by one on each side to lie inside the frame line; e.g. a
    // box 10..109 gives the bar 11..108.
    int inset = 0;
    if (!m_frame.isTransparent()) {
        // An unfilled box as the frame; the bar lies inside it.
        ScriptLineBuilder("DB,")
            .num(x1)
            .field(y1)
            .field(x2)
            .field(y2)
            .ascii(",P")
            .field(m_frame.GetVz256Color())
            .line(out);
        inset = 1;
    }
    ScriptLineBuilder("ES").line(out);
    ScriptLineBuilder("EL,")
        .num(qint64(x1) + inset)
        .field(qint64(y1) + inset)
        .field(qint64(x2) - inset)
        .field(qint64(y2) - inset)
        .line(out);
    ScriptLineBuilder("EM,").str(MemText()).field(MinPos).field(MaxPos).line(out);
    ScriptLineBuilder("ET,").num(Direction).line(out);
    ScriptLineBuilder("EC,").str(BgColor.GetVz256Color()).field(MeterColor.GetVz256Color()).line(out);
    ScriptLineBuilder("EE").line(out);
    // Progress advances by the fixed size ExportSizeKsv850 reports.
    p.Add(ExportSizeKsv850());
}

// The C export writes only a placeholder comment line.
void CVzMeter::ExportC(ScriptOut& out) const { WriteScriptLine(out, QStringLiteral("\t/*ここにメーター*/")); }

QString CVzMeter::CreateReadTableCSV(int page) const {
    return MemText() + QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption) +
           QStringLiteral(",メーター\r\n");
}

QString CVzMeter::CreateSpec(int /*page*/) const {
    // Without a document the spec shows only the reference text, with no memory name after it.
    const QString name = Parent() ? MemNameText(Parent()->MemLists, MemCounter, memIndex, IsRef) : QString();
    return WidgetSpecTable(
        {{QStringLiteral("メーター名"), m_caption}, {QStringLiteral("リンクメモリ"), MemText() + name}});
}
