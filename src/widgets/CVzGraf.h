#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

// What the bar graph and the line graph share: a row of Colum elements of one graph
// memory, placed by its top-left corner, its width fixed by the element count and
// pitch, its height by the graph's maximum height. The terminal draws the values; the
// editor shows a sample. Only the KSV850 command set has these graphs.
class CVzGraf : public CVzObject {
public:
    ~CVzGraf() override = default;

    // The ranges the property dialogs allow; a record outside them is pulled back in.
    static constexpr short MaxColum = 20;
    static constexpr short MaxBarWidth = 20;
    static constexpr short MaxGap = 10;
    static constexpr short MaxHeight = 239;
    static constexpr short MaxMemIndex = 19;
    // No page is wider than this: the widest pitch a line graph can have.
    static constexpr short MaxPitch = 320;

    short Colum = 10;          // elements (bars or points), 1..20
    short columwidth = 20;     // pitch from one element to the next
    short BarWidth = 15;       // width of a bar, 1..20 (the line graph keeps it unused)
    CVzColor Color;            // bars or line
    short memIndex = -1;       // graph memory 0..19, -1 none

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // The graphs have no foreground of their own: reads -2, writes are ignored.
    qint32 ForeColor() const override { return -2; }
    void setForeColor(qint32) override {}
    // The background, -1 transparent.
    qint32 BackColor() const override { return m_back.RGBColor(); }
    void setBackColor(qint32 rgb) override;
    // Width follows from the elements: writes are ignored.
    void setWidth(double) override {}
    double height() const override { return m_graphHeight; }
    // Rounded to a whole number.
    void setHeight(double v) override;
    bool IsResizeble() const override { return false; }

    // "グラフ" and the next number of the object counter "GRAF".
    void ReName() override;
    // left <= x <= left + width and top <= y <= top + height.
    bool IsExistPoint(double x, double y) const override;
    void addStart(double x, double y) override;
    // The top-left corner follows the mouse, pulled back from the page's right edge, then
    // from its bottom edge; the outline is drawn inverted.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReSizeDraw(int, double, double, QPainter&, qint32, double&, double&, double&, double&) const override {}
    void ReSizeSet(int, double, double) override {}

    void Loadevz(EvzReader& r) override;
    // The record with memory -1 unless the document keeps memories in parts.
    void SavePvz(EvzWriter& w) const override;
    // Parts take a new name.
    void LoadPvz(EvzReader& r) override;

    // The KSV740 has no graph.
    void ExportKsv740(ScriptOut&, ProgressSink&) const override {}
    long ExportSizeKsv740() const override { return 0; }

    // Pulls every count, width and the height into the dialog's ranges, so that a damaged
    // record cannot make drawing or export run wild.
    virtual void Clamp();

protected:
    CVzGraf();
    CVzGraf(const CVzGraf&) = default;

    // The middle of the height as a whole dot: where the sample starts.
    int SampleBase() const;
    // The background box (filled and outlined in its colour), else the grey guide outline
    // when the document draws guides.
    void DrawBackground(QPainter& hdc) const;
    // The background box "DB" line when the background is not transparent.
    void ExportBackground(ScriptOut& out) const;
    // "GM,MG" and the memory number.
    void ExportMemory(ScriptOut& out) const;
    // "MG" and the memory in two digits, page, name, kind.
    QString ReadTableRow(int page, const QString& kind) const;
    // The height as read or written with the fields.
    void heightField(EvzRecord& rec);

    QString m_caption;
    CVzColor m_back;
    double m_graphHeight = 100;
};
