#include "core/ScriptOut.h"

#include "core/Cp932.h"
#include "core/EvzError.h"

#include <QIODevice>

#include <charconv>
#include <cstring>
#include <utility>

QString BufferScriptOut::text() const {
    QString s;
    Cp932::Decode(m_bytes, s);
    return s;
}

DeviceScriptOut::~DeviceScriptOut() {
    try {
        flush();
    } catch (...) {
    }
}

void DeviceScriptOut::WriteRaw(const char* data, qsizetype size) {
    if (m_buffer.capacity() < BlockSize) m_buffer.reserve(BlockSize);
    m_buffer.append(data, size);
    if (m_buffer.size() >= BlockSize) flush();
}

void WriteAllBytes(QIODevice* device, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 w = device->write(bytes.constData() + done, bytes.size() - done);
        if (w <= 0) throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(device->errorString()));
        done += w;
    }
}

void DeviceScriptOut::flush() {
    if (m_buffer.isEmpty()) return;
    // The bytes are gone from the buffer whether or not the device takes them, so a
    // failed write is not repeated by the destructor's flush.
    struct Emptied {
        QByteArray& buffer;
        ~Emptied() { buffer.resize(0); }  // keeps the capacity
    } emptied{m_buffer};
    WriteAllBytes(m_device, m_buffer);
}

ScriptLineBuilder& ScriptLineBuilder::num(qint64 v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_bytes.append(buf, r.ptr - buf);
    return *this;
}

ScriptLineBuilder& ScriptLineBuilder::ascii(const char* text) {
    m_bytes.append(text, qsizetype(std::strlen(text)));
    return *this;
}

ScriptLineBuilder& ScriptLineBuilder::str(const QString& text) {
    // Colour codes, memory names and most texts are ASCII: copied as they are.
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    const qsizetype start = m_bytes.size();
    m_bytes.resize(start + n);
    char* out = m_bytes.data() + start;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (u >= 0x80) {
            m_bytes.resize(start);
            const QByteArray encoded = Cp932::Encode(text);
            m_bytes.append(encoded.constData(), encoded.size());
            return *this;
        }
        out[i] = static_cast<char>(u);
    }
    return *this;
}
