#pragma once
#include "core/CVzObject.h"
#include "memory/CVzMemActionList.h"

#include <QString>

class QImage;
struct CVzMemoryLists;

// One condition of a page's counter handler: compare a counter memory (direct or
// indirect) with a constant and, when this is the first condition of the list that
// holds, run the memory actions of TrueMA.
//
// It also answers the object contract, so that an "IF" record found among a page's
// objects is read and shown as a 32 x 32 icon (the editor itself never puts one there).
class CVzIf : public CVzObject {
public:
    static constexpr int IconSize = 32;
    // CMPCODE values.
    enum CompareCode : short { CmpEqual = 0, CmpGreater = 1, CmpLess = 2, CmpNotEqual = 3, CmpAlways = 4 };

    CVzIf() = default;
    // A deep copy: TrueMA is copied action by action and keeps its memory lists.
    CVzIf(const CVzIf&) = default;
    CVzIf& operator=(const CVzIf&) = default;

    // --- the condition ---
    short memIndex = -1;        // compared counter memory (counter index space, buffers 300..503)
    bool IsRef = false;         // indirect: the memory numbered MS(RefIndex) + RefOffset
    short RefIndex = -1;
    short RefOffset = -1;
    short MemSelectMode = 0;    // kept and saved only
    short CMPCODE = CmpEqual;   // 0 "=", 1 ">", 2 "<", 3 "!" (not equal), 4 "*" (always)
    qint32 cmpValue = 0;        // the constant, -999999999..999999999 from the dialog
    CVzMemActionList TrueMA;    // run when this condition is the first that holds

    // The comparison sign of a CMPCODE: "=", ">", "<", "!", "*"; an empty text for any
    // other code (only a damaged file holds one).
    static QString CompareSign(short code);
    // The memory reference text of the compared memory: MS005, MS(MS005+3), "未設定".
    QString MemText() const;
    // "MS005 = 10": memory, blank, sign, blank, constant; the handler lists show it.
    QString CompType() const;
    // True when no memory is chosen (the icon shows a warning mark then).
    bool IsUnbound() const { return memIndex == -1 && RefIndex == -1; }

    void setCaption(const QString& caption) { m_caption = caption; }
    // The project's memory lists for the action descriptions of TrueMA.
    void SetMemLists(const CVzMemoryLists* lists) { TrueMA.SetMemLists(lists); }
    // The document also lends its memory lists to the item's actions.
    void setParent(CVzDoc* doc) override;

    // --- records ---
    // "IF", the field line (each field followed by 0x15), then "<TRUE_MA>" and the record
    // of TrueMA. saveVer false writes the action lines in the version 1.15 form.
    void SaveEvz(EvzWriter& w, bool saveVer) const;
    // The contract form: the document's SaveVer (the current form without a document).
    void SaveEvz(EvzWriter& w) const override;
    // Reads after the "IF" line: the field line, then the optional "<TRUE_MA>" block.
    void Loadevz(EvzReader& r) override;
    // Unless the document keeps memory information in parts files, the record goes
    // without memory (unset) and without actions.
    void SavePvz(EvzWriter& w) const override;

    // --- download script (KSV850 and KSV740) ---
    // "Is", "If,<memory>,<sign>,<value>", the actions with the prefix "It,", "Ie"; page is
    // the number of the page being exported. Advances the progress by 10.
    void ExportKsv850(ScriptOut& out, ProgressSink& p, int page) const;
    void ExportKsv740(ScriptOut& out, ProgressSink& p, int page) const { ExportKsv850(out, p, page); }
    using CVzObject::ExportKsv740;
    // The contract forms take the document's current page (the exporter makes the page
    // being written the current one).
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override { return 10 + TrueMA.ExportSizeKsv850(); }

    // --- the object contract ---
    QString Caption() const override { return m_caption; }
    qint32 ForeColor() const override { return -1; }
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -1; }
    void setBackColor(qint32) override {}
    double width() const override { return IconSize; }
    void setWidth(double) override {}
    double height() const override { return IconSize; }
    void setHeight(double) override {}
    bool IsResizeble() const override { return false; }

    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzIf>(*this); }
    bool IsExistPoint(double x, double y) const override;
    // Places the icon with its top-left corner at the mouse and shows its outline.
    void AddDraw(QPainter& hdc, qint32 colour, double x, double y) override;
    QString VzType() const override { return QStringLiteral("IF"); }
    // The icon, only while the document draws guides, with the warning mark when unbound.
    void ReDraw(QPainter& hdc) const override;
    // "カウンタハンドラ" and the next number of the document's counter for "IF".
    void ReName() override;
    // One row: memory, page, caption, "ｶｳﾝﾀﾊﾝﾄﾞﾗ".
    QString CreateReadTableCSV(int page) const override;

    // The 32 x 32 icon (drawn by the program itself).
    static const QImage& Icon();

protected:
    // left, top, CMPCODE, cmpValue, memIndex, IsRef, caption, IsMoveLock, RefIndex,
    // RefOffset, MemSelectMode.
    void Fields(EvzRecord& rec) override;

private:
    void saveRecord(EvzWriter& w, bool saveVer, bool withMemory) const;
    int currentPage() const;

    QString m_caption;
};
