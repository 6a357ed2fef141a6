#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

// A bar meter: the terminal fills the box with MeterColor in proportion to counter
// memory memIndex between MinPos (empty) and MaxPos (full), from the side Direction
// names; the rest shows BgColor. The frame colour (ForeColor, -1 none) outlines it.
// A resizable box like the plain box.
class CVzMeter : public CVzObject {
public:
    // Direction values: where the bar starts.
    enum Side : short { FromLeft = 0, FromRight = 1, FromBottom = 2, FromTop = 3 };

    CVzMeter();
    CVzMeter(const CVzMeter&) = default;

    short memIndex = -1;       // counter memory shown
    bool IsRef = false;
    short RefIndex = -1;
    short RefOffset = -1;
    short MemSelectMode = 0;   // kept and saved only
    short Direction = FromLeft;
    qint32 MaxPos = 65535;     // 1..999999999
    qint32 MinPos = 0;         // -999999999..MaxPos - 1
    CVzColor BgColor;          // the empty part
    CVzColor MeterColor;       // the bar

    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    // The frame colour; -1 draws no frame.
    qint32 ForeColor() const override { return m_frame.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_frame.setRGBColor(rgb); }
    // The meter's colours are its own: BackColor does not apply.
    qint32 BackColor() const override { return -2; }
    void setBackColor(qint32) override {}

    QString VzType() const override { return QStringLiteral("METER"); }
    QString FileKeyword() const override { return QStringLiteral("BAR_METER"); }
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzMeter>(*this); }
    bool IsExistPoint(double x, double y) const override;
    void ReDraw(QPainter& hdc) const override;
    bool SetProperty() override { return CVzObject::SetProperty(); }
    void ReName() override;

    // The full record (0x15 form) in both file versions. Reading takes a keyword line
    // with no record after it (older files) as a meter at its defaults.
    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 10; }
    void ExportC(ScriptOut& out) const override;

    QString CreateReadTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

    // The memory reference text: MS005, MS(MS005+3), "未設定".
    QString MemText() const;
    bool IsUnbound() const { return memIndex == -1 && RefIndex == -1; }
    // Brings Direction and the value range into their ranges.
    void Normalize();

protected:
    void Fields(EvzRecord& rec) override;

private:
    CVzColor m_frame;
    QString m_caption;
};
