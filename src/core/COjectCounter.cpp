#include "core/COjectCounter.h"

int COjectCounter::SlotOf(const QString& key) {
    static const char* const keys[Slots] = {"SW", "TEXT", "COUNTER", "GRAF", "LAMP", "METER", "TREND", "IF"};
    for (int i = 0; i < Slots; ++i)
        if (key == QLatin1String(keys[i])) return i;
    return -1;
}

qint32 COjectCounter::GetNewNO(const QString& key) {
    int slot = SlotOf(key);
    if (slot < 0) return -1;
    return m_counters[slot]++;
}
