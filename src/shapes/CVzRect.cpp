/*
 * Implements the rectangle shape, along with two script helpers that other shapes use as well:
 * WriteScriptLine ends a line with CR LF, and DemoCoord writes a coordinate as two digit pairs.
 * corners() turns left, top, width and height into the inclusive corner dots that every exporter
 * writes. The record is the keyword line followed by one field line (position, size, outline and
 * fill colours, move lock), read back by loadCommon and Loadevz in the same order. Each exporter
 * writes the box in its model's command syntax, naming the two colours in that model's order.
 */
#include "shapes/CVzRect.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

using namespace Vizmo_Define;

// Every script line ends in CR LF.
void WriteScriptLine(ScriptOut& out, const QString& line) { WriteText(line + QStringLiteral("\r\n"), out); }

QString DemoCoord(qint32 v) {
    // HexDigits gives four digits, which are split into two comma-separated pairs: abcd becomes
    // ab,cd.
    QString h = HexDigits(v, 4);
    return h.left(2) + QLatin1Char(',') + h.mid(2, 2);
}

CVzRect::Corners CVzRect::corners() const {
    // Corners are inclusive: left 10 with width 5 gives x2 14.
    return {CLng(left()), CLng(top()), CLng(left() + width() - 1), CLng(top() + height() - 1)};
}

bool CVzRect::IsExistPoint(double x, double y) const {
    // A filled box hits anywhere inside; a box with a transparent fill hits only on its edge.
    if (!m_fill.isTransparent()) return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
    return DrawSub::PointOnBoxEdge(left(), top(), width(), height(), x, y);
}

void CVzRect::ReDraw(QPainter& hdc) const {
    DrawSub::DrawFilledBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), m_outline.RGBColor(),
                           m_fill.RGBColor());
}

QString CVzRect::commonFields() const {
    return EvzFields()
        .num(left())
        .num(top())
        .num(width())
        .num(height())
        .color(m_outline.RGBColor())
        .color(m_fill.RGBColor())
        .str();
}

void CVzRect::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    // One field line follows the keyword, with no empty line after it; IsMoveLock is the seventh
    // field.
    w.line(commonFields() + EvzFields().boolean(IsMoveLock).str());
}

void CVzRect::loadCommon(const FieldViews& f) {
    // Fields are read in commonFields' order, with position and size passed through Int; missing
    // fields leave the current values.
    if (f.size() > 0) setLeft(Int(Val(f[0])));
    if (f.size() > 1) setTop(Int(Val(f[1])));
    if (f.size() > 2) setWidth(Int(Val(f[2])));
    if (f.size() > 3) setHeight(Int(Val(f[3])));
    if (f.size() > 4) m_outline.setRGBColor(CLng(Val(f[4])));
    if (f.size() > 5) m_fill.setRGBColor(CLng(Val(f[5])));
}

// Reads a Boolean field; anything but True/False stops the load at this line.
static bool boolField(EvzReader& r, QStringView text) {
    bool ok = false;
    bool v = CBool(text, &ok);
    if (!ok) r.fail(QStringLiteral("\"%1\" is not True or False").arg(text.left(40).toString()));
    return v;
}

void CVzRect::Loadevz(EvzReader& r) {
    const FieldViews f = SplitTerminatedFieldViews(r.readLineView());
    loadCommon(f);
    if (f.size() > 6) IsMoveLock = boolField(r, f[6]);
}

void CVzRect::exportKsv730Box(ScriptOut& out) const {
    const Corners c = corners();
    auto box = [&](const char* command) {
        ScriptLineBuilder(command).num(c.x1).field(c.y1).field(c.x2).field(c.y2).line(out);
    };
    // The fill (B1) goes out before the outline (B0), each after its cf colour command, so the
    // outline is drawn over the fill; a transparent part writes nothing.
    if (!m_fill.isTransparent()) {
        ScriptLineBuilder("cf").str(m_fill.VzColor()).line(out);
        box("B1,");
    }
    if (!m_outline.isTransparent()) {
        ScriptLineBuilder("cf").str(m_outline.VzColor()).line(out);
        box("B0,");
    }
}

void CVzRect::exportDemoBox(ScriptOut& out) const {
    const Corners c = corners();
    WriteScriptLine(out, QStringLiteral(";rect"));
    // Only the colour line is lowercased.
    WriteScriptLine(out, (QStringLiteral("10,00,") + m_outline.GetVz256Color() + QLatin1Char(',') +
                          m_fill.GetVz256Color()).toLower());
    WriteScriptLine(out, DemoCoord(c.x1) + QLatin1Char(',') + DemoCoord(c.y1));
    WriteScriptLine(out, DemoCoord(c.x2) + QLatin1Char(',') + DemoCoord(c.y2));
}

void CVzRect::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    exportDemoBox(out);
    p.Add(ExportSizeKsv850DEMO());
}

void CVzRect::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    exportKsv730Box(out);
    p.Add(ExportSizeKsv730());
}

void CVzRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const Corners c = corners();
    // DB takes the fill colour before the outline colour, the reverse of the demo and C forms.
    ScriptLineBuilder("DB,")
        .num(c.x1)
        .field(c.y1)
        .field(c.x2)
        .field(c.y2)
        .field(m_fill.GetVz256Color())
        .field(m_outline.GetVz256Color())
        .line(out);
    p.Add(ExportSizeKsv850());
}

void CVzRect::ExportC(ScriptOut& out) const {
    const Corners c = corners();
    WriteScriptLine(out, QStringLiteral("\trectangle(%1,%2,%3,%4,%5,%6);")
                             .arg(c.x1)
                             .arg(c.y1)
                             .arg(c.x2)
                             .arg(c.y2)
                             .arg(m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
}
