/*
 * Draws, hit-tests, saves and exports a box with corner radius RoundR. Whenever the corners do not
 * fit, it falls back to the ellipse inside the same box. Each method makes that choice itself,
 * from the radius and the current size. The record reuses the common box fields and appends the
 * radius and the move lock.
 */
#include "shapes/CVzRoundRect.h"

#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "shapes/CVzEllipse.h"

using namespace Vizmo_Define;

bool CVzRoundRect::IsExistPoint(double x, double y) const {
    // An ellipse hit test is used when the diameter exceeds either side. For example, RoundR 5 on
    // a box 8 dots wide gives 10 > 8, so the ellipse is tested.
    if (2 * RoundR > width() || 2 * RoundR > height()) {
        // With a filled interior the whole area counts as a hit; a transparent fill hits only on
        // the outline.
        if (!m_fill.isTransparent()) return DrawSub::PointInEllipse(left(), top(), width(), height(), x, y);
        return DrawSub::PointOnEllipse(left(), top(), width(), height(), x, y);
    }
    if (!m_fill.isTransparent()) return DrawSub::PointInRoundBox(left(), top(), width(), height(), RoundR, x, y);
    return DrawSub::PointOnRoundBox(left(), top(), width(), height(), RoundR, x, y);
}

void CVzRoundRect::ReDraw(QPainter& hdc) const {
    if (cornersFit())
        DrawSub::DrawFilledRoundBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), RoundR,
                                    m_outline.RGBColor(), m_fill.RGBColor());
    else
        DrawSub::DrawFilledEllipse(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), m_outline.RGBColor(),
                                   m_fill.RGBColor());
}

void CVzRoundRect::Fields(EvzRecord& rec) {
    boxFields(rec);
    rec.number(RoundR).boolean(IsMoveLock);
}

// A fitting box becomes one DN line: corner dots, radius, then the fill and outline colour codes.
// Otherwise the ellipse DC line is written. Progress grows by one line either way.
void CVzRoundRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    if (cornersFit()) {
        const Corners c = corners();
        ScriptLineBuilder("DN,")
            .num(c.x1)
            .field(c.y1)
            .field(c.x2)
            .field(c.y2)
            .field(RoundR)
            .field(m_fill.GetVz256Color())
            .field(m_outline.GetVz256Color())
            .line(out);
    } else {
        CVzEllipse::WriteDC(out, left(), top(), width(), height(), m_fill, m_outline);
    }
    p.Add(ExportSizeKsv850());
}

// The C form always calls rectangleR, without the fit check, and puts the outline colour before
// the fill (DN puts the fill first).
void CVzRoundRect::ExportC(ScriptOut& out) const {
    const Corners c = corners();
    WriteScriptLine(out, QStringLiteral("\trectangleR(%1,%2,%3,%4,%5,%6,%7);")
                             .arg(c.x1)
                             .arg(c.y1)
                             .arg(c.x2)
                             .arg(c.y2)
                             .arg(RoundR)
                             .arg(m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
}
