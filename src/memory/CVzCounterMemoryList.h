#pragma once
#include "memory/CVzCounterMemory.h"

#include <QString>
#include <vector>

class CVzUi;
class QPainter;
class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;

// The project's 256 counter memories (MS000..MS255). All items exist from the start and
// are never removed; GetItem hands out the item itself, which editors change in place.
// Beside the items the list keeps a LON lock flag per memory (Status) and an in-use count
// from which NewMemory takes the next memory.
class CVzCounterMemoryList {
public:
    static constexpr int MaxIndex = 255;

    CVzCounterMemoryList();

    // The item at index i; nullptr outside 0..Max.
    CVzCounterMemory* GetItem(int i);
    const CVzCounterMemory* GetItem(int i) const;
    int Max() const { return MaxIndex; }
    // The in-use count.
    int Count() const { return m_count; }
    // Index of the given item (same object), or -1.
    int HowManyIndex(const CVzCounterMemory* item) const;

    // LON lock flag: 1 marks a LON-shared memory whose settings are locked. Reads 0 and
    // ignores writes outside 0..Max.
    short Status(int i) const;
    void setStatus(int i, short v);

    // Takes the first free memory (still at its defaults and not LON locked) into use
    // ("カウンター" + index, value 0, no port, limits 0..65535, single) and returns its
    // index; -1 when no memory is free.
    int NewMemory();
    // Takes the first run of `size` free memories as one block (the range rules of
    // GetBlock, the memory after it not locked); returns the first index or -1.
    int GetNewBlock(int size, int indexCounter, const QString& name, const QString& sendToPort, qint32 lowerLimit,
                    qint32 upperLimit);
    // Marks memories offset..offset+size-1 as one block; returns offset, or -1 when the
    // range does not fit or holds a LON-locked memory (then ui shows
    // "ロックされたメモリがあります。" and nothing changes).
    int GetBlock(int offset, int size, int indexCounter, const QString& name, const QString& sendToPort,
                 qint32 lowerLimit, qint32 upperLimit, CVzUi& ui);

    // Project file: "MEM_COUNTER", 256 records, "MEM_COUNTEREND". Loadevz is called after
    // the keyword line and reads through the end keyword.
    void SaveEvz(EvzWriter& w) const;
    void Loadevz(EvzReader& r);

    // Download script: one "MS" line per memory (five fields for model code 1, six with
    // the counting mode otherwise), each adding 1 to the progress.
    void ExportKsv850(ScriptOut& hport, ProgressSink& count) const;
    int ExportSizeKsv850() const { return MaxIndex + 1; }

    // Paints the list as the memory list window shows it: one 20-pixel row per memory
    // from the top (MS number at x 5, name at 40, limits at 220, initial value at 365, a
    // LON port as "Lon:n" at 385 or another port at 425, and for model codes 2, 4 and 5
    // the counting mode at 455), the row of selectedIndex black with white text. With
    // OnlyValue only single memories (no block) get a row; the choice is remembered for
    // SelectNo.
    void ListView(QPainter& p, int selectedIndex, bool OnlyValue);
    // The memory painted at pixel height y (y / 20 rounded half up, counting the rows
    // the last ListView painted); -1 above the first or below the last row.
    int SelectNo(int y) const;
    bool OnlyValue() const { return m_onlyValue; }

    // The CSV table of counter memories.
    QString CreateMemCsv() const;

    // LON definition file: one line per locked memory (index,"port","name",upper,lower),
    // CP932, CR LF. Save throws EvzError when the file cannot be written. Load throws
    // EvzError when the file cannot be opened; it sets port, name and limits of each memory
    // named and locks it (Status 1). A line is skipped whole, and counted, unless it holds
    // exactly five values: an index 0..255, an empty port or a network number 0..255, a
    // name, and two whole numbers in the 32-bit range; a line that is not CP932 is skipped
    // too. Empty lines are passed over. Returns the number of lines skipped.
    void SaveLonInitFile(const QString& path) const;
    int LoadLonInitFile(const QString& path);

private:
    bool isFree(int i) const;
    int takeMemory(int i);
    void markBlock(int index, int k, int size, int first, int indexCounter, const QString& name,
                   const QString& sendToPort, qint32 lowerLimit, qint32 upperLimit);

    std::vector<CVzCounterMemory> m_items;
    std::vector<short> m_status;
    int m_count = 0;
    bool m_onlyValue = false;
};
