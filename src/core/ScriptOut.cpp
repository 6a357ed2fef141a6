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
    if (m_used + size > BlockSize) flush();
    if (size >= BlockSize) {
        // A block of its own (a picture's data): straight to the device.
        WriteAllBytes(m_device, QByteArray::fromRawData(data, size));
        return;
    }
    if (!m_block) m_block = std::make_unique<char[]>(BlockSize);
    std::memcpy(m_block.get() + m_used, data, size_t(size));
    m_used += size;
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
    if (m_used == 0) return;
    // The bytes leave the buffer whether or not the device takes them, so a failed
    // write is not repeated by the destructor's flush.
    const qsizetype used = std::exchange(m_used, 0);
    WriteAllBytes(m_device, QByteArray::fromRawData(m_block.get(), used));
}

char* ScriptLineBuilder::grow(qsizetype n) {
    qsizetype capacity = m_capacity * 2;
    while (capacity < m_size + n) capacity *= 2;
    auto heap = std::make_unique<char[]>(size_t(capacity));
    std::memcpy(heap.get(), m_data, size_t(m_size));
    m_heap = std::move(heap);
    m_data = m_heap.get();
    m_capacity = capacity;
    return m_data + m_size;
}

ScriptLineBuilder& ScriptLineBuilder::ascii(const char* text) {
    const qsizetype n = qsizetype(std::strlen(text));
    std::memcpy(room(n), text, size_t(n));
    m_size += n;
    return *this;
}

ScriptLineBuilder& ScriptLineBuilder::str(const QString& text) {
    // Colour codes, memory names and most texts are ASCII: copied as they are.
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    char* out = room(n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (u >= 0x80) {
            const QByteArray encoded = Cp932::Encode(text);
            std::memcpy(room(encoded.size()), encoded.constData(), size_t(encoded.size()));
            m_size += encoded.size();
            return *this;
        }
        out[i] = static_cast<char>(u);
    }
    m_size += n;
    return *this;
}
