#pragma once
#include "core/CVzObject.h"
#include "shapes/CVzText.h"

#include <vector>

// The caption of a switch or lamp: one-line texts stacked from the label's top and
// centred on one vertical axis. Owned by its widget, which writes it inside its own
// record and commands; the document only drags it alone (GetChildObject), through
// MoveDraw and MoveSet. A widget links its two labels with `pair` so that the second
// stays centred on the first when the first moves.
class CVzLabel : public CVzObject {
public:
    CVzLabel() = default;
    ~CVzLabel() override = default;

    // The partner label that follows this one; not owned.
    CVzLabel* pair = nullptr;

    QString Caption() const override { return VzType(); }
    QString VzType() const override { return QStringLiteral("LABEL"); }
    // The document of the widget; every line gets it as its Parent.
    void setParent(CVzDoc* doc) override;

    // Fills the label from text with CR LF between lines: each piece becomes a line (an
    // empty piece a blank, unless it is the last), then the lines are laid out. It does
    // not clear first.
    void SetString(const QString& text, qint32 colour, qint32 pitch, qint32 size);
    void Clear();

    // Position as whole dots. Setting top restacks the lines, setting left recentres
    // them; a partner label is then centred on this one.
    double top() const override { return m_top; }
    void setTop(double v) override;
    double left() const override { return m_left; }
    void setLeft(double v) override;
    // The widest line (recomputed on every read), the sum of the line heights.
    double width() const override;
    void setWidth(double) override {}
    double height() const override;
    void setHeight(double) override {}

    // The lines' texts joined by CR LF; pitch, size and colour of the first line (0 when empty).
    QString TEXT() const;
    qint32 pitch() const;
    qint32 size() const;
    qint32 ForeColor() const override;
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -1; }
    void setBackColor(qint32) override {}
    bool IsEmpty() const { return m_lines.empty(); }
    const std::vector<std::unique_ptr<CVzText>>& Lines() const { return m_lines; }

    void MoveSet(double dx, double dy) override;
    bool IsExistPoint(double x, double y) const override;
    bool IsResizeble() const override { return false; }
    void ReSizeSet(int, double, double) override {}
    void ReDraw(QPainter& hdc) const override;
    std::unique_ptr<CVzObject> CopyObj() const override { return CopyLabel(); }
    // A label with the same position, document and copies of the lines; no partner.
    std::unique_ptr<CVzLabel> CopyLabel() const;
    // Becomes a copy of other (lines, position, document); the partner link stays.
    void Assign(const CVzLabel& other);

    // Every line's text record, then "LABEL->".
    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;

    // For each non-empty line, `prefix` and its "DO" line.
    void ExportKsv850(ScriptOut& out, ProgressSink& p, const QString& prefix) const;
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override { ExportKsv850(out, p, QString()); }
    long ExportSizeKsv850() const override { return static_cast<long>(m_lines.size()); }
    // Labels write nothing of their own for the other models: their widgets do.
    void ExportKsv740(ScriptOut&, ProgressSink&) const override {}
    long ExportSizeKsv740() const override { return 0; }
    void ExportC(ScriptOut& out) const override;
    QString ExportCstr() const;

private:
    // Stacks the lines from m_top and centres them on m_left + width / 2.
    void layout();
    // Centres the partner on this label (without following the partner's own partner).
    void placePair();

    std::vector<std::unique_ptr<CVzText>> m_lines;
    short m_top = 0;
    short m_left = 0;
    mutable short m_width = 0;
};
