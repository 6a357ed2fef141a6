#include "core/ScriptOut.h"

#include "core/Cp932.h"
#include "core/EvzError.h"

#include <QIODevice>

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
