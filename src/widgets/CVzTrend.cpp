/*
 * Draws, checks, saves and exports the trend graph. The editor has no live samples, so ReDraw
 * plots the fixed Samples table across the box in the chosen draw type. It then marks an unbound
 * graph and, when the document asks for guides, outlines the box. Loading goes through the base
 * reader and then Normalize. SavePvz writes either the full record or a copy with every memory
 * cleared, while the script export and the read table name the same start, end and buffer
 * memories.
 */
#include "widgets/CVzTrend.h"

#include "core/CsvField.h"
#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/ObjectKinds.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"

#include <QPoint>

#include <algorithm>

using namespace Vizmo_Define;

namespace {

// 170 in each of the three colour bytes: a grey, used for the guide outline that is drawn last
// over the graph.
constexpr qint32 kGuide = 170 + 256 * 170 + 65536 * 170;
// The curve has one step fewer than the table has samples, so the loop in ReDraw never reaches
// Samples[40].
constexpr int kSteps = CVzTrend::SampleCount - 1;

// A dot position of a damaged record's huge box, kept where int arithmetic cannot
// overflow; such dots lie far outside any page.
int Dot(qint64 v) { return int(std::clamp<qint64>(v, -(qint64(1) << 30), qint64(1) << 30)); }

} // namespace

const short CVzTrend::Samples[SampleCount] = {65, 7,  17, 89, 28, 25, 20, 61, 6,  63, 39, 43, 71, 74,
                                              74, 2,  20, 52, 61, 10, 93, 32, 57, 35, 80, 14, 67, 80,
                                              68, 88, 94, 37, 38, 67, 11, 98, 70, 41, 70, 51, 23};

CVzTrend::CVzTrend() = default;

// Without a parent document the caption is left as it is.
void CVzTrend::ReName() {
    if (!Parent()) return;
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, FileKeyword());
}

QString CVzTrend::StartText() const { return MemRefText(MemCounter, memIndexST, IsRefST, RefIndexST, RefOffsetST); }

QString CVzTrend::EndText() const { return MemRefText(MemCounter, memIndexEN, IsRefEN, RefIndexEN, RefOffsetEN); }

// Start and end count as chosen when either a memory or a reference index is set; the buffer has
// no reference form, so only memIndexBF decides.
bool CVzTrend::IsUnbound() const {
    return (memIndexST == -1 && RefIndexST == -1) || (memIndexEN == -1 && RefIndexEN == -1) || memIndexBF == -1;
}

bool CVzTrend::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}

void CVzTrend::ReDraw(QPainter& hdc) const {
    const int l = CLng(left()), t = CLng(top()), w = CLng(width()), h = CLng(height());
    const qint32 back = m_back.RGBColor(), fore = m_fore.RGBColor();
    // The background goes first so the curve, the warning mark and the guide outline all lie on
    // top of it.
    DrawSub::DrawFilledBox(hdc, l, t, w, h, -1, back);
    // A box with no width or height gets no curve, but still gets the mark and the guide.
    if (w > 0 && h > 0) {
        // Time runs along one axis in kSteps equal steps; a value sits at its percentage
        // of the other axis, from the bottom edge (left to right) or the left edge (top
        // to bottom). Whole dots, the last step on the far edge.
        const bool across = Direction == 0;
        // Spans are one less than the size so the last dot lands on the far edge: with w = 161 and
        // h = 101, step 1 sits 4 dots right of l, step 40 at l + 160, and 65 % at t + 100 - 65 = t
        // + 35.
        const qint64 timeSpan = qint64(across ? w : h) - 1, valueSpan = qint64(across ? h : w) - 1;
        auto at = [&](int step, int percent) {
            const qint64 s = qint64(step) * timeSpan / kSteps;
            const qint64 v = qint64(percent) * valueSpan / 100;
            // Across, values grow upward from the bottom edge, hence h - 1 - v; down the page,
            // they grow rightward from the left edge.
            return across ? QPoint(Dot(l + s), Dot(qint64(t) + h - 1 - v)) : QPoint(Dot(l + v), Dot(t + s));
        };
        for (int k = 1; k <= kSteps; ++k) {
            // For k = 1 prev is Samples[0] itself, so the first piece of the outline and line
            // types has no rise.
            const int cur = Samples[k - 1], prev = Samples[k >= 2 ? k - 2 : 0];
            switch (DrawType) {
            // A step: up or down at step k-1 from the old value to the new one, then flat to step
            // k.
            case ShapeOutline: {
                const QPoint pts[3] = {at(k - 1, prev), at(k - 1, cur), at(k, cur)};
                DrawSub::DrawPolyline(hdc, pts, 3, fore);
                break;
            }
            case ShapeBars: {
                const QPoint a = at(k - 1, 0), b = at(k, cur);
                // One step long, from the zero edge to the value; the next bar begins
                // where this one ends.
                const int x1 = std::min(a.x(), b.x()), y1 = std::min(a.y(), b.y());
                const int x2 = std::max(a.x(), b.x()), y2 = std::max(a.y(), b.y());
                // Along the time axis the far end is left out: step 1 spanning l to l + 4 gives a
                // bar 4 dots wide, and the next bar starts at l + 4. Across the value axis both
                // ends are kept. When steps are under a dot apart, a bar still gets one dot.
                const int bw = Dot(across ? std::max(1, x2 - x1) : qint64(x2) - x1 + 1);
                const int bh = Dot(across ? qint64(y2) - y1 + 1 : std::max(1, y2 - y1));
                DrawSub::DrawFilledBox(hdc, x1, y1, bw, bh, -1, fore);
                break;
            }
            case ShapePoints: {
                // Flat pieces only, with no join between levels.
                const QPoint pts[2] = {at(k - 1, cur), at(k, cur)};
                DrawSub::DrawPolyline(hdc, pts, 2, fore);
                break;
            }
            case ShapeLines: {
                // A straight piece from the previous value at step k-1 to this value at step k.
                const QPoint pts[2] = {at(k - 1, prev), at(k, cur)};
                DrawSub::DrawPolyline(hdc, pts, 2, fore);
                break;
            }
            default: break;
            }
        }
    }
    if (IsUnbound()) DrawSub::DrawWarningMark(hdc, l, t);
    // Drawn last, over the curve and the mark.
    if (Parent() && Parent()->IsDrawGuide) DrawSub::DrawFilledBox(hdc, l, t, w, h, kGuide, -1);
}

void CVzTrend::Fields(EvzRecord& rec) {
    // The order here is the order of the fields in the record.
    rec.position(*this)
        .color(m_fore)
        .color(m_back)
        .boolean(IsMoveLock)
        .number(memIndexST)
        .boolean(IsRefST)
        .number(RefIndexST)
        .number(RefOffsetST)
        .number(memIndexEN)
        .boolean(IsRefEN)
        .number(RefIndexEN)
        .number(RefOffsetEN)
        .number(memIndexBF)
        .number(Direction)
        .number(MaxPos)
        .number(MinPos)
        .number(DrawType)
        .text(m_caption);
}

// Min is brought into range before Max, because Max must end at least one above it: MinPos 70000
// becomes 65534, and then MaxPos is forced to 65535.
void CVzTrend::Normalize() {
    Direction = std::clamp<short>(Direction, 0, 1);
    DrawType = std::clamp<short>(DrawType, ShapeOutline, ShapeLines);
    // A buffer the terminal does not have is no buffer at all.
    if (memIndexBF < -1 || memIndexBF > 3) memIndexBF = -1;
    MinPos = std::clamp<qint32>(MinPos, 0, 65534);
    MaxPos = std::clamp<qint32>(MaxPos, MinPos + 1, 65535);
}

void CVzTrend::Loadevz(EvzReader& r) {
    CVzObject::Loadevz(r);
    Normalize();
}

void CVzTrend::SavePvz(EvzWriter& w) const {
    const CVzDoc* doc = Parent();
    if (doc && doc->PartsWithMeminfo) {
        SaveEvz(w);
        return;
    }
    // The cleared memories go into a copy, so this object itself keeps its memories.
    CVzTrend unbound(*this);
    unbound.memIndexST = unbound.memIndexEN = unbound.memIndexBF = -1;
    unbound.IsRefST = unbound.IsRefEN = false;
    unbound.RefIndexST = unbound.RefOffsetST = unbound.RefIndexEN = unbound.RefOffsetEN = -1;
    unbound.SaveEvz(w);
}

// Six lines, matching ExportSizeKsv850, which is also what the progress sink is advanced by.
void CVzTrend::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    // The far corner is inclusive: a box at left 10, width 100 gives x2 = 109.
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    ScriptLineBuilder("TS").line(out);
    ScriptLineBuilder("Tr,").num(x1).field(y1).field(x2).field(y2).field(Direction).line(out);
    ScriptLineBuilder("TR,").num(MinPos).field(MaxPos).line(out);
    // The buffer as MB plus its number, then the start and end reference texts, then a closing
    // comma.
    ScriptLineBuilder("Tm,MB").num(memIndexBF).field(StartText()).field(EndText()).ascii(",").line(out);
    ScriptLineBuilder("TT,").num(DrawType).field(m_fore.GetVz256Color()).field(m_back.GetVz256Color()).line(out);
    ScriptLineBuilder("Te").line(out);
    p.Add(ExportSizeKsv850());
}

// Three rows, one each for start, end and buffer, all sharing the page and caption tail. IsRef is
// passed as false, so the rows name memIndexST and memIndexEN directly; an unset buffer gives
// MB-1.
QString CVzTrend::CreateReadTableCSV(int page) const {
    const QString tail =
        QLatin1Char(',') + QString::number(page) + QLatin1Char(',') + Vizmo_Define::CsvField(m_caption);
    return MemRefText(MemCounter, memIndexST, false, -1, -1) + tail + QStringLiteral(",トレンドST\r\n") +
           MemRefText(MemCounter, memIndexEN, false, -1, -1) + tail + QStringLiteral(",トレンドEN\r\n") +
           QStringLiteral("MB") + QString::number(memIndexBF) + tail + QStringLiteral(",トレンドBF\r\n");
}
