#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

// A field in which the terminal shows its own date (calendar) or time (clock) in one of
// four formats. The terminal fills it, so the editor only places it and shows a sample
// of the format; its size follows from the sample, the character size and the pitch.
// Only the KSV740 has commands for it. One class serves both kinds (OBJTYPE).
class CVzClock_Calendar : public CVzObject {
public:
    enum Kind : short { Calendar = 0, Clock = 1 };

    explicit CVzClock_Calendar(short objtype = Calendar);
    CVzClock_Calendar(const CVzClock_Calendar&) = default;

    short OBJTYPE = Calendar;  // 0 calendar, 1 clock
    short vzFormat = 0;        // 0..3
    short withWeek = 0;        // calendar: 1 shows the day of the week
    qint32 pitch = 0;          // dots between characters (0..10; the dialog leaves it)
    qint32 size = 0;           // character size code 0..3

    QString Caption() const override { return VzType(); }
    QString VzType() const override { return QStringLiteral("CLOCK_CALENDAR"); }
    qint32 ForeColor() const override { return m_fore.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_fore.setRGBColor(rgb); }
    qint32 BackColor() const override { return m_back.RGBColor(); }
    void setBackColor(qint32 rgb) override { m_back.setRGBColor(rgb); }

    // The layout the terminal will fill, e.g. "YYYY年MM月DD日(Ｗ)" or "HH:MM".
    QString SampleText() const;
    // Width of the sample: 8 dots a one-byte character, 16 a two-byte one, doubled for
    // size 2 and tripled for size 3, plus the pitch between characters. Height 16, 32,
    // 32 or 48 by size. Neither can be written.
    double width() const override;
    void setWidth(double) override {}
    double height() const override;
    void setHeight(double) override {}
    // True when the field is not wider than the page (320 without a document).
    bool IsSize() const;

    bool SetProperty() override { return CVzObject::SetProperty(); }
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzClock_Calendar>(*this); }
    bool IsExistPoint(double x, double y) const override;
    bool IsResizeble() const override { return false; }
    void ReSizeDraw(int, double, double, QPainter&, qint32, double& x1, double& y1, double& x2,
                    double& y2) const override;
    void ReSizeSet(int, double, double) override {}
    void addStart(double x, double y) override;
    // Placement by a click: the field follows the mouse, pulled back inside the page.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    void ReDraw(QPainter& hdc) const override;
    int FormatVZM(int /*page*/) const { return 0; }

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;

    // The KSV740 alone shows a clock or calendar: one "JD" or "JT" line.
    void ExportKsv740(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv740() const override { return 1; }
    void ExportKsv850(ScriptOut&, ProgressSink&) const override {}
    long ExportSizeKsv850() const override { return 0; }
    void ExportC(ScriptOut& out) const override;

protected:
    void Fields(EvzRecord& rec) override;

private:
    // The settings as the sample and the drawing use them, kept to their ranges.
    int sizeCode() const;
    int formatCode() const;

    CVzColor m_fore;
    CVzColor m_back;
};
