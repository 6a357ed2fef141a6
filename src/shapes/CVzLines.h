#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

#include <QPoint>

#include <optional>
#include <vector>

// A line through a list of points: a straight line between two points (LineMode 1), a
// polyline clicked point by point (2) or a freehand stroke recorded while the mouse
// moves (3). Drawn in its ForeColor segment by segment; the BackColor is kept, saved
// and copied but not drawn.
//
// The box (left, top, width, height) is a cache of the points' extent, kept by addPOINT
// and by the members that move or scale the points. While a line is being drawn its
// free end (the current point) widens the box.
class CVzLines : public CVzObject {
public:
    CVzLines() = default;
    CVzLines(const CVzLines&) = default;

    qint32 LineMode = 0;

    // --- members particular to lines ---
    // Point editing is not offered: these do nothing.
    void InsertPoint() {}
    void Movepoint() {}
    void DeletePoint() {}
    void DrawPointMaker(QPainter& /*hdc*/) const {}
    int Count() const { return static_cast<int>(m_points.size()); }
    const std::vector<CVzPOINT>& Points() const { return m_points; }
    const std::optional<CVzPOINT>& CurrentPoint() const { return m_current; }
    // Creation: the first point.
    void addStart(double x, double y) override { addPOINT(x, y); }
    // Drops the free end (ends a polyline).
    void addEnd() { m_current.reset(); }
    // A freehand stroke takes (x, y) as its next point and shows itself as a rubber
    // band; the other modes show the points and a band from the last point to (x, y),
    // which becomes the free end.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    // Appends the point, kept on the page, and widens the box to take it in.
    void addPOINT(double x, double y);
    int pull() { return 0; }

    // --- the object contract ---
    QString Caption() const override { return VzType(); }
    qint32 ForeColor() const override { return m_line.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_line.setRGBColor(rgb); }
    qint32 BackColor() const override { return m_second.RGBColor(); }
    void setBackColor(qint32 rgb) override { m_second.setRGBColor(rgb); }

    double left() const override;
    double top() const override;
    double width() const override;
    double height() const override;
    // Moving an edge moves every point by the difference.
    void setLeft(double v) override;
    void setTop(double v) override;
    // A new extent moves the far end of a straight line, and scales the points of any
    // other line about the near edge; a negative one mirrors the line.
    void setWidth(double v) override;
    void setHeight(double v) override;

    // A straight line shows a mark on each end; other lines the box's corners.
    void DrawMaker(QPainter& hdc, int area) const override;
    std::unique_ptr<CVzObject> CopyObj() const override;
    bool IsExistPoint(double x, double y) const override {
        int segment = 0;
        return IsExistPoint(x, y, segment);
    }
    // The same, giving the number of the first segment hit (1 for the first).
    bool IsExistPoint(double x, double y, int& segment) const;
    bool IsExistRect(double x1, double y1, double x2, double y2) const override;
    // On a straight line the end under the point is remembered as grabbed, and
    // reported as the box corner it occupies relative to the other end.
    int IsExistMaker(double x, double y, double area) const override;
    void MoveDraw(double dx, double dy, QPainter& hdc, qint32 colour) const override;
    void MoveSet(double dx, double dy) override;
    void ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 colour, double& x1, double& y1,
                    double& x2, double& y2) const override;
    void ReSizeSet(int mark, double dx, double dy) override;
    QString VzType() const override { return QStringLiteral("LINE"); }
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return true; }

    // "LINE", then the colours, the points, "M", LineMode and IsMoveLock on one line,
    // then an empty line.
    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;

    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override;
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override;
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override;
    void ExportC(ScriptOut& out) const override;

    // Longest point list a record may hold; a longer one is taken for a damaged file.
    static constexpr qsizetype MaxPoints = 1000000;

private:
    enum Grab { NoEnd = 0, FirstEnd = 1, SecondEnd = 2 };
    // A straight line as the members that treat it by its two ends see it.
    bool isTwoPointLine() const { return LineMode == 1 && m_points.size() == 2; }
    // Keeps (x, y) on the page of the document (unchanged without one).
    void keepOnPage(double& x, double& y) const;
    // Recomputes the box from the points.
    void fitBox();
    // Moves every point by (dx, dy); the box moves with them.
    void shift(double dx, double dy);
    // The resize of a box edge drag: the new positions of the old near and far edges
    // along one axis (near < far before, maybe not after), as a box moves them.
    static void movedEdges(int mark, bool horizontal, double near, double far, double d, double& newNear,
                           double& newFar);
    // Screen dots of the points mapped by f, at the zoom.
    template <typename F>
    std::vector<QPoint> screenPoints(F f) const;

    std::vector<CVzPOINT> m_points;
    std::optional<CVzPOINT> m_current;
    double m_l = 0, m_t = 0, m_w = 0, m_h = 0;  // the cached box
    CVzColor m_line;
    CVzColor m_second;
    mutable Grab m_grab = NoEnd;
};
