/*
 * Stores the lines between a keyword and its end keyword, excluding the end line, and writes them
 * back unchanged.
 */
#include "core/RawSection.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"

void RawSection::Loadevz(EvzReader& r) {
    m_lines.clear();
    const QLatin1String end(m_end);
    while (true) {
        QString line = r.readLineIn(m_keyword);
        if (line == end) break;
        m_lines.append(line);
    }
}

void RawSection::SaveEvz(EvzWriter& w) const {
    w.line(QLatin1String(m_keyword));
    for (const QString& l : m_lines) w.line(l);
    w.line(QLatin1String(m_end));
}

// readLine gives no section name when the file ends early.
void RawSection::Skip(EvzReader& r, const QString& endKeyword) {
    while (r.readLine() != endKeyword) {
    }
}
