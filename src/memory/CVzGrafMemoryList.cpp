/*
 * Keeps the 20 graph memories, each just a name, in a fixed vector sized once at construction.
 * SaveEvz writes one single-field record per memory between the section keywords, and Loadevz
 * reads them back by position and counts the records that held a field. ListView paints one row
 * per memory with row number equal to index, so SelectNo only has to bound the row.
 */
#include "memory/CVzGrafMemoryList.h"

#include "memory/MemListPaint.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/CsvField.h"
#include "memory/MemRecord.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace MemRecord;

CVzGrafMemoryList::CVzGrafMemoryList() : m_items(MaxIndex + 1) {}

CVzGrafMemory* CVzGrafMemoryList::GetItem(int i) { return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr; }

const CVzGrafMemory* CVzGrafMemoryList::GetItem(int i) const {
    return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr;
}

int CVzGrafMemoryList::HowManyIndex(const CVzGrafMemory* item) const {
    for (int i = 0; i <= MaxIndex; ++i)
        if (&m_items[i] == item) return i;
    return -1;
}

void CVzGrafMemoryList::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("MEM_GRAPH"));
    // Each record holds only the name, passed through RecordText with the record separator.
    for (const CVzGrafMemory& m : m_items) w.line(EvzFields(Sep).text(RecordText(m.Name(), Sep)).str());
    w.line(QStringLiteral("MEM_GRAPHEND"));
}

void CVzGrafMemoryList::Loadevz(EvzReader& r) {
    m_count = 0;
    ReadPositionalSection(r, "MEM_GRAPH", "MEM_GRAPHEND", MaxIndex, [&](int i, const QStringList& f) {
        // An empty record leaves the name as it was and is not counted.
        if (f.isEmpty()) return;
        m_items[i].setName(f[0]);
        ++m_count;
    });
}

QString CVzGrafMemoryList::CreateMemCsv() const {
    QString s = QStringLiteral("MENNO,NAME\r\n");
    for (int i = 0; i <= MaxIndex; ++i)
        s += QStringLiteral("MG") + Digits(i, 2) + QLatin1Char(',') + Vizmo_Define::CsvField(m_items[i].Name()) +
             QLatin1String("\r\n");
    return s;
}

using namespace MemListPaint;

void CVzGrafMemoryList::ListView(QPainter& p, int selectedIndex) const {
    const QRect area = listArea(p);
    p.save();
    beginList(p, area);
    for (int i = 0; i <= MaxIndex; ++i) {
        if (!beginRow(p, area, i, i == selectedIndex)) continue;
        const int end = rowText(p, i, 5, QStringLiteral("MG%1").arg(i, 2, 10, QLatin1Char('0')));
        rowText(p, i, 45, m_items[i].Name(), end);
    }
    p.restore();
}

int CVzGrafMemoryList::SelectNo(int y) const {
    const int row = rowAt(y);
    // Rows map straight to indices since every memory gets a row; rows past 19 give -1.
    return row >= 0 && row <= MaxIndex ? row : -1;
}
