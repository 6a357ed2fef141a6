#pragma once
#include "core/CVzObject.h"

#include <QMetaObject>

class CVzPictures;

// A picture of the project's picture list placed on a page. It has no size of its
// own (it is as large as the picture it shows), so it moves but does not resize, and
// it has no colours. It follows its picture: when the picture is replaced by a larger
// one the object moves back inside the page.
class CVzImage : public CVzObject {
public:
    CVzImage() = default;
    CVzImage(const CVzImage& other);
    CVzImage& operator=(const CVzImage&) = delete;
    ~CVzImage() override;

    qint32 Index = 0;  // slot in the document's picture list

    QString Caption() const override { return QStringLiteral("IMAGE"); }
    QString VzType() const override { return QStringLiteral("IMAGE"); }
    // Also listens to the document's picture list.
    void setParent(CVzDoc* doc) override;
    // No colours: -2, and assignments are ignored; likewise for the size.
    qint32 ForeColor() const override { return -2; }
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -2; }
    void setBackColor(qint32) override {}
    double width() const override;
    void setWidth(double) override {}
    double height() const override;
    void setHeight(double) override {}
    bool IsResizeble() const override { return false; }

    std::unique_ptr<CVzObject> CopyObj() const override;
    bool IsExistPoint(double x, double y) const override;
    bool IsExistRect(double x1, double y1, double x2, double y2) const override;
    int IsExistMaker(double x, double y, double area) const override;
    void DrawMaker(QPainter& hdc, int area) const override;
    void addStart(double x, double y) override;
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void MoveDraw(double dx, double dy, QPainter& hdc, qint32 colour) const override;
    void ReSizeDraw(int, double, double, QPainter&, qint32, double&, double&, double&, double&) const override {}
    void ReSizeSet(int, double, double) override {}
    // Paints the picture at natural size; a missing picture paints a visible
    // placeholder instead.
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    // The parts file carries the picture itself, which is stored in the first free slot.
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override;
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override;
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override;
    void ExportC(ScriptOut& out) const override;

    // The picture list reports a new picture in slot index: keep the picture on the page.
    void ChangedPic(int index, int width, int height);

private:
    // The picture shown, or none when the slot is empty or there is no document.
    const class CVzPicture* picture() const;
    // Moves left and up so that a picture of w x h at the current place lies on the page.
    void keepOnPage(int w, int h);
    QMetaObject::Connection m_listening;
};
