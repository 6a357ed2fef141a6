#pragma once
#include <QByteArray>
#include <QString>

#include <charconv>
#include <memory>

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
    // Bytes are handed to the device in blocks of this size, from one buffer that is
    // allocated once, so a long script is written without reallocating.
    static constexpr qsizetype BlockSize = qsizetype(1) << 16;
    QIODevice* m_device;
    std::unique_ptr<char[]> m_block;
    qsizetype m_used = 0;
};

// Builds one script or C line as bytes without the cost of QString formatting: the
// exporters write tens of thousands of such lines. ASCII pieces go in as they are; texts
// are converted to CP932. line() adds CR LF and hands the bytes to the output. The line
// is built in a buffer on the stack; only an unusually long line takes heap memory.
class ScriptLineBuilder {
public:
    explicit ScriptLineBuilder(const char* head = "") { ascii(head); }
    ScriptLineBuilder(const ScriptLineBuilder&) = delete;
    ScriptLineBuilder& operator=(const ScriptLineBuilder&) = delete;

    // A decimal number.
    ScriptLineBuilder& num(qint64 v) {
        char* p = room(MaxDigits);
        m_size = std::to_chars(p, p + MaxDigits, v).ptr - m_data;
        return *this;
    }
    // A comma and a decimal number.
    ScriptLineBuilder& field(qint64 v) { put(','); return num(v); }
    // A comma and a text.
    ScriptLineBuilder& field(const QString& text) { put(','); return str(text); }
    ScriptLineBuilder& str(const QString& text);
    ScriptLineBuilder& ascii(const char* text);
    void line(ScriptOut& out) {
        char* p = room(2);
        p[0] = '\r';
        p[1] = '\n';
        out.WriteRaw(m_data, m_size + 2);
    }

private:
    static constexpr qsizetype MaxDigits = 20;  // -9223372036854775808
    void put(char c) {
        *room(1) = c;
        ++m_size;
    }
    // Space for n more bytes after the line so far.
    char* room(qsizetype n) { return m_size + n <= m_capacity ? m_data + m_size : grow(n); }
    char* grow(qsizetype n);

    char m_inline[128];
    char* m_data = m_inline;
    qsizetype m_size = 0;
    qsizetype m_capacity = sizeof m_inline;
    std::unique_ptr<char[]> m_heap;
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
