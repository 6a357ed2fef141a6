/*
 * Gives the bar graph its width, editor preview, KSV850 script block, read-table row, pitch clamp
 * and record fields, using the helpers it shares with the other graphs. The width derived from the
 * pitch is used by both the preview and the script.
 */
#include "widgets/CVzBarGraf.h"

#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <algorithm>

using Vizmo_Define::CLng;
using Vizmo_Define::Int;

// The width includes the gap after the last bar: 5 bars at a pitch of 12 give 60.
double CVzBarGraf::width() const { return double(columwidth) * Colum; }

void CVzBarGraf::ReDraw(QPainter& hdc) const {
    DrawBackground(hdc);
    const int l = CLng(left()), t = CLng(top()), h = CLng(height());
    const int bottom = t + h;  // one past the bottom edge
    const int y0 = SampleBase();
    // The rise per bar shares half the height among the bars: with Colum 5 and h 100, s = 10.
    const int s = Int(50.0 / Colum * h / 100);
    const qint32 colour = Color.RGBColor();
    for (int k = 0; k < Colum; ++k) {
        const int y = y0 - k * s;
        // Each bar reaches down to the bottom edge, so its height is bottom − y.
        DrawSub::DrawFilledBox(hdc, l + k * columwidth, y, BarWidth, bottom - y, -1, colour);
    }
    if (memIndex == -1) DrawSub::DrawWarningMark(hdc, l, t);
}

void CVzBarGraf::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const int l = CLng(left()), t = CLng(top());
    const int w = CLng(width());
    ExportBackground(out);
    ScriptLineBuilder("GY").line(out);
    // The third value is the left edge of the last bar.
    ScriptLineBuilder("GL,").num(l).field(t).field(l + w - columwidth).field(t + CLng(height()) - 1).line(out);
    ScriptLineBuilder("GD,").num(Colum).line(out);
    ScriptLineBuilder("GW,").num(BarWidth).line(out);
    ScriptLineBuilder("GF,").str(Color.GetVz256Color()).line(out);
    ExportMemory(out);
    ScriptLineBuilder("GE").line(out);
    p.Add(ExportSizeKsv850());
}

QString CVzBarGraf::CreateReadTableCSV(int page) const { return ReadTableRow(page, QStringLiteral("棒グラフ")); }

void CVzBarGraf::Clamp() {
    CVzGraf::Clamp();
    // The base clamp runs first. A pitch below BarWidth is raised to BarWidth, so bars never
    // overlap.
    columwidth = std::clamp<short>(columwidth, BarWidth, BarWidth + MaxGap);
}

void CVzBarGraf::Fields(EvzRecord& rec) {
    rec.position(*this, false).number(Colum).number(columwidth).number(BarWidth);
    heightField(rec);
    rec.number(memIndex).color(Color).color(m_back).text(m_caption).boolean(IsMoveLock);
}
