#pragma once
#include "core/CVzObject.h"

// The switch of the KSV730: a touch area drawn by dragging, like a box. It has no look
// of its own on the terminal; the editor shows it as a guide box.
class CVzSW730 : public CVzObject {
public:
    CVzSW730() = default;

    QString Caption() const override { return FileKeyword(); }
    QString VzType() const override { return QStringLiteral("RECT"); }
    QString FileKeyword() const override { return QStringLiteral("SW730"); }
    // No colours: both read transparent and writes are ignored.
    qint32 ForeColor() const override { return -1; }
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -1; }
    void setBackColor(qint32) override {}

    // Stores the switch number; buzzer -1 turns the buzzer flag on.
    void SetSW(qint32 number, qint32 buzzer);
    qint32 SwitchNo() const { return m_switchNo; }
    bool Buzzer() const { return m_buzzer; }

    bool SetProperty() override { return true; }
    // The box and the point where its creation began; not the switch number or the flag.
    std::unique_ptr<CVzObject> CopyObj() const override;
    bool IsExistPoint(double x, double y) const override;
    void ReDraw(QPainter& hdc) const override;

    void Loadevz(EvzReader& r) override;

    // The touch key "T000,x1,y1,x2,y2,1"; nothing for a switch without a box.
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override;
    // True while the box is narrower or lower than one dot.
    bool IsEmptyBox() const;

protected:
    void Fields(EvzRecord& rec) override;

private:
    qint32 m_switchNo = 0;
    bool m_buzzer = false;
};
