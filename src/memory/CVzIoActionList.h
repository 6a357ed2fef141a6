#pragma once
#include "memory/CVzIoAction.h"

#include <QString>
#include <memory>
#include <vector>

struct CVzMemoryLists;
class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;

// The I/O actions of a page, or the project's common ones.
class CVzIoActionList {
public:
    CVzIoActionList() = default;
    CVzIoActionList(const CVzIoActionList& other);
    CVzIoActionList& operator=(const CVzIoActionList& other);
    CVzIoActionList(CVzIoActionList&&) noexcept = default;
    CVzIoActionList& operator=(CVzIoActionList&&) noexcept = default;

    std::vector<std::unique_ptr<CVzIoAction>> IoActions;

    // Hands the memory lists to the list and to every action in it (and to actions added
    // later through Add or Loadevz).
    void SetMemLists(const CVzMemoryLists* lists);
    const CVzMemoryLists* MemLists() const { return m_lists; }
    void Add(std::unique_ptr<CVzIoAction> action);
    int Count() const { return static_cast<int>(IoActions.size()); }
    bool isEmpty() const { return IoActions.empty(); }

    std::unique_ptr<CVzIoActionList> CopyObj() const { return std::make_unique<CVzIoActionList>(*this); }

    // Each action's block in order; the size is the sum of the actions' sizes.
    void ExportKsv850(ScriptOut& hport, ProgressSink& count, int page) const;
    int ExportSizeKsv850() const;

    // "IOACTIONS", each action's record, "END_IOACTIONS". Loadevz is called after
    // "IOACTIONS", empties the list and reads through "END_IOACTIONS"; lines other than
    // "IO" between the records are passed over.
    void SaveEvz(EvzWriter& w, bool saveVer = true) const;
    void Loadevz(EvzReader& r);

    QString CreateReadTableCSV(int page) const;
    QString CreateWriteTableCSV(int page) const;
    QString CreateSpec() const;

private:
    const CVzMemoryLists* m_lists = nullptr;
};
