#include "core/ScriptOut.h"

#include "core/Cp932.h"
#include "core/EvzError.h"

#include <QIODevice>

#include <charconv>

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

void DeviceScriptOut::flush() {
    qint64 done = 0;
    while (done < m_buffer.size()) {
        qint64 w = m_device->write(m_buffer.constData() + done, m_buffer.size() - done);
        if (w <= 0) {
            m_buffer.clear();
            throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(m_device->errorString()));
        }
        done += w;
    }
    m_buffer.clear();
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
