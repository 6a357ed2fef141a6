#pragma once
#include "core/CVzColor.h"
#include "core/CVzObject.h"

#include <QStringList>
#include <vector>

// A string in one of the terminal's built-in fonts: one or more lines (held with the
// character 0x13 between them), four character sizes, extra dots between characters,
// and a horizontal alignment of the lines inside the text's box. The terminal draws the
// characters itself, so the scripts carry the string; the screen imitates the terminal
// font. The box is derived from the text, size and pitch: width and height cannot be set.
class CVzText : public CVzObject {
public:
    // The line separator inside the text.
    static constexpr char16_t LineBreak = 0x13;

    CVzText() = default;
    CVzText(const CVzText&) = default;
    CVzText& operator=(const CVzText&) = default;

    QString Caption() const override { return VzType(); }
    QString VzType() const override { return QStringLiteral("TEXT"); }
    qint32 ForeColor() const override { return m_fore.RGBColor(); }
    void setForeColor(qint32 rgb) override { m_fore.setRGBColor(rgb); }
    qint32 BackColor() const override { return m_back.RGBColor(); }
    void setBackColor(qint32 rgb) override { m_back.setRGBColor(rgb); }

    // Derived box: width = unit x bytes of the longest line + pitch x (its characters - 1),
    // height = line height x line count. Writing either does nothing.
    double width() const override { return m_width; }
    void setWidth(double) override {}
    double height() const override { return m_height; }
    void setHeight(double) override {}

    // The text with CR LF between lines. Setting it turns CR LF (and a lone CR or LF)
    // into line breaks and the record separator 0x15 into a blank, so the text can never
    // break the record it is saved in.
    QString TEXT() const;
    void setTEXT(const QString& text);
    // The text as held, lines separated by 0x13.
    const QString& text() const { return m_text; }

    qint32 pitch() const { return m_pitch; }
    void setPitch(qint32 v);
    // Character size code 0 "標準", 1 "縦倍角", 2 "４倍角", 3 "９倍角".
    qint32 size() const { return m_size; }
    void setSize(qint32 v);
    // 0 left, 1 right, 2 centre.
    short Alignment = 0;

    // True when the box fits the page of the document (320 x 240 without one).
    bool IsSize() const;

    // The lines, their count, and where line i (0-based) starts, before cutting to whole
    // dots: x with the alignment applied, y from the top.
    const QStringList& Lines() const { return m_lines; }
    int LineCount() const { return static_cast<int>(m_lines.size()); }
    double LineX(int i) const;
    double LineY(int i) const;
    // Height of one line of the size; width in dots of one cell unit (a half-width character).
    static int LineHeightOf(int size);
    static int UnitOf(int size);

    std::unique_ptr<CVzObject> CopyObj() const override;
    bool IsExistPoint(double x, double y) const override;
    bool IsExistRect(double x1, double y1, double x2, double y2) const override;
    void ReSizeDraw(int, double, double, QPainter&, qint32, double& x1, double& y1, double& x2,
                    double& y2) const override;
    void ReSizeSet(int, double, double) override {}
    void addStart(double x, double y) override;
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    bool IsResizeble() const override { return false; }
    void ReDraw(QPainter& hdc) const override;
    int FormatVZM(int /*page*/) const { return 0; }

    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;

    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override { return 13; }
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override { return 6; }
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 1; }
    void ExportC(ScriptOut& out) const override;
    // The same C statements as one string (widgets embed their labels' statements).
    QString ExportCstr() const;
    // The "DO" lines, each with `prefix` in front (labels pass the widget's state prefix).
    void WriteDO(ScriptOut& out, const QString& prefix = QString()) const;

    // The record line after the keyword, and reading one.
    QString RecordLine() const;
    void ReadRecordLine(EvzReader& r, QStringView line);

private:
    void layout();
    qint32 clampedSize() const;
    QString cLine(int i) const;

    QString m_text;
    qint32 m_pitch = 0;
    qint32 m_size = 0;
    CVzColor m_fore;
    CVzColor m_back;
    // Derived from the text, size and pitch.
    QStringList m_lines;
    std::vector<short> m_lineWidths;
    double m_width = 0;
    double m_height = 0;
};
