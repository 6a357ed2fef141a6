#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"
#include "memory/MemRef.h"

// What the text box and the counter box share: a field placed by its top-left corner
// that the terminal fills from one memory (direct or indirect), sized by its own
// settings, with a name, a character colour and a background colour.
class CVzMemoryBox : public CVzObject {
public:
    ~CVzMemoryBox() override = default;

    CVzColor bcolor;           // background
    CVzColor FColor;           // characters
    qint32 pitch = 0;          // 0..10
    qint32 size = 0;           // 0 standard, 1 double height, 2 double, 3 triple
    short Alignment;           // 0 left, 1 right, 2 centre
    short memIndex = -1;       // the memory shown
    bool IsRef = false;
    short RefIndex = -1;
    short RefOffset = -1;
    short MemSelectMode = 0;   // kept and saved only

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // FColor and bcolor; a transparent colour (-1) is ignored.
    qint32 ForeColor() const override { return FColor.RGBColor(); }
    void setForeColor(qint32 rgb) override;
    qint32 BackColor() const override { return bcolor.RGBColor(); }
    void setBackColor(qint32 rgb) override;
    // The size follows from the settings: writes are ignored.
    void setWidth(double) override {}
    void setHeight(double) override {}
    bool IsResizeble() const override { return false; }
    // The memory kind shown (MemText or MemCounter of memory/MemRef.h).
    virtual int MemType() const = 0;
    // The memory reference text: MT003, MS(MS005+3), "未設定".
    QString RefText() const;
    // No memory chosen (the page shows a warning mark then).
    bool IsUnbound() const { return memIndex == -1 && RefIndex == -1; }

    bool SetProperty() override { return CVzObject::SetProperty(); }
    bool IsExistPoint(double x, double y) const override;
    void addStart(double x, double y) override;
    // The top-left corner follows the mouse, pulled back from the page's right edge, then
    // from its bottom edge; the outline is drawn inverted.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReSizeDraw(int, double, double, QPainter&, qint32, double&, double&, double&, double&) const override {}
    void ReSizeSet(int, double, double) override {}
    // The record, without the memory unless the document keeps memories in parts.
    void SavePvz(EvzWriter& w) const override;

protected:
    explicit CVzMemoryBox(short alignment);
    CVzMemoryBox(const CVzMemoryBox&) = default;

    QString m_caption;
};
