#pragma once
#include "memory/CVzGrafMemory.h"

#include <QString>
#include <vector>

class EvzReader;
class EvzWriter;

// The project's 20 graph memories (MG00..MG19), names only. They write no script lines.
class CVzGrafMemoryList {
public:
    static constexpr int MaxIndex = 19;

    CVzGrafMemoryList();

    CVzGrafMemory* GetItem(int i);  // nullptr outside 0..Max
    const CVzGrafMemory* GetItem(int i) const;
    int Max() const { return MaxIndex; }
    int Count() const { return m_count; }
    int HowManyIndex(const CVzGrafMemory* item) const;

    // "MEM_GRAPH", 20 records, "MEM_GRAPHEND"; Loadevz starts after the keyword line.
    void SaveEvz(EvzWriter& w) const;
    void Loadevz(EvzReader& r);

    QString CreateMemCsv() const;

private:
    std::vector<CVzGrafMemory> m_items;
    int m_count = 0;
};
