#pragma once
#include <QString>
#include <stdexcept>

// A project or parts file could not be read (or written) any further. Carries the
// 1-based line number where reading stopped (0 when no line applies) and a message.
class EvzError : public std::runtime_error {
public:
    EvzError(int line, const QString& message)
        : std::runtime_error(message.toStdString()), m_line(line), m_message(message) {}
    int line() const { return m_line; }
    const QString& message() const { return m_message; }
    // "file:line: message", the form every caller shows.
    QString describe(const QString& fileName) const {
        if (m_line > 0) return QStringLiteral("%1:%2: %3").arg(fileName).arg(m_line).arg(m_message);
        return QStringLiteral("%1: %2").arg(fileName, m_message);
    }

private:
    int m_line;
    QString m_message;
};
