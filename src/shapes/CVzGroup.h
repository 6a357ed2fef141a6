#pragma once
#include "core/CVzObject.h"

#include <vector>

// Several page objects bound into one: selected, moved, resized, copied, saved and
// exported as a unit. Everything else is handed to the members in their order. The
// keypads are groups too, told apart by ExType.
//
// The group's box (left, top, width, height) is the bounding box of its members. The
// members below keep it up to date; nothing else recomputes it.
class CVzGroup : public CVzObject {
public:
    using Members = std::vector<std::unique_ptr<CVzObject>>;

    CVzGroup() = default;

    // Empty for a plain group; "TENKEY", "ALPHAKEY" or "KANAKEY" for the keypads.
    QString ExType;

    // --- members ---
    int Count() const { return static_cast<int>(m_members.size()); }
    // Appends object as the last member and widens the box to take it in.
    void add(std::unique_ptr<CVzObject> object);
    // Removes and returns the first member; null when the group is empty.
    std::unique_ptr<CVzObject> pull();
    // Removes every member; the box becomes 0, 0, 0, 0.
    void Init();
    // The i-th member counted from 1; null for 0 or past Count.
    CVzObject* Item(int i) const;
    const Members& GetCol() const { return m_members; }
    // Recomputes the box from the members.
    void ParmUpdate();
    // Puts by in the place of member, found among the members or inside member groups
    // at any depth; the boxes of the groups on the way are recomputed. False (by is
    // dropped) when member is not in this group.
    bool ReplaceMember(const CVzObject* member, std::unique_ptr<CVzObject> by);
    void SetSW(int /*number*/, bool /*buzzer*/) {}
    void SetVzType(const QString& type, bool isGroup);
    // True for the keypad groups.
    bool IsKeypad() const;

    // --- the object contract ---
    QString Caption() const override { return VzType(); }
    // Members keep the group's document.
    void setParent(CVzDoc* doc) override;
    // Set on every member; read as the members' common value, -2 when they differ, 0 for
    // an empty group.
    qint32 ForeColor() const override;
    void setForeColor(qint32 rgb) override;
    qint32 BackColor() const override;
    void setBackColor(qint32 rgb) override;
    // Moving an edge moves the members with it; a new width or height scales them.
    void setLeft(double v) override;
    void setTop(double v) override;
    void setWidth(double v) override;
    void setHeight(double v) override;

    std::unique_ptr<CVzObject> CopyObj() const override;
    bool IsExistPoint(double x, double y) const override;
    bool IsExistRect(double x1, double y1, double x2, double y2) const override;
    void MoveSet(double dx, double dy) override;
    bool IsGroup() const override { return m_isGroup; }
    QString VzType() const override { return QStringLiteral("GROUP"); }
    void ReDraw(QPainter& hdc) const override;
    // Only the keypads have a property dialog; a plain group answers False at once.
    bool SetProperty() override;

    // "GROUP", the members' records, "EXTYPE" and its line, "MOVELOCK" and its
    // Boolean, "GROUP_END".
    void SaveEvz(EvzWriter& w) const override;
    void Loadevz(EvzReader& r) override;
    void SavePvz(EvzWriter& w) const override;
    void LoadPvz(EvzReader& r) override;

    // The members' commands in order; the sizes are the sums of the members' sizes.
    void ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850DEMO() const override;
    void ExportKsv730(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv730() const override;
    void ExportKsv850(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv850() const override;
    void ExportKsv740(ScriptOut& out, ProgressSink& p) const override;
    long ExportSizeKsv740() const override;
    void ExportC(ScriptOut& out) const override;

    bool IsResizeble() const override;
    void ReName() override;
    QString CreateReadTableCSV(int page) const override;
    QString CreateWriteTableCSV(int page) const override;
    QString CreateSpec(int page) const override;

private:
    void save(EvzWriter& w, bool partsFile) const;
    void load(EvzReader& r, bool partsFile);
    // Scales the members along one axis about the group's near edge to the new extent,
    // then takes that axis of the box from the members again.
    void scale(bool horizontal, double extent);
    // The box from the members along one axis (all of it for an empty group is 0).
    void fitHorizontal();
    void fitVertical();
    static qint32 common(const Members& members, qint32 (CVzObject::*colour)() const);
    bool replaceIn(const CVzObject* member, std::unique_ptr<CVzObject>& by);

    Members m_members;
    bool m_isGroup = true;
};
