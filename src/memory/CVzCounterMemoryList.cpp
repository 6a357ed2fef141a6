/*
 * Keeps the 256 counter memories in m_items beside a parallel m_status vector of LON lock flags,
 * both sized once at construction and never resized. NewMemory and GetNewBlock look for memories
 * that isFree accepts, reset them through takeMemory and, for blocks, link them through markBlock;
 * GetBlock marks a range the caller picks without taking it. SaveEvz and Loadevz write and read
 * one positional record per memory in the same eleven-field order, ExportKsv850 and CreateMemCsv
 * turn the memories into script and CSV text, and the LON definition file is written from and read
 * into the locked memories. ListView stores its OnlyValue filter in m_onlyValue and SelectNo
 * replays that filter, so SelectNo maps rows correctly only after a ListView with the same filter.
 */
#include "memory/CVzCounterMemoryList.h"

#include "memory/MemListPaint.h"
#include "core/CsvField.h"
#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "core/VzGlobals.h"
#include "memory/MemRecord.h"

#include <QPainter>
#include <QSaveFile>
#include <QStringList>

#include <cmath>
#include <cstdint>

using namespace MemRecord;

// Both vectors hold MaxIndex + 1 = 256 entries from the start; a status of 0 means not locked.
CVzCounterMemoryList::CVzCounterMemoryList() : m_items(MaxIndex + 1), m_status(MaxIndex + 1, 0) {}

CVzCounterMemory* CVzCounterMemoryList::GetItem(int i) {
    return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr;
}

const CVzCounterMemory* CVzCounterMemoryList::GetItem(int i) const {
    return i >= 0 && i <= MaxIndex ? &m_items[i] : nullptr;
}

// Compares addresses, so only a pointer into m_items matches; a pointer to a copy of an item gives
// -1.
int CVzCounterMemoryList::HowManyIndex(const CVzCounterMemory* item) const {
    for (int i = 0; i <= MaxIndex; ++i)
        if (&m_items[i] == item) return i;
    return -1;
}

short CVzCounterMemoryList::Status(int i) const { return i >= 0 && i <= MaxIndex ? m_status[i] : 0; }

void CVzCounterMemoryList::setStatus(int i, short v) {
    if (i >= 0 && i <= MaxIndex) m_status[i] = v;
}

bool CVzCounterMemoryList::isFree(int i) const {
    // Indexes both vectors directly, so i must lie in 0..MaxIndex. A memory is free only while
    // isnotDefault is false and it is not LON locked (status 1).
    return !m_items[i].isnotDefault() && m_status[i] != 1;
}

// Resets the memory to the settings NewMemory hands out and adds one to m_count; a block start of
// -1 is what ListView, SelectNo and CreateMemCsv treat as a single memory with no block.
int CVzCounterMemoryList::takeMemory(int i) {
    CVzCounterMemory& m = m_items[i];
    m.setName(QStringLiteral("カウンター") + QString::number(i));
    m.setValue(0);
    m.setSendToPort(QString());
    m.setLowerLimit(0);
    m.setUpperLimit(65535);
    m.setBlockStart(-1);
    ++m_count;
    return i;
}

int CVzCounterMemoryList::NewMemory() {
    // The first memory still at its defaults and not locked: a loaded project counts
    // every record it read, so the in-use count says nothing about which are free, and
    // memories the user set up or LON locked must not be taken over.
    for (int i = 0; i <= MaxIndex; ++i)
        if (isFree(i)) return takeMemory(i);
    // Every memory is either set up or locked, so nothing can be handed out.
    return -1;
}

// Names member k of a block of `size` as base + "k/size", e.g. name "A", k 2, size 3 gives "A2/3";
// an empty name uses the default block prefix. Every member stores the first index as its block
// start, plus the block size and the index counter, each narrowed with ToShort.
void CVzCounterMemoryList::markBlock(int index, int k, int size, int first, int indexCounter, const QString& name,
                                     const QString& sendToPort, qint32 lowerLimit, qint32 upperLimit) {
    CVzCounterMemory& m = m_items[index];
    const QString base = name.isEmpty() ? QStringLiteral("連続エリア") : name;
    m.setName(base + QString::number(k) + QLatin1Char('/') + QString::number(size));
    m.setBlockStart(ToShort(first));
    m.setBlockSize(ToShort(size));
    m.setIndexCounter(ToShort(indexCounter));
    // Port and limits only overwrite when given: an empty port or a limit of 0 keeps the memory's
    // current value, so for a new block the 0..65535 from takeMemory stays.
    if (!sendToPort.isEmpty()) m.setSendToPort(sendToPort);
    if (lowerLimit != 0) m.setLowerLimit(lowerLimit);
    if (upperLimit != 0) m.setUpperLimit(upperLimit);
}

int CVzCounterMemoryList::GetNewBlock(int size, int indexCounter, const QString& name, const QString& sendToPort,
                                      qint32 lowerLimit, qint32 upperLimit) {
    // A size of zero or less never yields a block.
    if (size < 1) return -1;
    // The first run of `size` free memories that fits as GetBlock's ranges do, the
    // memory after it not locked.
    for (int first = 0; first + size + 1 <= MaxIndex; ++first) {
        int k = 0;
        while (k < size && isFree(first + k)) ++k;
        if (k < size) {
            // Example: first 10, size 4, memory 12 not free: k stops at 2, first becomes 12, and
            // the loop's ++first resumes at 13.
            first += k;  // no run can start at or before the memory that is not free
            continue;
        }
        // A locked memory just after the run rejects only this start; the next start is tried one
        // step further on.
        if (m_status[first + size] == 1) continue;
        // takeMemory resets each member and counts it in use, then markBlock overwrites the name
        // and sets the block fields, so the order of the two calls matters.
        for (k = 1; k <= size; ++k) {
            takeMemory(first + k - 1);
            markBlock(first + k - 1, k, size, first, indexCounter, name, sendToPort, lowerLimit, upperLimit);
        }
        return first;
    }
    return -1;
}

int CVzCounterMemoryList::GetBlock(int offset, int size, int indexCounter, const QString& name,
                                   const QString& sendToPort, qint32 lowerLimit, qint32 upperLimit, CVzUi& ui) {
    // Accepts only offset + size + 1 <= MaxIndex: offset 250 with size 4 passes (255 - 250 = 5),
    // offset 251 with size 4 fails.
    if (size < 1 || offset < 0 || MaxIndex - offset < size + 1) return -1;
    // The memory right after the block is checked too: the terminal's block reach covers it.
    for (int i = offset; i <= offset + size; ++i) {
        if (m_status[i] == 1) {
            ui.Message(QStringLiteral("ロックされたメモリがあります。"));
            return -1;
        }
    }
    // Unlike GetNewBlock this calls no takeMemory: values stay, m_count does not change, and
    // memories already in use in the range are re-marked as block members.
    for (int k = 1; k <= size; ++k)
        markBlock(offset + k - 1, k, size, offset, indexCounter, name, sendToPort, lowerLimit, upperLimit);
    return offset;
}

void CVzCounterMemoryList::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("MEM_COUNTER"));
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzCounterMemory& m = m_items[i];
        EvzFields f(Sep);
        // The field order here must match the indices Loadevz reads: port, name, index counter,
        // block start, block size, value, lower, upper, status, counting mode, not-default flag.
        f.text(RecordText(m.SendToPort(), Sep))
            .text(RecordText(m.Name(), Sep))
            .num(m.IndexCounter())
            .num(m.BlockStart())
            .num(m.BlockSize())
            .num(m.Value())
            .num(m.LowerLimit())
            .num(m.UpperLimit())
            .num(m_status[i])
            .num(m.isloop())
            .boolean(m.isnotDefault());
        w.line(f.str());
    }
    w.line(QStringLiteral("MEM_COUNTEREND"));
}

void CVzCounterMemoryList::Loadevz(EvzReader& r) {
    // The count is rebuilt from the records read, not kept from before the load.
    m_count = 0;
    // Fields missing from a short record leave that setting as it was in the item, status
    // included; only the not-default flag is always set.
    ReadPositionalSection(r, "MEM_COUNTER", "MEM_COUNTEREND", MaxIndex, [&](int i, const QStringList& f) {
        CVzCounterMemory& m = m_items[i];
        const qsizetype n = f.size();
        if (n > 0) m.setSendToPort(f[0]);
        if (n > 1) m.setName(f[1]);
        if (n > 2) m.setIndexCounter(ShortRound(FieldVal(r, f[2])));
        if (n > 3) m.setBlockStart(ShortRound(FieldVal(r, f[3])));
        if (n > 4) m.setBlockSize(ShortRound(FieldVal(r, f[4])));
        if (n > 5) m.setValue(LongRound(FieldVal(r, f[5])));
        if (n > 6) m.setLowerLimit(LongRound(FieldVal(r, f[6])));
        if (n > 7) {
            m.setUpperLimit(LongRound(FieldVal(r, f[7])));
            // A record counts as in use once it reaches its upper limit field, so after a load the
            // count can include memories that are still at their defaults.
            ++m_count;
        }
        if (n > 8) m_status[i] = ShortRound(FieldVal(r, f[8]));
        if (n > 9) m.setisloop(ShortRound(FieldVal(r, f[9])));
        // A record without this field reads as default, so NewMemory may hand that memory out
        // again unless it is locked.
        m.setisnotDefault(n > 10 ? FieldBool(f[10], false) : false);
    });
}

void CVzCounterMemoryList::ExportKsv850(ScriptOut& hport, ProgressSink& count) const {
    // For model code 1 the counting-mode field is left off each line.
    const bool withMode = CurrentKsvType != 1;
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzCounterMemory& m = m_items[i];
        // Example for a memory with port "3", value 0 and limits 0..65535 in counting mode 1: the
        // index after "MS", then ",3,0,0,65535,1" and CR LF.
        QString s = QStringLiteral("MS") + Digits(i, 3) + QLatin1Char(',') + m.SendToPort() + QLatin1Char(',') +
                    QString::number(m.Value()) + QLatin1Char(',') + QString::number(m.LowerLimit()) +
                    QLatin1Char(',') + QString::number(m.UpperLimit());
        if (withMode) s += QLatin1Char(',') + QString::number(m.isloop());
        s += QLatin1String("\r\n");
        Vizmo_Define::WriteText(s, hport);
        // One step per memory, 256 in all, matching ExportSizeKsv850.
        count.Add(1);
    }
}

QString CVzCounterMemoryList::CreateMemCsv() const {
    QString s = QStringLiteral("MENNO,NAME,REFINDEX,REFOFFSET,OUTPORT,MIN,MAX,INITVAL\r\n");
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzCounterMemory& m = m_items[i];
        // Block members show the counter referenced by their index counter and their block start;
        // single memories, block start below 0, show "-" in both columns.
        const QString block = m.BlockStart() < 0
                                  ? QStringLiteral("-,-")
                                  : QStringLiteral("MS") + Digits(m.IndexCounter(), 3) + QLatin1Char(',') +
                                        QString::number(m.BlockStart());
        // Only the name goes through CsvField; the port is written as it stands. The value fills
        // the INITVAL column.
        s += QStringLiteral("MS") + Digits(i, 3) + QLatin1Char(',') + Vizmo_Define::CsvField(m.Name()) +
             QLatin1Char(',') + block +
             QLatin1Char(',') + m.SendToPort() + QLatin1Char(',') + QString::number(m.LowerLimit()) +
             QLatin1Char(',') + QString::number(m.UpperLimit()) + QLatin1Char(',') + QString::number(m.Value()) +
             QLatin1String("\r\n");
    }
    return s;
}

// ---- LON definition file ----

namespace {

// Doubles each quote and wraps the result: a"b becomes "a""b", which splitValues reads back as
// a"b.
QString quoted(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Splits a line of comma-separated values; a value in double quotes may hold commas and
// doubled quotes. False when a quote is not closed or text follows a closing quote.
bool splitValues(const QString& line, QStringList& out) {
    out.clear();
    const qsizetype n = line.size();
    qsizetype i = 0;
    // Only spaces and tabs count as blanks before a value or after a closing quote.
    auto blank = [&](qsizetype k) { return line[k] == QLatin1Char(' ') || line[k] == QLatin1Char('\t'); };
    while (true) {
        while (i < n && blank(i)) ++i;
        QString field;
        if (i < n && line[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    // A doubled quote inside quotes is one literal quote and does not close the
                    // value.
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                field += line[i++];
            }
            if (!closed) return false;
            while (i < n && blank(i)) ++i;
            // Only blanks may follow a closing quote before the comma; "ab"x fails the whole line.
            if (i < n && line[i] != QLatin1Char(',')) return false;
        } else {
            const qsizetype start = i;
            while (i < n && line[i] != QLatin1Char(',')) ++i;
            // An unquoted value runs up to the next comma and is trimmed, so it cannot hold a
            // comma.
            field = line.mid(start, i - start).trimmed();
        }
        out.append(field);
        // A trailing comma adds an empty last value: "a," gives "a" and "", and an empty line
        // gives one empty value.
        if (i >= n) return true;
        ++i;  // the comma
    }
}

// A whole number in plain decimal (optional sign), inside [lo, hi].
bool strictInteger(const QString& text, qint64 lo, qint64 hi, qint64& value) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    // One leading sign is allowed, but a sign alone or an empty text is rejected just below.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    if (i >= t.size()) return false;
    for (qsizetype k = i; k < t.size(); ++k)
        if (t[k] < QLatin1Char('0') || t[k] > QLatin1Char('9')) return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    // toLongLong fails on numbers beyond 64 bits, and the range check then keeps the value inside
    // [lo, hi].
    if (!ok || v < lo || v > hi) return false;
    value = v;
    return true;
}

} // namespace

void CVzCounterMemoryList::SaveLonInitFile(const QString& path) const {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(file.errorString()));
    {
        EvzWriter w(&file);
        for (int i = 0; i <= MaxIndex; ++i) {
            // Only locked memories (status 1) get a line, written as index, port, name, upper,
            // lower: upper before lower, the order LoadLonInitFile reads.
            if (m_status[i] != 1) continue;
            const CVzCounterMemory& m = m_items[i];
            w.line(QString::number(i) + QLatin1Char(',') + quoted(m.SendToPort()) + QLatin1Char(',') +
                   quoted(m.Name()) + QLatin1Char(',') + QString::number(m.UpperLimit()) + QLatin1Char(',') +
                   QString::number(m.LowerLimit()));
        }
        // All text must reach the file before commit, or the committed file could lack the last
        // lines.
        w.flush();
    }
    if (!file.commit()) throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(file.errorString()));
}

int CVzCounterMemoryList::LoadLonInitFile(const QString& path) {
    // A definition file holds a line for each of 256 counters: a megabyte is far beyond it.
    EvzReader r = EvzReader::fromFile(path, qint64(1) << 20);
    int skipped = 0;
    QStringList f;
    while (!r.atEnd()) {
        QString line;
        try {
            line = r.readLine();
        } catch (const EvzError&) {
            ++skipped;  // not CP932: the reader has already stepped past the line
            continue;
        }
        // Blank lines are passed over without being counted as skipped.
        if (line.trimmed().isEmpty()) continue;
        qint64 index = 0, port = 0, upper = 0, lower = 0;
        // Example: 5,"012","Door",100,-3 is accepted: index 5, port 12, name Door, upper 100,
        // lower -3. A sixth value, an index of 256 or a port "x" skips the line.
        const bool good = splitValues(line, f) && f.size() == 5 && strictInteger(f[0], 0, MaxIndex, index) &&
                          (f[1].trimmed().isEmpty() || strictInteger(f[1], 0, 255, port)) &&
                          strictInteger(f[3], INT32_MIN, INT32_MAX, upper) &&
                          strictInteger(f[4], INT32_MIN, INT32_MAX, lower);
        if (!good) {
            ++skipped;
            continue;
        }
        // strictInteger has already bounded the index to 0..MaxIndex.
        CVzCounterMemory& m = m_items[index];
        // The port is a LON network number; it is kept in its plain form ("012" -> "12").
        m.setSendToPort(f[1].trimmed().isEmpty() ? QString() : QString::number(port));
        m.setName(f[2]);
        m.setUpperLimit(static_cast<qint32>(upper));
        m.setLowerLimit(static_cast<qint32>(lower));
        // Value, block fields and m_count stay as they were; when two lines name the same index,
        // the later one wins.
        m_status[index] = 1;
    }
    return skipped;
}

using namespace MemListPaint;

void CVzCounterMemoryList::ListView(QPainter& p, int selectedIndex, bool OnlyValue) {
    // Stored for SelectNo, which has to skip the same memories to map a row back to an index.
    m_onlyValue = OnlyValue;
    const QRect area = listArea(p);
    p.save();
    beginList(p, area);
    static const QString modes[] = {QStringLiteral("なし"), QStringLiteral("ﾙｰﾌﾟ"), QStringLiteral("ﾀﾞｳﾝｶｳﾝﾄ")};
    const bool extra = extraColumns();
    int row = 0;
    for (int i = 0; i <= MaxIndex; ++i) {
        const CVzCounterMemory& m = m_items[i];
        if (OnlyValue && m.BlockStart() != -1) continue;
        // The row number advances only for memories that pass the filter, so with OnlyValue rows
        // and indices differ once a block member is skipped.
        const int r = row++;
        // A row that beginRow declines is still counted, so the rows below keep their positions.
        if (!beginRow(p, area, r, i == selectedIndex)) continue;
        int end = rowText(p, r, 5, QStringLiteral("MS%1").arg(i, 3, 10, QLatin1Char('0')));
        end = rowText(p, r, 40, m.Name(), end);
        end = rowText(p, r, 220, QString::number(m.LowerLimit()) + QStringLiteral(" - ") + QString::number(m.UpperLimit()),
                      end);
        end = rowText(p, r, 365, QString::number(m.Value()), end);
        bool numeric = false;
        // A port that parses as a number is shown as a LON network ("12" as "Lon:12"); any other
        // port is shown as it stands further right, an empty one as four blanks.
        const int port = m.SendToPort().toInt(&numeric);
        if (numeric)
            end = rowText(p, r, 385, QStringLiteral("Lon:") + QString::number(port), end);
        else
            end = rowText(p, r, 425, m.SendToPort().isEmpty() ? QStringLiteral("    ") : m.SendToPort(), end);
        // Only modes 0..2 index the three labels; other values leave the column empty.
        if (extra && m.isloop() >= 0 && m.isloop() <= 2) rowText(p, r, 455, modes[m.isloop()], end);
    }
    p.restore();
}

int CVzCounterMemoryList::SelectNo(int y) const {
    const int row = rowAt(y);
    if (row < 0) return -1;
    int r = 0;
    for (int i = 0; i <= MaxIndex; ++i) {
        // This has to skip the same memories ListView skipped, judged by the filter that ListView
        // stored.
        if (m_onlyValue && m_items[i].BlockStart() != -1) continue;
        if (r++ == row) return i;
    }
    return -1;
}
