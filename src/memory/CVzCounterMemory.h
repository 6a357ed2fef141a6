#pragma once
#include <QString>

// One counter memory of the terminal. Every setter marks the memory as changed from its
// defaults (isnotDefault), even when it stores the value it already had.
class CVzCounterMemory {
public:
    // Counting modes of isloop.
    enum LoopMode : short { LoopNone = 0, LoopWrap = 1, LoopCountDown = 2 };

    const QString& Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; m_notDefault = true; }
    qint32 UpperLimit() const { return m_upper; }
    void setUpperLimit(qint32 v) { m_upper = v; m_notDefault = true; }
    qint32 LowerLimit() const { return m_lower; }
    void setLowerLimit(qint32 v) { m_lower = v; m_notDefault = true; }
    // Where a change is sent: empty, "COM", "IO", or a LON network number "0".."255".
    const QString& SendToPort() const { return m_port; }
    void setSendToPort(const QString& v) { m_port = v; m_notDefault = true; }
    // Initial value.
    qint32 Value() const { return m_value; }
    void setValue(qint32 v) { m_value = v; m_notDefault = true; }
    // First memory of the block this one belongs to; -1 for a single memory.
    short BlockStart() const { return m_blockStart; }
    void setBlockStart(short v) { m_blockStart = v; m_notDefault = true; }
    short BlockSize() const { return m_blockSize; }
    void setBlockSize(short v) { m_blockSize = v; m_notDefault = true; }
    short IndexCounter() const { return m_indexCounter; }
    void setIndexCounter(short v) { m_indexCounter = v; m_notDefault = true; }
    short isloop() const { return m_loop; }
    void setisloop(short v) { m_loop = v; m_notDefault = true; }

    bool isnotDefault() const { return m_notDefault; }
    void setisnotDefault(bool v) { m_notDefault = v; }

private:
    QString m_name = QStringLiteral("-");
    qint32 m_upper = 65535;
    qint32 m_lower = 0;
    QString m_port;
    qint32 m_value = 0;
    short m_blockStart = -1;
    short m_blockSize = 0;
    short m_indexCounter = 0;
    short m_loop = LoopNone;
    bool m_notDefault = false;
};
