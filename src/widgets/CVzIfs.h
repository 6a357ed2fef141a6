#pragma once
#include "core/CVzObject.h"
#include "widgets/CVzIf.h"

#include <QString>
#include <memory>
#include <vector>

struct CVzMemoryLists;

// A page's counter handler: its conditions (CVzIf) in the order the terminal tries them,
// highest priority first; the actions of the first condition that holds run. The page
// owns one list; its record sits in the page record between "IFS" and "IFS_END".
//
// The list answers the object contract (VzType "IFS") so that its property dialog is
// found like any object's; it never lies on a page, and its drawing members are inert.
class CVzIfs : public CVzObject {
public:
    // The editors refuse a further condition once the list holds more than 20.
    static constexpr int MaxItems = 21;

    CVzIfs() = default;
    // Deep copies: every condition is copied, never shared with the original.
    CVzIfs(const CVzIfs& other);
    CVzIfs& operator=(const CVzIfs& other);
    CVzIfs(CVzIfs&&) noexcept = default;
    CVzIfs& operator=(CVzIfs&&) noexcept = default;

    // --- the conditions (positions are 1-based) ---
    // Appends the item when i is -1, otherwise inserts it before item i. A position
    // outside 1..Count shows "値範囲がｵｰﾊﾞｰしています" and drops the item; false then.
    bool add(std::unique_ptr<CVzIf> item, int i = -1);
    // Removes item i; a position outside 1..Count shows the same message; false then.
    bool remove(int i);
    // Item i, or null outside 1..Count.
    CVzIf* Item(int i) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    bool HasItems() const { return !m_items.empty(); }
    // True when the editors must refuse "追加" (more than 20 conditions).
    bool IsFull() const { return Count() > MaxItems - 1; }
    void Clear() { m_items.clear(); }
    // The line of the handler lists for item i: "     IF " (first) or "Else IF ",
    // CompType, " Then ･････"; empty outside 1..Count.
    QString ItemListText(int i) const;

    // The project's memory lists, handed on to every condition's actions (also to those
    // added or read later).
    void SetMemLists(const CVzMemoryLists* lists);
    const CVzMemoryLists* MemLists() const { return m_lists; }
    // Sets the document of the list and of every condition.
    void setParent(CVzDoc* doc) override;

    // --- records ---
    // "IFS", every condition's record, "IFS_END" (an empty list still writes both lines).
    void SaveEvz(EvzWriter& w, bool saveVer) const;
    void SaveEvz(EvzWriter& w) const override;
    // Called after the "IFS" line: empties the list and reads through "IFS_END". Every
    // "IF" line starts a condition; other lines are passed over. A file that ends before
    // "IFS_END" throws EvzError; the conditions read up to there stay.
    void Loadevz(EvzReader& r) override;
    // Loadevz, then a new caption.
    void LoadPvz(EvzReader& r) override;

    // --- download script (KSV850 and KSV740; nothing for the others) ---
    // Every condition's block in order; page is the number of the page being exported.
    void ExportKsv850(ScriptOut& out, ProgressSink& p, int page) const;
    void ExportKsv740(ScriptOut& out, ProgressSink& p, int page) const { ExportKsv850(out, p, page); }
    using CVzObject::ExportKsv740;
    // The contract forms take the document's current page.
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    // The sum of the conditions' sizes (10 + actions + 1 each).
    long ExportSizeKsv850() const override;

    // --- the object contract (inert: the list is never drawn) ---
    QString Caption() const override { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }
    qint32 ForeColor() const override { return -1; }
    void setForeColor(qint32) override {}
    qint32 BackColor() const override { return -1; }
    void setBackColor(qint32) override {}
    double width() const override { return CVzIf::IconSize; }
    void setWidth(double) override {}
    double height() const override { return CVzIf::IconSize; }
    void setHeight(double) override {}
    bool IsResizeble() const override { return false; }
    std::unique_ptr<CVzObject> CopyObj() const override { return std::make_unique<CVzIfs>(*this); }
    bool IsExistPoint(double, double) const override { return false; }
    QString VzType() const override { return QStringLiteral("IFS"); }
    void ReDraw(QPainter&) const override {}
    // "カウンタハンドラ" and the next number of the document's counter for "IF".
    void ReName() override;

private:
    bool validPosition(int i) const { return i >= 1 && i <= Count(); }
    void rangeMessage() const;
    void adopt(CVzIf& item) const;

    QString m_caption;
    std::vector<std::unique_ptr<CVzIf>> m_items;
    const CVzMemoryLists* m_lists = nullptr;
};
