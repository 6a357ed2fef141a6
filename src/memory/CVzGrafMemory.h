#pragma once
#include <QString>

// One graph memory of the terminal: only its name is kept.
class CVzGrafMemory {
public:
    const QString& Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }

private:
    QString m_name;
};
