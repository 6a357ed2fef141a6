#include "core/EvzWriter.h"

#include "core/ScriptOut.h"

#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/Vizmo_Define.h"

#include <QIODevice>

EvzWriter::EvzWriter(QIODevice* device) : m_device(device) { m_buffer.reserve(1 << 16); }

EvzWriter::~EvzWriter() {
    try {
        flush();
    } catch (...) {
        // A failing device was already reported by the explicit flush of the caller.
    }
}

void EvzWriter::line(const QString& text) {
    // Most lines are plain ASCII: copy them straight into the buffer instead of
    // encoding into a temporary first.
    const qsizetype n = text.size();
    const QChar* in = text.constData();
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + n + 2);
    char* out = m_buffer.data() + start;
    qsizetype i = 0;
    while (i < n && in[i].unicode() < 0x80) {
        out[i] = static_cast<char>(in[i].unicode());
        ++i;
    }
    if (i == n) {
        out[n] = '\r';
        out[n + 1] = '\n';
    } else {
        m_buffer.resize(start);
        m_buffer.append(Cp932::Encode(text));
        m_buffer.append("\r\n", 2);
    }
    if (m_buffer.size() >= (1 << 16)) flush();
}

void EvzWriter::number(double v) {
    QString s = Vizmo_Define::FormatNumber(v);
    if (v >= 0) s.prepend(QLatin1Char(' '));
    s.append(QLatin1Char(' '));
    line(s);
}

void EvzWriter::boolean(bool v) { line(Vizmo_Define::BoolText(v)); }

void EvzWriter::raw(const QByteArray& bytes) {
    m_buffer.append(bytes);
    if (m_buffer.size() >= (1 << 16)) flush();
}

void EvzWriter::flush() {
    if (m_buffer.isEmpty() || !m_device) return;
    try {
        WriteAllBytes(m_device, m_buffer);
    } catch (...) {
        m_buffer.clear();
        throw;
    }
    m_buffer.resize(0);  // keeps the capacity for the next lines
}

EvzFields& EvzFields::num(double v) {
    if (m_text.isEmpty()) m_text.reserve(96);  // one allocation for a typical record
    Vizmo_Define::AppendNumber(m_text, v);
    m_text += m_sep;
    return *this;
}

EvzFields& EvzFields::boolean(bool v) {
    m_text += Vizmo_Define::BoolText(v);
    m_text += m_sep;
    return *this;
}

EvzFields& EvzFields::text(const QString& s) {
    m_text += s;
    m_text += m_sep;
    return *this;
}

QStringList SplitTerminatedFields(const QString& line, QChar separator) {
    QStringList parts = line.split(separator);
    parts.removeLast(); // the text after the last separator is not a field
    return parts;
}

FieldViews SplitTerminatedFieldViews(QStringView line, QChar separator) {
    // Record fields are short: a plain loop beats a general search per field.
    FieldViews fields;
    const QChar* text = line.data();
    const qsizetype n = line.size();
    qsizetype from = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == separator) {
            fields.append(QStringView(text + from, i - from));
            from = i + 1;
        }
    }
    return fields;
}
