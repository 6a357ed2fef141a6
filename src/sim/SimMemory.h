#pragma once
#include <QString>
#include <QtGlobal>

#include <array>

// The terminal's memories: 256 counters with their limits and counting mode, 256 texts,
// 20 graph memories and the four buffer switches.
struct SimCounter {
    qint32 value = 0;
    qint32 low = 0;
    qint32 high = 65535;
    int loop = 0;       // 0 stops at the limits, 1 wraps round, 2 counts down (stops at the limits)
    QString port;       // where a change is sent ("COM", a network number, or nothing)
};

struct SimTextMemory {
    QString value;
    int length = 0;     // the longest text kept; 0 for no limit
    QString port;
};

// A memory named in a command: MS012, MT003, MG5, MB0, MB0S, MB0C, MS(MS005+3),
// MT(MS005+3), and the targets Page, IO and COM of an action.
struct SimRef {
    enum class Kind { Unset, Counter, Text, Graph, Buffer, Page, Io, Com };
    Kind kind = Kind::Unset;
    int index = -1;         // memory number (buffers 0 to 3)
    int bufferForm = 0;     // 0 "MBn", 1 "MBnS", 2 "MBnC"
    bool indirect = false;
    int indexCounter = -1;  // the counter whose value, plus offset, is the memory number
    int offset = 0;

    // Reads one of the forms above; "未設定" gives Kind::Unset with ok true. Anything else
    // sets ok false.
    static SimRef Parse(const QString& text, bool* ok);
};

class SimMemory {
public:
    std::array<SimCounter, 256> ms;
    std::array<SimTextMemory, 256> mt;
    std::array<qint32, 20> mg{};
    std::array<bool, 4> buffers{};

    // The memory number a reference names now (an indirect one through its index
    // counter); -1 when it names none.
    int Resolve(const SimRef& r) const;
    // A counter's value, 0 for a reference that names no counter.
    qint32 CounterValue(const SimRef& r) const;
    QString TextValue(const SimRef& r) const;
    // Stores into a counter by its counting mode: kept within its limits, or wrapped
    // round when it loops. Returns true when the value changed.
    bool SetCounter(int index, qint64 value);
    bool SetText(int index, const QString& value);
};
