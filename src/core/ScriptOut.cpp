#include "core/ScriptOut.h"

#include "core/Cp932.h"
#include "core/EvzError.h"

#include <QIODevice>

#include <charconv>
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

void DeviceScriptOut::WriteBytes(const QByteArray& bytes) {
    m_buffer.append(bytes);
    if (m_buffer.size() >= (1 << 16)) flush();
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
    const QByteArray pending = std::exchange(m_buffer, QByteArray());
    WriteAllBytes(m_device, pending);
}

ScriptLineBuilder& ScriptLineBuilder::num(qint64 v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    m_bytes.append(buf, r.ptr - buf);
    return *this;
}

ScriptLineBuilder& ScriptLineBuilder::str(const QString& text) {
    m_bytes += Cp932::Encode(text);
    return *this;
}
