#pragma once
#include "memory/CVzTextMemory.h"

#include <QString>
#include <vector>

class EvzReader;
class EvzWriter;
class ProgressSink;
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

    QString CreateMemCsv() const;

private:
    std::vector<CVzTextMemory> m_items;
    int m_count = 0;
};
