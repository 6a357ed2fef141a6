#pragma once
#include "memory/CVzMemAction.h"

#include <QString>
#include <memory>
#include <vector>

struct CVzMemoryLists;
class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;

using MemActionCollection = std::vector<std::unique_ptr<CVzMemAction>>;

// An ordered list of memory actions (the first added runs first), owned by a page, a
// switch, a counter handler or an I/O action. It knows the project's memory lists for the
// names in its descriptions.
class CVzMemActionList {
public:
    CVzMemActionList() = default;
    CVzMemActionList(const CVzMemActionList& other);
    CVzMemActionList& operator=(const CVzMemActionList& other);
    CVzMemActionList(CVzMemActionList&&) noexcept = default;
    CVzMemActionList& operator=(CVzMemActionList&&) noexcept = default;

    // Removes all actions.
    void Claer() { m_actions.clear(); }
    // The collection itself (editors change it in place).
    MemActionCollection& GetMemActionlist() { return m_actions; }
    const MemActionCollection& GetMemActionlist() const { return m_actions; }
    // Empties the list and takes the given actions as its own.
    void SetMemActionlist(MemActionCollection actions) { m_actions = std::move(actions); }
    void Add(std::unique_ptr<CVzMemAction> action) { m_actions.push_back(std::move(action)); }
    int Count() const { return static_cast<int>(m_actions.size()); }
    bool isEmpty() const { return m_actions.empty(); }

    // The owning project's memory lists (the "doc" of the action texts); may be null.
    void SetMemLists(const CVzMemoryLists* lists) { m_lists = lists; }
    const CVzMemoryLists* MemLists() const { return m_lists; }

    // A copy of every action, with the same memory lists.
    std::unique_ptr<CVzMemActionList> CopyObj() const { return std::make_unique<CVzMemActionList>(*this); }

    // "<MEM_ACTION>", one record per action, "<END MEM ACTION>". saveVer false writes the
    // version 1.15 records (ten fields, commas). Loadevz is called after "<MEM_ACTION>",
    // empties the list and reads through "<END MEM ACTION>"; lines of either form are
    // read, a line without any field is passed over.
    void SaveEvz(EvzWriter& w, bool saveVer = true) const;
    void Loadevz(EvzReader& r);

    // One "MA" line per action, head (e.g. "SC,") in front of each; page is the number
    // of the page being exported. Adds no progress.
    void ExportKsv850(ScriptOut& hport, ProgressSink& count, int page, const QString& head = QString()) const;
    int ExportSizeKsv850() const { return Count() + 1; }

    // Rows of the memory read table (actions with a memory source) and of the write table.
    QString CreateReadTableCSV(const QString& locate, int page) const;
    QString CreateWriteTableCSV(const QString& locate, int page) const;
    // Lines of the generated document: category, tab, description, "<BR>".
    QString CreateSpec() const;

private:
    MemActionCollection m_actions;
    const CVzMemoryLists* m_lists = nullptr;
};
