#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

// A trend graph: the terminal plots the stretch of buffer memIndexBF that lies between
// the positions held by two counter memories (start ST and end EN), scaled between
// MinPos and MaxPos, in one of four draw types. The editor shows a fixed sample curve.
// A resizable box like the plain box.
class CVzTrend : public CVzObject {
public:
    // DrawType values.
    enum Shape : short { ShapeOutline = 0, ShapeBars = 1, ShapePoints = 2, ShapeLines = 3 };
    // Number of samples in the editor's curve table (the last one is never drawn).
    static constexpr int SampleCount = 41;
    // The editor's curve: percentages of the value axis.
    static const short Samples[SampleCount];

    CVzTrend();
    CVzTrend(const CVzTrend&) = default;

    short memIndexST = -1;     // counter memory holding the first position shown
    bool IsRefST = false;
    short RefIndexST = -1;
    short RefOffsetST = 0;
    short memIndexEN = -1;     // counter memory holding the last position shown
    bool IsRefEN = false;
    short RefIndexEN = -1;
    short RefOffsetEN = 0;
    short memIndexBF = -1;     // buffer 0..3 holding the samples, -1 none
    short Direction = 0;       // 0 time left to right, 1 top to bottom
    qint32 MaxPos = 65535;     // 1..65535
    qint32 MinPos = 0;         // 0..65534
    short DrawType = ShapeOutline;

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    qint32 ForeColor() const override { return m_fore.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_fore.setRGBColor(rgb); }
    qint32 BackColor() const override { return m_back.RGBColor(); }
    void setBackColor(qint32 rgb) override { m_back.setRGBColor(rgb); }

    QString VzType() const override { return QStringLiteral("TREND"); }
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzTrend>(*this); }
    bool IsExistPoint(double x, double y) const override;
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    void ReName() override;

    // Comma form; Loadevz brings out-of-range settings back into range.
    void Loadevz(EvzReader& r) override;
    // The record, without the memories unless the document keeps memories in parts.
    void SavePvz(EvzWriter& w) const override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 6; }

    QString CreateReadTableCSV(int page) const override;

    // Reference texts of the start and end memories: MS005, MS(MS005+3), "未設定".
    QString StartText() const;
    QString EndText() const;
    // True when the start, end or buffer memory is not chosen.
    bool IsUnbound() const;
    // Brings Direction, DrawType, memIndexBF and the value range into their ranges.
    void Normalize();

protected:
    void Fields(EvzRecord& rec) override;

private:
    CVzColor m_fore;
    CVzColor m_back;
    QString m_caption;
};
