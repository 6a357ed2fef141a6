#pragma once
#include <QString>
#include <memory>

class CVzDoc;
class EvzReader;
class EvzRecord;
class EvzWriter;
class ProgressSink;
class QPainter;
class ScriptOut;

// A point of a polyline, in page dots.
struct CVzPOINT {
    double X = 0;
    double Y = 0;
};

// The member set that every page object answers. The document and the window never
// look inside an object; they drive it through these members. Members that only some
// kinds have carry a neutral default here, so a class overrides what its kind does.
//
// Coordinates are page dots (doubles). Drawing members take a QPainter: ReDraw paints
// on the page surface at scale 1; DrawMaker and the rubber-band members (MoveDraw,
// ReSizeDraw, AddDraw) paint on the canvas at screen scale (page dots × Ratio).
class CVzObject {
public:
    virtual ~CVzObject() = default;

    virtual QString Caption() const = 0;
    CVzDoc* Parent() const { return m_parent; }
    virtual void setParent(CVzDoc* doc) { m_parent = doc; }

    virtual qint32 ForeColor() const = 0;
    virtual void setForeColor(qint32 rgb) = 0;
    virtual qint32 BackColor() const = 0;
    virtual void setBackColor(qint32 rgb) = 0;

    // Geometry. A negative width moves left by width + 1 and stores the absolute value,
    // so a box dragged past its opposite edge turns over (likewise height and top).
    virtual double top() const { return m_top; }
    virtual void setTop(double v) { m_top = v; }
    virtual double left() const { return m_left; }
    virtual void setLeft(double v) { m_left = v; }
    virtual double width() const { return m_width; }
    virtual void setWidth(double v);
    virtual double height() const { return m_height; }
    virtual void setHeight(double v);

    // Selection marks on the canvas; the default is the four corners of the box.
    virtual void DrawMaker(QPainter& hdc, int area) const;
    virtual std::unique_ptr<CVzObject> CopyObj() const = 0;
    virtual bool IsExistPoint(double x, double y) const = 0;
    virtual bool IsExistRect(double x1, double y1, double x2, double y2) const;
    virtual int IsExistMaker(double x, double y, double area) const;
    virtual void MoveDraw(double dx, double dy, QPainter& hdc, qint32 colour) const;
    virtual void MoveSet(double dx, double dy);
    virtual void ReSizeDraw(int mark, double dx, double dy, QPainter& hdc, qint32 colour, double& x1, double& y1,
                            double& x2, double& y2) const;
    virtual void ReSizeSet(int mark, double dx, double dy);
    virtual void addStart(double x, double y);
    virtual void AddDraw(QPainter& hdc, qint32 colour, double x, double y);
    virtual bool IsGroup() const { return false; }
    virtual QString VzType() const = 0;
    // The keyword that introduces the object's record in the project file.
    virtual QString FileKeyword() const { return VzType(); }
    virtual void ReDraw(QPainter& hdc) const = 0;
    // Opens the object's property dialog through the document's interface; true when
    // the user confirmed.
    virtual bool SetProperty();

    // The record: by default the file keyword on a line of its own, then one line of
    // the fields that Fields lists.
    virtual void SaveEvz(EvzWriter& w) const;
    virtual void Loadevz(EvzReader& r);
    virtual void SavePvz(EvzWriter& w) const { SaveEvz(w); }
    virtual void LoadPvz(EvzReader& r) { Loadevz(r); }

    virtual void ExportKsv850DEMO(ScriptOut&, ProgressSink&) const {}
    virtual long ExportSizeKsv850DEMO() const { return 0; }
    virtual void ExportKsv730(ScriptOut&, ProgressSink&) const {}
    virtual long ExportSizeKsv730() const { return 0; }
    virtual void ExportKsv850(ScriptOut&, ProgressSink&) const {}
    virtual long ExportSizeKsv850() const { return 0; }
    virtual void ExportKsv740(ScriptOut& out, ProgressSink& p) const { ExportKsv850(out, p); }
    virtual long ExportSizeKsv740() const { return ExportSizeKsv850(); }
    virtual void ExportC(ScriptOut&) const {}

    virtual bool IsResizeble() const { return true; }
    virtual bool HaveChild() const { return false; }
    virtual CVzObject* GetChildObject(double /*x*/, double /*y*/) { return nullptr; }
    virtual bool SetLabel() { return false; }
    virtual void LabelCentering() {}
    // Widgets with a label: 1 keeps the label centred (it cannot be dragged alone), 0
    // leaves it where it was put.
    virtual short IsCentering() const { return 0; }
    virtual void setIsCentering(short /*v*/) {}
    virtual QString CreateReadTableCSV(int /*page*/) const { return QString(); }
    virtual QString CreateWriteTableCSV(int /*page*/) const { return QString(); }
    virtual void ReName() {}
    virtual QString CreateSpec(int /*page*/) const { return QString(); }

    bool IsMoveLock = false;

protected:
    CVzObject() = default;

    // The fields of the record line in their order, for reading and writing alike (see
    // EvzRecord). When writing, the members are only read.
    virtual void Fields(EvzRecord& /*rec*/) {}
    // The line of those fields, and reading one such line that `r` has just read.
    QString recordLine(QChar separator = QLatin1Char(',')) const;
    void readRecordLine(EvzReader& r, QStringView line, QChar separator = QLatin1Char(','));
    // For records whose older form was the keyword line alone: reads the next line when it
    // is a data line (it begins like a number and is no object keyword; "3DRECT" begins
    // with a digit) and returns true; otherwise leaves the reader where it was.
    static bool readDataLineIfAny(EvzReader& r, QStringView& line);
    // Placement by a click, for objects whose size their settings fix: the start puts the
    // object at the point; following the pointer keeps it there, pulled back inside the
    // page, and draws its inverted outline (at least one dot wide).
    void startAtPointer(double x, double y);
    void followPointer(QPainter& hdc, double x, double y);
    CVzObject(const CVzObject&) = default;
    CVzObject& operator=(const CVzObject&) = default;

    // The document's Ratio (1 without a document).
    double ratio() const;
    // Corner marks of a box at (left, top, width, height), numbered 1 top-left,
    // 2 bottom-left, 3 top-right, 4 bottom-right.
    static int BoxMaker(double left, double top, double width, double height, double x, double y, double area);
    static void DrawBoxMakers(QPainter& hdc, double left, double top, double width, double height, double ratio);

    double m_startX = 0, m_startY = 0;  // where creation began

private:
    CVzDoc* m_parent = nullptr;
    double m_top = 0, m_left = 0, m_width = 0, m_height = 0;
};
