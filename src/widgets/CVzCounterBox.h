#pragma once
#include "widgets/CVzMemoryBox.h"

// A field the terminal fills with the value of counter memory memIndex: Colum digits,
// FloatColum of them after the decimal point, an optional sign, leading zeros or blanks,
// in a terminal font or one of the project's bitmap digit fonts. Its size follows from
// those settings.
class CVzCounterBox : public CVzMemoryBox {
public:
    CVzCounterBox();
    CVzCounterBox(const CVzCounterBox&) = default;
    ~CVzCounterBox() override;

    qint32 Colum = 5;          // digits, 1..9 (models 4, 5) or 1..5
    short IsWideFont = 0;      // 0 half-width, 1 full-width, 2 bitmap font (models 4, 5)
    short Is0Saples = 0;       // leading zeros shown as blanks
    short FloatColum = 0;      // decimal places, 0..Colum-1, at most 8 (models 4, 5) or 4
    short BmpFontNo = -1;      // bitmap font set when IsWideFont is 2
    short signType = 0;        // 0 no sign and no room, 1 when negative, 2 always (models 4, 5)

    int MemType() const override { return Vizmo_Define::MemCounter; }
    QString VzType() const override { return QStringLiteral("COUNTERBOX"); }
    // Cells of the font and size times their count, pitch between them; writes ignored.
    double width() const override;
    double height() const override;
    // The sample the editor shows: sign, fill, "0", point (bitmap fonts), decimals.
    QString SampleText() const;
    // One digit cell: 8 (half-width), 16 (full-width) or the bitmap font's width, times
    // 2 for size 2 and 3 for size 3; 16, 32, 32, 48 high, or the font's height times 1,
    // 2, 2, 3. A bitmap font the document does not have gives 0 x 0.
    void CellSize(int& w, int& h) const;
    // Colum, plus the sign's cell, plus the point's cell in a bitmap font.
    int CellCount() const;

    void ReName() override;
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzCounterBox>(*this); }
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 8; }
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override { return 3; }
    void ExportC(ScriptOut& out) const override;
    QString CreateReadTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

protected:
    // left, top, width, height (read and ignored), FColor, bcolor, pitch, size,
    // Alignment, memIndex, IsRef, Caption, Colum, FloatColum, Is0Saples, IsWideFont,
    // IsMoveLock, RefIndex, RefOffset, MemSelectMode, BmpFontNo, signType; each
    // followed by 0x15.
    void Fields(EvzRecord& rec) override;

private:
    // The document's model code (the application-wide one without a document).
    short modelCode() const;
};
