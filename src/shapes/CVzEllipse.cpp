/*
 * Implements the ellipse inscribed in its box. Hit tests and drawing use the stored box directly,
 * while every export converts it to a centre and radii through AxesOf, so all formats agree.
 * Feedback during move, resize and creation draws inverted shapes that a second identical draw
 * erases, and AddDraw also stores the dragged box.
 */
#include "shapes/CVzEllipse.h"

#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <cmath>

using namespace Vizmo_Define;

CVzEllipse::Axes CVzEllipse::AxesOf(double l, double t, double w, double h) {
    // Example: left 0 and width 9 give rx 4 (floor of 4.5) and cx 4.
    const double rx = std::floor(w / 2), ry = std::floor(h / 2);
    return {CLng(l + rx), CLng(t + ry), CLng(rx), CLng(ry)};
}

bool CVzEllipse::IsExistPoint(double x, double y) const {
    // The bounding box check rejects far points before the ellipse test runs.
    if (!DrawSub::PointInBox(left(), top(), width(), height(), x, y)) return false;
    // A filled ellipse counts its interior; a transparent one only points on the curve.
    if (!m_fill.isTransparent()) return DrawSub::PointInEllipse(left(), top(), width(), height(), x, y);
    return DrawSub::PointOnEllipse(left(), top(), width(), height(), x, y);
}

void CVzEllipse::ReDraw(QPainter& hdc) const {
    DrawSub::DrawFilledEllipse(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), m_outline.RGBColor(),
                               m_fill.RGBColor());
}

void CVzEllipse::MoveDraw(double dx, double dy, QPainter& hdc, qint32) const {
    // Both corners are rounded after adding the offset and before scaling.
    const double r = ratio();
    DrawSub::InvertEllipse(hdc, CLng(CLng(left() + dx) * r), CLng(CLng(top() + dy) * r),
                           CLng(CLng(left() + width() + dx) * r), CLng(CLng(top() + height() + dy) * r));
}

void CVzEllipse::ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 colour, double& x1, double& y1,
                            double& x2, double& y2) const {
    // The box outline is computed by the common rule, then drawn again as an ellipse:
    // drawing the box twice leaves the canvas as it was.
    CVzRect::ReSizeDraw(mark, dx, dy, hdc, colour, x1, y1, x2, y2);
    const double r = ratio();
    // The second box inversion removes the box from the base call, leaving only the inverted
    // ellipse.
    DrawSub::InvertBox(hdc, CLng(x1 * r), CLng(y1 * r), CLng((x2 + 1) * r), CLng((y2 + 1) * r));
    DrawSub::InvertEllipse(hdc, CLng(x1 * r), CLng(y1 * r), CLng((x2 + 1) * r), CLng((y2 + 1) * r));
}

void CVzEllipse::AddDraw(QPainter& hdc, qint32, double x, double y) {
    // The size includes both end points, so a click without a drag gives a 1 by 1 box.
    const double l = std::min(m_startX, x), t = std::min(m_startY, y);
    const double w = std::abs(x - m_startX) + 1, h = std::abs(y - m_startY) + 1;
    const double r = ratio();
    DrawSub::InvertEllipse(hdc, CLng(l * r), CLng(t * r), CLng((l + w) * r), CLng((t + h) * r));
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
}

void CVzEllipse::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    const Axes a = AxesOf(left(), top(), width(), height());
    WriteScriptLine(out, QStringLiteral(";ellipse"));
    // The colours are lowercased together with the command prefix.
    WriteScriptLine(out, (QStringLiteral("11,00,") + m_outline.GetVz256Color() + QLatin1Char(',') +
                          m_fill.GetVz256Color()).toLower());
    WriteScriptLine(out, DemoCoord(a.cx) + QLatin1Char(',') + DemoCoord(a.cy));
    WriteScriptLine(out, DemoCoord(a.rx) + QLatin1Char(',') + DemoCoord(a.ry));
    p.Add(ExportSizeKsv850DEMO());
}

void CVzEllipse::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    const Axes a = AxesOf(left(), top(), width(), height());
    auto shape = [&](const char* command) {
        ScriptLineBuilder(command).num(a.cx).field(a.cy).field(a.rx).field(a.ry).line(out);
    };
    // When both colours are transparent, only the progress is added.
    if (!m_fill.isTransparent()) {
        ScriptLineBuilder("cf").str(m_fill.VzColor()).line(out);
        shape("C1,");
    }
    if (!m_outline.isTransparent()) {
        ScriptLineBuilder("cf").str(m_outline.VzColor()).line(out);
        shape("C0,");
    }
    p.Add(ExportSizeKsv730());
}

void CVzEllipse::WriteDC(ScriptOut& out, double l, double t, double w, double h, const CVzColor& fill,
                         const CVzColor& outline) {
    // Fill is written before outline, the reverse of the C export's argument order.
    const Axes a = AxesOf(l, t, w, h);
    ScriptLineBuilder("DC,")
        .num(a.cx)
        .field(a.cy)
        .field(a.rx)
        .field(a.ry)
        .field(fill.GetVz256Color())
        .field(outline.GetVz256Color())
        .line(out);
}

void CVzEllipse::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    WriteDC(out, left(), top(), width(), height(), m_fill, m_outline);
    p.Add(ExportSizeKsv850());
}

void CVzEllipse::ExportC(ScriptOut& out) const {
    const Axes a = AxesOf(left(), top(), width(), height());
    WriteScriptLine(out, QStringLiteral("\t/*楕円を描画します*/"));
    WriteScriptLine(out, QStringLiteral("\tellipse(%1,%2,%3,%4,%5,%6);")
                             .arg(a.cx)
                             .arg(a.cy)
                             .arg(a.rx)
                             .arg(a.ry)
                             .arg(m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
}
