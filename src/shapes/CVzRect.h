#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"
#include "core/EvzWriter.h"

// The plain box, and the base of the other four boxes: geometry, creation, moving,
// resizing, marks, the common part of the record and the KSV730 and demonstration
// script forms.
class CVzRect : public CVzObject {
public:
    CVzRect() = default;
    CVzRect(const CVzRect&) = default;

    QString Caption() const override { return VzType(); }
    qint32 ForeColor() const override { return m_outline.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_outline.setRGBColor(rgb); }
    qint32 BackColor() const override { return m_fill.RGBColor(); }
    void setBackColor(qint32 rgb) override { m_fill.setRGBColor(rgb); }

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzRect>(*this); }
    bool IsExistPoint(double x, double y) const override;
    QString VzType() const override { return QStringLiteral("RECT"); }
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return true; }

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;

    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override { return 3; }
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override { return 4; }
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 1; }
    void ExportC(ScriptOut& out) const override;

    // Outline and fill as stored (the emboss frame hides them from ForeColor/BackColor).
    const CVzColor& outlineColor() const { return m_outline; }
    const CVzColor& fillColor() const { return m_fill; }

protected:
    // Box corners as whole dots: x1 = left, x2 = left + width - 1 (rounded).
    struct Corners { qint32 x1, y1, x2, y2; };
    Corners corners() const;
    // Takes the first six fields (geometry and the two colours) of a record line split
    // by SplitTerminatedFieldViews; the subclass takes the rest.
    void loadCommon(const FieldViews& f);
    // left,top,width,height,outline,fill, as every box record begins.
    QString commonFields() const;
    // "B1"/"B0" KSV730 box with this box's colours.
    void exportKsv730Box(ScriptOut& out) const;
    // Demonstration form of a box.
    void exportDemoBox(ScriptOut& out) const;

    CVzColor m_outline;
    CVzColor m_fill;
};

// Writes one script or C line (CR LF added).
void WriteScriptLine(ScriptOut& out, const QString& line);
// Demonstration coordinates: two hex byte pairs "hh,ll".
QString DemoCoord(qint32 v);
