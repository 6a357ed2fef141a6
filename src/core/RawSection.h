#pragma once
#include <QString>
#include <QStringList>

class EvzReader;
class EvzWriter;

// A section of the project file whose body this build keeps as it was read: the lines
// between its keyword and its end keyword are stored and written back unchanged, so a
// project saved again loses nothing it does not yet interpret.
class RawSection {
public:
    RawSection(const char* keyword, const char* endKeyword) : m_keyword(keyword), m_end(endKeyword) {}
    // Reads up to and including the end keyword (the keyword line was already read).
    void Loadevz(EvzReader& r);
    // Writes keyword, body, end keyword.
    void SaveEvz(EvzWriter& w) const;
    // Skips a section without keeping it.
    static void Skip(EvzReader& r, const QString& endKeyword);

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& l) { m_lines = l; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear() { m_lines.clear(); }
    const char* keyword() const { return m_keyword; }
    const char* endKeyword() const { return m_end; }

private:
    const char* m_keyword;
    const char* m_end;
    QStringList m_lines;
};
