#include "core/COjectCounter.h"

#include <limits>

int COjectCounter::SlotOf(const QString& key) {
    static const char* const keys[Slots] = {"SW", "TEXT", "COUNTER", "GRAF", "LAMP", "METER", "TREND", "IF"};
    for (int i = 0; i < Slots; ++i)
        if (key == QLatin1String(keys[i])) return i;
    return -1;
}

qint32 COjectCounter::GetNewNO(const QString& key) {
    int slot = SlotOf(key);
    if (slot < 0) return -1;
    // A counter loaded at the top of its range stays there: numbers never go down,
    // and the last one is handed out again rather than wrapping to negatives.
    const qint32 n = m_counters[slot];
    if (n < std::numeric_limits<qint32>::max()) m_counters[slot] = n + 1;
    return n;
}
