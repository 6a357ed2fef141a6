/*
 * Draws and exports the emboss frame: two rings of lines on each edge in alternating colours, with
 * nothing drawn inside. Fields records the frame colours after the common box fields. Both exports
 * spell out the same eight lines.
 */
#include "shapes/CVzEmbossRect.h"

#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

using namespace Vizmo_Define;

CVzEmbossRect::CVzEmbossRect() {
    LineColorUL.setRGBColor(85 + 256 * 85 + 65536 * 85);
    LineColorBR.setRGBColor(170 + 256 * 170 + 65536 * 170);
    // Outline and fill get fixed defaults here, but only the frame colours are drawn.
    m_outline.setRGBColor(0);
    m_fill.setRGBColor(-1);
}

void CVzEmbossRect::ReDraw(QPainter& hdc) const {
    // Only the frame colours are passed, so the fill never affects the screen.
    DrawSub::DrawEmbossFrame(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), LineColorUL.RGBColor(),
                             LineColorBR.RGBColor());
}

void CVzEmbossRect::Fields(EvzRecord& rec) {
    boxFields(rec);
    // With no width, the move lock follows the two frame colours directly.
    rec.color(LineColorUL).color(LineColorBR).boolean(IsMoveLock);
}

void CVzEmbossRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const Corners c = corners();
    const QString ul = LineColorUL.GetVz256Color(), br = LineColorBR.GetVz256Color();
    // Outer lines lie on the corners and inner ones one unit in. Example: y1 0 and y2 20 put the
    // bottom pair at 20 and 19.
    const struct { qint32 xa, ya, xb, yb; const QString& col; } lines[8] = {
        {c.x1, c.y1, c.x2, c.y1, ul},
        {c.x1 + 1, c.y1 + 1, c.x2 - 1, c.y1 + 1, br},
        {c.x1 + 1, c.y2 - 1, c.x2 - 1, c.y2 - 1, ul},
        {c.x1, c.y2, c.x2, c.y2, br},
        {c.x1, c.y1, c.x1, c.y2, ul},
        {c.x1 + 1, c.y1 + 1, c.x1 + 1, c.y2 - 1, br},
        {c.x2 - 1, c.y1 + 1, c.x2 - 1, c.y2 - 1, ul},
        {c.x2, c.y1, c.x2, c.y2, br},
    };
    for (const auto& l : lines)
        ScriptLineBuilder("DL,").num(l.xa).field(l.ya).field(l.xb).field(l.yb).field(l.col).line(out);
    p.Add(ExportSizeKsv850());
}

void CVzEmbossRect::ExportC(ScriptOut& out) const {
    const Corners c = corners();
    const QString ul = LineColorUL.GetVzC256Color(), br = LineColorBR.GetVzC256Color();
    WriteScriptLine(out, QStringLiteral("\t/*ｴﾝﾎﾞｽ枠を表示します*/"));
    // lineH takes the row and then the x range; lineV takes the column and then the y range. The
    // order matches the KSV850 list.
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y1).arg(c.x1).arg(c.x2).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y1 + 1).arg(c.x1 + 1).arg(c.x2 - 1).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2, %3,%4);").arg(c.y2 - 1).arg(c.x1 + 1).arg(c.x2 - 1).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y2).arg(c.x1).arg(c.x2).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x1).arg(c.y1).arg(c.y2).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x1 + 1).arg(c.y1 + 1).arg(c.y2 - 1).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x2 - 1).arg(c.y1 + 1).arg(c.y2 - 1).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x2).arg(c.y1).arg(c.y2).arg(br));
}
