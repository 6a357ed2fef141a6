#pragma once
#include <QString>
#include <array>

// Eight running numbers, one per widget family, from which new widgets take their
// captions. They never go down.
class COjectCounter {
public:
    static constexpr int Slots = 8;
    // The counter for key, then that counter plus one (it stays at the largest 32-bit
    // value once there); -1 for an unknown key.
    qint32 GetNewNO(const QString& key);
    qint32 value(int slot) const { return m_counters.at(slot); }
    void setValue(int slot, qint32 v) { m_counters.at(slot) = v; }
    static int SlotOf(const QString& key);  // -1 when unknown

private:
    std::array<qint32, Slots> m_counters{};
};
