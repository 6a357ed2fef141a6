/*
 * Holds one text memory's name, output port, block reference (index counter, start and size),
 * length and initial text. Every setter also raises the changed flag. setisnotDefault is the only
 * call that sets that flag directly, and it can clear it.
 */
#pragma once
#include <QString>

// One text memory of the terminal. Every setter marks the memory as changed from its
// defaults (isnotDefault).
class CVzTextMemory {
public:
    const QString& Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; m_notDefault = true; }
    const QString& SendToPort() const { return m_port; }
    void setSendToPort(const QString& v) { m_port = v; m_notDefault = true; }
    short BlockStart() const { return m_blockStart; }
    void setBlockStart(short v) { m_blockStart = v; m_notDefault = true; }
    short BlockSize() const { return m_blockSize; }
    void setBlockSize(short v) { m_blockSize = v; m_notDefault = true; }
    short IndexCounter() const { return m_indexCounter; }
    void setIndexCounter(short v) { m_indexCounter = v; m_notDefault = true; }
    // Length of the text in characters.
    short Length() const { return m_length; }
    void setLength(short v) { m_length = v; m_notDefault = true; }
    // Initial text.
    const QString& Value() const { return m_value; }
    void setValue(const QString& v) { m_value = v; m_notDefault = true; }

    bool isnotDefault() const { return m_notDefault; }
    // Only this call can clear the flag; the loader calls it after the other setters so the value
    // read from the file wins.
    void setisnotDefault(bool v) { m_notDefault = v; }

private:
    QString m_name;
    QString m_port;
    // A negative start is written as "-,-" in the list's CSV export, meaning no block reference.
    short m_blockStart = -1;
    short m_blockSize = 0;
    short m_indexCounter = 0;
    // Until a length is set, it reads as 40 characters.
    short m_length = 40;
    QString m_value;
    bool m_notDefault = false;
};
