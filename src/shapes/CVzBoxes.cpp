// The four boxes that differ from the plain box: rounded box, ellipse, 3D box and
// emboss frame.
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "shapes/CVz3DRect.h"
#include "shapes/CVzEllipse.h"
#include "shapes/CVzEmbossRect.h"
#include "shapes/CVzRoundRect.h"

#include <cmath>

using namespace Vizmo_Define;

namespace {
// Parses True/False text; on failure it reports to the reader with at most 40 characters of the
// text, then still returns CBool's value.
bool boolField(EvzReader& r, QStringView text) {
    bool ok = false;
    bool v = CBool(text, &ok);
    if (!ok) r.fail(QStringLiteral("\"%1\" is not True or False").arg(text.left(40).toString()));
    return v;
}
// Reads a number and clamps it to the short range. Example: "40000" gives 32767.
short shortField(QStringView text) {
    qint32 v = CLng(Val(text));
    return static_cast<short>(std::clamp<qint32>(v, -32768, 32767));
}
} // namespace

// ---------------------------------------------------------------- rounded box

bool CVzRoundRect::IsExistPoint(double x, double y) const {
    // When twice the radius exceeds either side the corners cannot fit, so hits are tested against
    // the inscribed ellipse instead. Example: RoundR 10 on a width of 15 gives 20 > 15, so the
    // ellipse is used.
    if (2 * RoundR > width() || 2 * RoundR > height()) {
        if (!m_fill.isTransparent()) return DrawSub::PointInEllipse(left(), top(), width(), height(), x, y);
        return DrawSub::PointOnEllipse(left(), top(), width(), height(), x, y);
    }
    // A filled shape is hit anywhere inside it; a transparent one is hit only on its outline.
    if (!m_fill.isTransparent()) return DrawSub::PointInRoundBox(left(), top(), width(), height(), RoundR, x, y);
    return DrawSub::PointOnRoundBox(left(), top(), width(), height(), RoundR, x, y);
}

void CVzRoundRect::ReDraw(QPainter& hdc) const {
    // cornersFit chooses between the rounded box and the ellipse. The KSV850 export makes the same
    // choice, so the export matches what is drawn.
    if (cornersFit())
        DrawSub::DrawFilledRoundBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), RoundR,
                                    m_outline.RGBColor(), m_fill.RGBColor());
    else
        DrawSub::DrawFilledEllipse(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), m_outline.RGBColor(),
                                   m_fill.RGBColor());
}

// A record is the keyword line followed by one field line: the common fields, then radius and move
// lock.
void CVzRoundRect::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    w.line(commonFields() + EvzFields().num(RoundR).boolean(IsMoveLock).str());
}

void CVzRoundRect::Loadevz(EvzReader& r) {
    // loadCommon takes the leading fields. Trailing fields are read only when present, so a
    // shorter line keeps the current defaults.
    const FieldViews f = SplitTerminatedFieldViews(r.readLineView());
    loadCommon(f);
    if (f.size() > 6) RoundR = shortField(f[6]);
    if (f.size() > 7) IsMoveLock = boolField(r, f[7]);
}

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
        // Uses the ellipse command shared with CVzEllipse when the corners do not fit.
        CVzEllipse::WriteDC(out, left(), top(), width(), height(), m_fill, m_outline);
    }
    p.Add(ExportSizeKsv850());
}

void CVzRoundRect::ExportC(ScriptOut& out) const {
    const Corners c = corners();
    // Unlike the KSV850 export, this always writes rectangleR with the radius and has no ellipse
    // fallback.
    WriteScriptLine(out, QStringLiteral("\trectangleR(%1,%2,%3,%4,%5,%6,%7);")
                             .arg(c.x1)
                             .arg(c.y1)
                             .arg(c.x2)
                             .arg(c.y2)
                             .arg(RoundR)
                             .arg(m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
}

// ---------------------------------------------------------------- ellipse

CVzEllipse::Axes CVzEllipse::AxesOf(double l, double t, double w, double h) {
    // The radii are half the sides, rounded down, and the centre is left or top plus the radius.
    // Example: left 10 and width 21 give rx 10 and cx 20.
    const double rx = std::floor(w / 2), ry = std::floor(h / 2);
    return {CLng(l + rx), CLng(t + ry), CLng(rx), CLng(ry)};
}

bool CVzEllipse::IsExistPoint(double x, double y) const {
    // A point outside the bounding box is rejected before the ellipse tests run.
    if (!DrawSub::PointInBox(left(), top(), width(), height(), x, y)) return false;
    if (!m_fill.isTransparent()) return DrawSub::PointInEllipse(left(), top(), width(), height(), x, y);
    return DrawSub::PointOnEllipse(left(), top(), width(), height(), x, y);
}

void CVzEllipse::ReDraw(QPainter& hdc) const {
    DrawSub::DrawFilledEllipse(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), m_outline.RGBColor(),
                               m_fill.RGBColor());
}

void CVzEllipse::MoveDraw(double dx, double dy, QPainter& hdc, qint32) const {
    // The moved position is rounded to whole units before scaling by ratio, then drawn inverted,
    // so drawing it again at the same place erases it.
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
    // The +1 makes the far edges inclusive, matching the box that the base call drew.
    DrawSub::InvertBox(hdc, CLng(x1 * r), CLng(y1 * r), CLng((x2 + 1) * r), CLng((y2 + 1) * r));
    DrawSub::InvertEllipse(hdc, CLng(x1 * r), CLng(y1 * r), CLng((x2 + 1) * r), CLng((y2 + 1) * r));
}

void CVzEllipse::AddDraw(QPainter& hdc, qint32, double x, double y) {
    // Any drag direction gives a normal box, and the sizes count both end points. Example: start 5
    // and x 2 give left 2 and width 4.
    const double l = std::min(m_startX, x), t = std::min(m_startY, y);
    const double w = std::abs(x - m_startX) + 1, h = std::abs(y - m_startY) + 1;
    const double r = ratio();
    // The new ellipse is drawn inverted, and then the box is stored as the shape's geometry.
    DrawSub::InvertEllipse(hdc, CLng(l * r), CLng(t * r), CLng((l + w) * r), CLng((t + h) * r));
    setLeft(l);
    setTop(t);
    setWidth(w);
    setHeight(h);
}

void CVzEllipse::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    const Axes a = AxesOf(left(), top(), width(), height());
    WriteScriptLine(out, QStringLiteral(";ellipse"));
    // The header line carries the outline colour and then the fill colour, lowercased; the next
    // two lines hold the centre and then the radii.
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
    // Each visible part gets its own colour command before its shape. The fill is written first so
    // that the outline comes after it; a transparent part writes nothing.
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

// This is static so that the rounded box can export its ellipse fallback with its own box and
// colours.
void CVzEllipse::WriteDC(ScriptOut& out, double l, double t, double w, double h, const CVzColor& fill,
                         const CVzColor& outline) {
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

// ---------------------------------------------------------------- 3D box

CVz3DRect::CVz3DRect() {
    LineColorUL.setRGBColor(85 + 256 * 85 + 65536 * 85);
    LineColorBR.setRGBColor(170 + 256 * 170 + 65536 * 170);
}

// The -1 outline leaves the edges to the frame drawn over the fill.
void CVz3DRect::ReDraw(QPainter& hdc) const {
    const qint32 fill = m_fill.RGBColor();
    DrawSub::DrawFilledBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), -1, fill);
    DrawSub::Draw3DFrame(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), LineColorUL.RGBColor(),
                         LineColorBR.RGBColor(), LineWidth);
}

// The colours are stored as plain RGB numbers, followed by the ring count and the move lock.
void CVz3DRect::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    w.line(commonFields() + EvzFields()
                                .color(LineColorUL.RGBColor())
                                .color(LineColorBR.RGBColor())
                                .num(LineWidth)
                                .boolean(IsMoveLock)
                                .str());
}

void CVz3DRect::Loadevz(EvzReader& r) {
    const FieldViews f = SplitTerminatedFieldViews(r.readLineView());
    loadCommon(f);
    // Indices 6 to 9 mirror the order written by SaveEvz; a missing field keeps the constructor
    // default.
    if (f.size() > 6) LineColorUL.setRGBColor(CLng(Val(f[6])));
    if (f.size() > 7) LineColorBR.setRGBColor(CLng(Val(f[7])));
    if (f.size() > 8) LineWidth = shortField(f[8]);
    if (f.size() > 9) IsMoveLock = boolField(r, f[9]);
}

void CVz3DRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const Corners c = corners();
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
    WriteScriptLine(out, QStringLiteral("\trectangle(%1,%2,%3);")
                             .arg(box, m_outline.GetVzC256Color(), m_fill.GetVzC256Color()));
    WriteScriptLine(out, QStringLiteral("\tframerect(%1,%2,%3,%4);")
                             .arg(box, LineColorUL.GetVzC256Color(), LineColorBR.GetVzC256Color())
                             .arg(LineWidth));
}

// ---------------------------------------------------------------- emboss frame

CVzEmbossRect::CVzEmbossRect() {
    // The frame colours match the 3D box defaults; the outline and fill set here are not used by
    // ReDraw.
    LineColorUL.setRGBColor(85 + 256 * 85 + 65536 * 85);
    LineColorBR.setRGBColor(170 + 256 * 170 + 65536 * 170);
    m_outline.setRGBColor(0);
    m_fill.setRGBColor(-1);
}

void CVzEmbossRect::ReDraw(QPainter& hdc) const {
    // Only the two frame colours are drawn; the inside stays untouched.
    DrawSub::DrawEmbossFrame(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()), LineColorUL.RGBColor(),
                             LineColorBR.RGBColor());
}

void CVzEmbossRect::SaveEvz(EvzWriter& w) const {
    w.line(FileKeyword());
    // There is no width field, so the move lock sits at index 8 rather than 9.
    w.line(commonFields() +
           EvzFields().color(LineColorUL.RGBColor()).color(LineColorBR.RGBColor()).boolean(IsMoveLock).str());
}

void CVzEmbossRect::Loadevz(EvzReader& r) {
    const FieldViews f = SplitTerminatedFieldViews(r.readLineView());
    loadCommon(f);
    if (f.size() > 6) LineColorUL.setRGBColor(CLng(Val(f[6])));
    if (f.size() > 7) LineColorBR.setRGBColor(CLng(Val(f[7])));
    if (f.size() > 8) IsMoveLock = boolField(r, f[8]);
}

void CVzEmbossRect::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    const Corners c = corners();
    const QString ul = LineColorUL.GetVz256Color(), br = LineColorBR.GetVz256Color();
    // Each side gets an outer line on the corner and an inner line one unit in, with the colours
    // alternating. Example: x1 0 and x2 10 give an outer top from 0 to 10 and an inner top from 1
    // to 9. The entries refer to ul and br, which live until the function returns.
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
    // lineH takes y first and then the x range; lineV takes x and then the y range. The eight
    // lines come in the same order as the KSV850 export.
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y1).arg(c.x1).arg(c.x2).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y1 + 1).arg(c.x1 + 1).arg(c.x2 - 1).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2, %3,%4);").arg(c.y2 - 1).arg(c.x1 + 1).arg(c.x2 - 1).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineH(%1,%2,%3,%4);").arg(c.y2).arg(c.x1).arg(c.x2).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x1).arg(c.y1).arg(c.y2).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x1 + 1).arg(c.y1 + 1).arg(c.y2 - 1).arg(br));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x2 - 1).arg(c.y1 + 1).arg(c.y2 - 1).arg(ul));
    WriteScriptLine(out, QStringLiteral("\tlineV(%1,%2,%3,%4);").arg(c.x2).arg(c.y1).arg(c.y2).arg(br));
}
