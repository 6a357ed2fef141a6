#pragma once
#include "memory/CVzTextMemory.h"

#include <QString>
#include <vector>

class EvzReader;
class EvzWriter;
class ProgressSink;
class QPainter;
class ScriptOut;

// The project's 256 text memories (MT000..MT255). All items exist from the start and are
// never removed; GetItem hands out the item itself.
class CVzTextMemoryList {
public:
    static constexpr int MaxIndex = 255;

    CVzTextMemoryList();

    CVzTextMemory* GetItem(int i);  // nullptr outside 0..Max
    const CVzTextMemory* GetItem(int i) const;
    int Max() const { return MaxIndex; }
    // The in-use count (records read by the last load).
    int Count() const { return m_count; }
    int HowManyIndex(const CVzTextMemory* item) const;

    // "MEM_TEXT", 256 records, "MEM_TEXTEND"; Loadevz starts after the keyword line.
    void SaveEvz(EvzWriter& w) const;
    void Loadevz(EvzReader& r);

    // One "MT" line per memory (without the length for model code 1), each adding 1.
    void ExportKsv850(ScriptOut& hport, ProgressSink& count) const;
    int ExportSizeKsv850() const { return MaxIndex + 1; }

    // Paints the list as the memory list window shows it: one 20-pixel row per memory
    // (MT number at x 5, name at 45, initial text at 185, port at 385, and for model
    // codes 2, 4 and 5 the length at 425), the row of selectedIndex black with white text.
    void ListView(QPainter& p, int selectedIndex) const;
    // The memory painted at pixel height y (y / 20 rounded half up); -1 outside the rows.
    int SelectNo(int y) const;

    QString CreateMemCsv() const;

private:
    std::vector<CVzTextMemory> m_items;
    int m_count = 0;
};
