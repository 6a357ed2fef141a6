#pragma once
#include "memory/CVzGrafMemory.h"

#include <QString>
#include <vector>

class EvzReader;
class EvzWriter;
class QPainter;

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

    // Paints the list as the memory list window shows it: one 20-pixel row per memory
    // (MG number at x 5, name at 45), the row of selectedIndex black with white text.
    void ListView(QPainter& p, int selectedIndex) const;
    // The memory painted at pixel height y (y / 20 rounded half up); -1 outside the rows.
    int SelectNo(int y) const;

    QString CreateMemCsv() const;

private:
    std::vector<CVzGrafMemory> m_items;
    int m_count = 0;
};
