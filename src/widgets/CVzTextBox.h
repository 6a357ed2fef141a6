#pragma once
#include "widgets/CVzMemoryBox.h"

// A field the terminal fills with the contents of text memory memIndex. Its size follows
// from its settings: Length characters of 8 dots wide, one character line high.
class CVzTextBox : public CVzMemoryBox {
public:
    CVzTextBox();
    CVzTextBox(const CVzTextBox&) = default;
    ~CVzTextBox() override;

    short Length = 20;         // width in 8-dot characters, 1..40 (1..30 on a portrait page)
    bool IsSizeSync = false;   // kept and saved only

    int MemType() const override { return Vizmo_Define::MemText; }
    QString VzType() const override { return QStringLiteral("TEXTBOX"); }
    // 8 x Length by 16, 32, 32 or 48 by size; writes are ignored.
    double width() const override;
    double height() const override;

    void ReName() override;
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzTextBox>(*this); }
    void ReDraw(QPainter& hdc) const override;

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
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
};
