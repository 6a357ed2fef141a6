/*
 * Keeps all 256 text memories in a vector that is sized once, so item addresses stay valid and
 * GetItem can return them. SaveEvz writes one record per item with the fields in the order Loadevz
 * reads them back. Loadevz hands each record to a callback together with its item index. The
 * script export, the CSV table and the painted list all go through every item, even unchanged
 * ones. m_count is changed only by Loadevz.
 */
#include "memory/CVzTextMemoryList.h"

#include "memory/MemListPaint.h"
#include "core/CsvField.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"
#include "memory/MemRecord.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

using namespace MemRecord;

CVzTextMemoryList::CVzTextMemoryList() : m_items(MaxIndex + 1) {}

// Any index outside 0..255 gives nullptr rather than an item.
CVzTextMemory* CVzTextMemoryList::GetItem(int i) { return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr; }

const CVzTextMemory* CVzTextMemoryList::GetItem(int i) const {
    return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr;
}

// Works by pointer identity, not by value: a copy of an item, or a pointer from another list,
// gives -1.
int CVzTextMemoryList::HowManyIndex(const CVzTextMemory* item) const {
    for (int i = 0; i <= MaxIndex; ++i)
        if (&m_items[i] == item) return i;
    return -1;
}

void CVzTextMemoryList::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("MEM_TEXT"));
    for (const CVzTextMemory& m : m_items) {
        EvzFields f(Sep);
        // Field order: port, name, index counter, block start, block size, initial text, length,
        // flag; Loadevz reads the fields back by these positions.
        f.text(RecordText(m.SendToPort(), Sep))
            .text(RecordText(m.Name(), Sep))
            .num(m.IndexCounter())
            .num(m.BlockStart())
            .num(m.BlockSize())
            .text(RecordText(m.Value(), Sep))
            .num(m.Length())
            .boolean(m.isnotDefault());
        w.line(f.str());
    }
    w.line(QStringLiteral("MEM_TEXTEND"));
}

void CVzTextMemoryList::Loadevz(EvzReader& r) {
    // Only the count is reset; items are not, so a field missing from a record keeps the item's
    // current value.
    m_count = 0;
    ReadPositionalSection(r, "MEM_TEXT", "MEM_TEXTEND", MaxIndex, [&](int i, const QStringList& f) {
        CVzTextMemory& m = m_items[i];
        const qsizetype n = f.size();
        if (n > 0) m.setSendToPort(f[0]);
        if (n > 1) m.setName(f[1]);
        if (n > 2) m.setIndexCounter(ShortRound(FieldVal(r, f[2])));
        if (n > 3) m.setBlockStart(ShortRound(FieldVal(r, f[3])));
        if (n > 4) m.setBlockSize(ShortRound(FieldVal(r, f[4])));
        if (n > 5) {
            m.setValue(f[5]);
            // Only records with at least six fields count as in use; a shorter record still
            // changes the item but does not raise Count.
            ++m_count;
        }
        if (n > 6) m.setLength(ShortRound(FieldVal(r, f[6])));
        // A record without an eighth field marks the item as changed.
        m.setisnotDefault(n > 7 ? FieldBool(f[7], true) : true);
    });
}

void CVzTextMemoryList::ExportKsv850(ScriptOut& hport, ProgressSink& count) const {
    // For model code 1 the length field is left out of every line.
    const bool withLength = CurrentKsvType != 1;
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzTextMemory& m = m_items[i];
        // For example, item 7 with port P, length 40 and initial text AB gives "MT007,P,40,'AB".
        QString s = QStringLiteral("MT") + Digits(i, 3) + QLatin1Char(',') + m.SendToPort() + QLatin1Char(',');
        if (withLength) s += QString::number(m.Length()) + QLatin1Char(',');
        // An empty initial text leaves the line ending with the comma after the port or length.
        if (!m.Value().isEmpty()) s += QLatin1Char('\'') + m.Value();
        s += QLatin1String("\r\n");
        Vizmo_Define::WriteText(s, hport);
        count.Add(1);
    }
}

QString CVzTextMemoryList::CreateMemCsv() const {
    QString s = QStringLiteral("MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,INITVAL\r\n");
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzTextMemory& m = m_items[i];
        // A negative block start fills both the REFINDEX and REFOFFSET columns with "-";
        // otherwise, index counter 3 with block start 10 gives "MS003,10".
        const QString block = m.BlockStart() < 0 ? QStringLiteral("-,-")
                                                 : QStringLiteral("MS") + Digits(m.IndexCounter(), 3) +
                                                       QLatin1Char(',') + QString::number(m.BlockStart());
        s += QStringLiteral("MT") + Digits(i, 3) + QLatin1Char(',') + Vizmo_Define::CsvField(m.Name()) +
             QLatin1Char(',') + block + QLatin1Char(',') + m.SendToPort() + QLatin1Char(',') +
             Vizmo_Define::CsvField(m.Value()) + QLatin1String("\r\n");
    }
    return s;
}

using namespace MemListPaint;

void CVzTextMemoryList::ListView(QPainter& p, int selectedIndex) const {
    const QRect area = listArea(p);
    p.save();
    beginList(p, area);
    const bool extra = extraColumns();
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzTextMemory& m = m_items[i];
        // Rows outside the painted area are skipped, so only the visible part of the 256 rows is
        // drawn.
        if (!beginRow(p, area, i, i == selectedIndex)) continue;
        int end = rowText(p, i, 5, QStringLiteral("MT%1").arg(i, 3, 10, QLatin1Char('0')));
        // Each column is given the end of the one before it, so a long name pushes the initial
        // text to the right instead of being painted over.
        end = rowText(p, i, 45, m.Name(), end);
        end = rowText(p, i, 185, m.Value(), end);
        end = rowText(p, i, 385, m.SendToPort(), end);
        if (extra) rowText(p, i, 425, QString::number(m.Length()), end);
    }
    p.restore();
}

int CVzTextMemoryList::SelectNo(int y) const {
    const int row = rowAt(y);
    // Rounding can give 256 just below the last row, and a negative value above the first; both
    // read as no memory.
    return row >= 0 && row <= MaxIndex ? row : -1;
}
