#pragma once
#include "memory/CVzMemActionList.h"

#include <QString>
#include <array>
#include <memory>

struct CVzMemoryLists;
class EvzReader;
class EvzWriter;
class ProgressSink;
class ScriptOut;

// One I/O action: when the terminal's eight digital inputs match a bit pattern, it runs
// its memory actions (optionally after a delay, optionally without the buzzer).
// Mask bit n set: input n is examined; Pattern bit n set: input n must be high.
class CVzIoAction {
public:
    // State of one input bit as the editor shows it.
    enum BitState : short { NotExamined = 0, High = 1, Low = 2 };
    using BitStates = std::array<BitState, 8>;  // indexed by bit number

    short IsBuzzer = 0;  // 1: no buzzer on the trigger
    short Delay = 0;     // in 100 ms
    CVzMemActionList MemActions;

    short Pattern() const { return m_pattern; }
    void setPattern(short v) { m_pattern = v; }
    short Mask() const { return m_mask; }
    void setMask(short v) { m_mask = v; }

    // Sets Pattern and Mask from the eight states, and reads them back (a set Pattern bit
    // reads as High whatever the mask says).
    void SetState(const BitStates& bits);
    void GetState(BitStates& bits) const;

    // "HL------   80  3F": letters for bits 7 down to 0, three blanks, Pattern in two
    // hex digits, two blanks, the complement of Mask in two hex digits.
    QString GetStateString() const;

    void SetMemLists(const CVzMemoryLists* lists) { MemActions.SetMemLists(lists); }
    const CVzMemoryLists* MemLists() const { return MemActions.MemLists(); }

    std::unique_ptr<CVzIoAction> CopyObj() const { return std::make_unique<CVzIoAction>(*this); }

    // "IO", "IL,pp,mm", "IR,", "IT,", the memory action lines, "IE"; adds 5.
    void ExportKsv850(ScriptOut& hport, ProgressSink& count, int page) const;
    int ExportSizeKsv850() const { return MemActions.ExportSizeKsv850() + 5; }

    // Record after its "IO" line: "Pattern,Mask,IsBuzzer,Delay," and the memory action
    // list. SaveEvz writes the "IO" line too; Loadevz starts after it.
    void SaveEvz(EvzWriter& w, bool saveVer = true) const;
    void Loadevz(EvzReader& r);

    QString CreateReadTableCSV(const QString& locate, int page) const {
        return MemActions.CreateReadTableCSV(locate, page);
    }
    QString CreateWriteTableCSV(const QString& locate, int page) const {
        return MemActions.CreateWriteTableCSV(locate, page);
    }

private:
    short m_pattern = 0;
    short m_mask = 0;
};
