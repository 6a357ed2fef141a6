/*
 * Draws and exports the bevelled box. ReDraw fills the box first and then lays the frame over it.
 * Fields lists the saved values after the common box fields. The two export methods write the same
 * corners, width and colours, one as a KSV850 command and one as C.
 */
#include "shapes/CVz3DRect.h"

#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

using namespace Vizmo_Define;

CVz3DRect::CVz3DRect() {
    // Each default colour puts the same value into all three low bytes. The upper-left one (85) is
    // lower than the lower-right one (170).
    LineColorUL.setRGBColor(85 + 256 * 85 + 65536 * 85);
    LineColorBR.setRGBColor(170 + 256 * 170 + 65536 * 170);
}

void CVz3DRect::ReDraw(QPainter& hdc) const {
    const qint32 fill = m_fill.RGBColor();
    // The -1 outline is passed so that only the fill is drawn here; the frame on the next call
    // supplies the edges.
    DrawSub::DrawFilledBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), -1, fill);
    DrawSub::Draw3DFrame(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), LineColorUL.RGBColor(),
                         LineColorBR.RGBColor(), LineWidth);
}

void CVz3DRect::Fields(EvzRecord& rec) {
    boxFields(rec);
    // These fields are read and written in the order of this chain, right after the common box
    // fields.
    rec.color(LineColorUL).color(LineColorBR).number(LineWidth).boolean(IsMoveLock);
}

void CVz3DRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const Corners c = corners();
    // The DS command carries the corners, the ring count, then the fill, upper-left and
    // lower-right colours.
    ScriptLineBuilder("DS,")
        .num(c.x1)
        .field(c.y1)
        .field(c.x2)
        .field(c.y2)
        .field(LineWidth)
        .field(m_fill.GetVz256Color())
        .field(LineColorUL.GetVz256Color())
        .field(LineColorBR.GetVz256Color())
        .line(out);
    p.Add(ExportSizeKsv850());
}

void CVz3DRect::ExportC(ScriptOut& out) const {
    const Corners c = corners();
    const QString box = QStringLiteral("%1,%2,%3,%4").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2);
    WriteScriptLine(out, QStringLiteral("\t/*3D矩形を描画します*/"));
    // The C form draws the box with its outline and fill, then framerect draws the bevel from the
    // same corners.
    WriteScriptLine(out, QStringLiteral("\trectangle(%1,%2,%3);")
                             .arg(box, m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
    WriteScriptLine(out, QStringLiteral("\tframerect(%1,%2,%3,%4);")
                             .arg(box, LineColorUL.GetVzC256Color(), LineColorBR.GetVzC256Color())
                             .arg(LineWidth));
}
