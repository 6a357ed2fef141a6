#pragma once
#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

class QIODevice;

// Where download-script and C lines go: a file, a memory buffer or the serial port.
// Writers hand it CP932 bytes through Vizmo_Define::WriteText and add their own CR LF.
class ScriptOut {
public:
    virtual ~ScriptOut() = default;
    virtual void WriteBytes(const QByteArray& bytes) = 0;
    // The same for bytes held elsewhere (the line builders' own buffers). Outputs that
    // can take them without a QByteArray copy override it.
    virtual void WriteRaw(const char* data, qsizetype size) { WriteBytes(QByteArray(data, size)); }
};

// Writes all of bytes to the device, continuing partial writes; throws EvzError when
// the device refuses them.
void WriteAllBytes(QIODevice* device, const QByteArray& bytes);

// Collects the bytes in memory (tests, small exports).
class BufferScriptOut : public ScriptOut {
public:
    void WriteBytes(const QByteArray& bytes) override { m_bytes.append(bytes); }
    const QByteArray& bytes() const { return m_bytes; }
    QString text() const;  // decoded, for tests

private:
    QByteArray m_bytes;
};

// Writes to an open device through a buffer, so a large script never sits in memory
// whole. Throws EvzError when the device refuses bytes.
class DeviceScriptOut : public ScriptOut {
public:
    explicit DeviceScriptOut(QIODevice* device) : m_device(device) {}
    ~DeviceScriptOut() override;
    void WriteBytes(const QByteArray& bytes) override { WriteRaw(bytes.constData(), bytes.size()); }
    void WriteRaw(const char* data, qsizetype size) override;
    void flush();

private:
    // Bytes are handed to the device in blocks of this size; the buffer keeps its
    // capacity, so a long script is written without reallocating.
    static constexpr qsizetype BlockSize = qsizetype(1) << 16;
    QIODevice* m_device;
    QByteArray m_buffer;
};

// Builds one script or C line as bytes without the cost of QString formatting: the
// exporters write tens of thousands of such lines. ASCII pieces go in as they are; texts
// are converted to CP932. line() adds CR LF and hands the bytes to the output.
class ScriptLineBuilder {
public:
    // The line is built in a buffer on the stack; only an unusually long line allocates.
    explicit ScriptLineBuilder(const char* head = "") { ascii(head); }
    // A decimal number.
    ScriptLineBuilder& num(qint64 v);
    // A comma and a decimal number.
    ScriptLineBuilder& field(qint64 v) { m_bytes.append(','); return num(v); }
    // A comma and a text.
    ScriptLineBuilder& field(const QString& text) { m_bytes.append(','); return str(text); }
    ScriptLineBuilder& str(const QString& text);
    ScriptLineBuilder& ascii(const char* text);
    void line(ScriptOut& out) {
        m_bytes.append("\r\n", 2);
        out.WriteRaw(m_bytes.constData(), m_bytes.size());
    }

private:
    QVarLengthArray<char, 128> m_bytes;
};

// The progress value that exporters advance by the weight of each thing they write.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    long Value() const { return m_value; }
    virtual void SetValue(long v) { m_value = v; }
    void Add(long steps) { SetValue(m_value + steps); }

private:
    long m_value = 0;
};
