#pragma once
#include "core/CVzObject.h"
#include "core/CVzPageCollection.h"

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
    // The key number the terminal reports to the host when the switch is touched ("T" and
    // three digits): 0 to MaxKeyNo, one switch a number on a page.
    static constexpr qint32 MaxKeyNo = 999;
    qint32 SwitchNo() const { return m_switchNo; }
    bool Buzzer() const { return m_buzzer; }
    // The page list holding the switch; the current page's while it is on none (being
    // drawn or pasted). Null without a document.
    const ObjectList* PageList() const;
    // The smallest key number no other KSV730 switch of `objects` has; -1 when all are.
    static qint32 FreeKeyNo(const ObjectList& objects, const CVzSW730* except);
    // True when another KSV730 switch of the switch's page has `number`.
    bool IsKeyNoTaken(qint32 number) const;
    // A switch whose key number another switch of its page has takes the smallest free one.
    void ReName() override;

    // The key number dialog for a switch on a page; a switch being drawn has none yet.
    bool SetProperty() override;
    // The box, the point where its creation began and the key number; not the flag.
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
