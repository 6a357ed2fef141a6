/*
 * Holds one overflow flag for each of the four buffers, read and written by index with
 * out-of-range indices absorbed. The same array is saved to and loaded from the project file as
 * number lines and exported as "MB" script lines.
 */
#include "memory/CVzBufferList.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRecord.h"

short CVzBufferList::IsOverFlow(int i) const { return i >= 0 && i < BufferCount ? m_overflow[i] : 0; }

void CVzBufferList::setIsOverFlow(int i, short v) {
    if (i >= 0 && i < BufferCount) m_overflow[i] = v;
}

void CVzBufferList::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("BUFFER_MEM"));
    for (short v : m_overflow) w.number(v);
    w.line(QStringLiteral("BUFFER_MEM_END"));
}

void CVzBufferList::Loadevz(EvzReader& r) {
    int i = 0;
    while (true) {
        const QString line = r.readLineIn("BUFFER_MEM");
        if (line == QLatin1String("BUFFER_MEM_END")) break;
        // Each value line is converted through MemRecord::FieldVal and ShortRound. Values past the
        // fourth are read and discarded, and with fewer than four the remaining flags keep their
        // earlier values.
        if (i < BufferCount) m_overflow[i++] = MemRecord::ShortRound(MemRecord::FieldVal(r, line));
    }
}

void CVzBufferList::ExportKsv650(ScriptOut& hport, ProgressSink& /*count*/) const {
    // Only flags equal to exactly 1 give a line. For example, flags {1, 0, 1, 1} produce MB0,1,
    // MB2,1 and MB3,1.
    for (int n = 0; n < BufferCount; ++n)
        if (m_overflow[n] == 1)
            Vizmo_Define::WriteText(QStringLiteral("MB") + QString::number(n) + QStringLiteral(",1\r\n"), hport);
}
