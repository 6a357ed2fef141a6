/*
 * Declares the ellipse shape over the plain box. It adds feedback drawing, exports to four script
 * formats, and static helpers that turn a box into the centre and radii the commands use.
 */
#pragma once
#include "shapes/CVzRect.h"

// The ellipse inscribed in its box.
class CVzEllipse : public CVzRect {
public:
    CVzEllipse() = default;

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzEllipse>(*this); }
    bool IsExistPoint(double x, double y) const override;
    QString VzType() const override { return QStringLiteral("ELLIPSE"); }
    void ReDraw(QPainter& hdc) const override;
    void MoveDraw(double dx, double dy, QPainter& hdc, qint32 colour) const override;
    void ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 colour, double& x1, double& y1, double& x2,
                    double& y2) const override;
    // This is not const because it stores the dragged box as the new geometry.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    void ExportC(ScriptOut& out) const override;

    // Centre and radii as the commands write them.
    struct Axes { qint32 cx, cy, rx, ry; };
    // The radii are floored half sides, and the centre is offset from left and top by them.
    static Axes AxesOf(double left, double top, double width, double height);
    // The KSV850 ellipse command of the ellipse inscribed in the box.
    static void WriteDC(ScriptOut& out, double left, double top, double width, double height, const CVzColor& fill,
                        const CVzColor& outline);
};
