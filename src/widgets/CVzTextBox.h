#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

// A field the terminal fills with the contents of text memory memIndex. Its size follows
// from its settings: Length characters of 8 dots wide, one character line high.
class CVzTextBox : public CVzObject {
public:
    CVzTextBox();
    CVzTextBox(const CVzTextBox&) = default;
    ~CVzTextBox() override;

    short Length = 20;         // width in 8-dot characters, 1..40 (1..30 on a portrait page)
    CVzColor bcolor;           // background
    CVzColor FColor;           // characters
    qint32 pitch = 0;          // 0..10
    qint32 size = 0;           // 0 standard, 1 double height, 2 double, 3 triple
    short Alignment = 0;       // 0 left, 1 right, 2 centre
    short memIndex = -1;       // text memory
    bool IsRef = false;
    short RefIndex = -1;
    short RefOffset = -1;
    short MemSelectMode = 0;   // kept and saved only
    bool IsSizeSync = false;   // kept and saved only

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    QString VzType() const override { return QStringLiteral("TEXTBOX"); }
    // FColor and bcolor; a transparent colour (-1) is ignored.
    qint32 ForeColor() const override { return FColor.RGBColor(); }
    void setForeColor(qint32 rgb) override;
    qint32 BackColor() const override { return bcolor.RGBColor(); }
    void setBackColor(qint32 rgb) override;
    // 8 x Length by 16, 32, 32 or 48 by size; writes are ignored.
    double width() const override;
    void setWidth(double) override {}
    double height() const override;
    void setHeight(double) override {}
    bool IsResizeble() const override { return false; }
    // The memory reference text: MT003, MT(MS005+3), "未設定".
    QString RefText() const;

    void ReName() override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzTextBox>(*this); }
    bool IsExistPoint(double x, double y) const override;
    void addStart(double x, double y) override;
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReSizeDraw(int, double, double, QPainter&, qint32, double&, double&, double&, double&) const override {}
    void ReSizeSet(int, double, double) override {}
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 7; }
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override { return 4; }
    void ExportC(ScriptOut& out) const override;
    QString CreateReadTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

protected:
    // left, top, width, height (read and ignored), FColor, bcolor, pitch, size,
    // Alignment, memIndex, IsRef, Caption, Length, IsMoveLock, RefIndex, RefOffset,
    // MemSelectMode, IsSizeSync; each followed by 0x15.
    void Fields(EvzRecord& rec) override;

private:
    QString m_caption;
};
