#include "widgets/CVzChartGraf.h"

#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <QPoint>

#include <algorithm>

using Vizmo_Define::CLng;
using Vizmo_Define::Int;

double CVzChartGraf::width() const { return double(columwidth) * (Colum - 1); }

void CVzChartGraf::ReDraw(QPainter& hdc) const {
    DrawBackground(hdc);
    const int l = CLng(left()), t = CLng(top()), h = CLng(height());
    // The step is half the height shared among the gaps between points; one point has
    // no gap and stands alone at half height.
    const int s = Colum > 1 ? Int(50.0 / (Colum - 1) * h / 100) : 0;
    QPoint pts[MaxColum];
    const int n = std::clamp<int>(Colum, 1, MaxColum);
    int y = SampleBase();
    for (int i = 0; i < n; ++i) {
        pts[i] = QPoint(l + i * columwidth, y);
        // Up by two steps after each odd point (counted from 1), down by one after each
        // even point.
        y += (i % 2 == 0) ? -2 * s : s;
    }
    DrawSub::DrawPolyline(hdc, pts, n, Color.RGBColor());
    if (memIndex == -1) DrawSub::DrawWarningMark(hdc, l, t);
}

void CVzChartGraf::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const int l = CLng(left()), t = CLng(top());
    ExportBackground(out);
    ScriptLineBuilder("GX").line(out);
    ScriptLineBuilder("GL,")
        .num(l)
        .field(t)
        .field(l + CLng(width()) - 1)
        .field(t + CLng(height()) - 1)
        .line(out);
    ScriptLineBuilder("GD,").num(Colum).line(out);
    ScriptLineBuilder("GF,").str(Color.GetVz256Color()).line(out);
    ExportMemory(out);
    ScriptLineBuilder("GE").line(out);
    p.Add(ExportSizeKsv850());
}

QString CVzChartGraf::CreateReadTableCSV(int page) const {
    return ReadTableRow(page, QStringLiteral("折れ線グラフ"));
}

void CVzChartGraf::Clamp() {
    CVzGraf::Clamp();
    columwidth = std::clamp<short>(columwidth, 1, MaxPitch);
}

void CVzChartGraf::Fields(EvzRecord& rec) {
    rec.position(*this, false).number(Colum).number(columwidth);
    heightField(rec);
    rec.number(memIndex).color(Color).color(m_back).text(m_caption).boolean(IsMoveLock);
}
