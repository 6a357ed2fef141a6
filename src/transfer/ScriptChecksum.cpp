/*
 * Computes a script's page checksum and its two data sizes by streaming the file through
 * Calculator. Add cuts incoming chunks at LF and keeps any unfinished tail in m_partial. line()
 * sorts each finished line into the page or the bitmap section. Finish ends the tail and turns the
 * running CRC and the sums into results. Both public entry points read the file in 64 KiB chunks
 * through the same run helper, so they give identical results.
 */
#include "transfer/ScriptChecksum.h"

#include "core/Vizmo_Define.h"

#include <QIODevice>

#include <array>
#include <limits>

namespace ScriptChecksum {

namespace {

// The table is built once, on first use; a function-local static is initialized thread-safely.
// Each entry is the byte value after eight reflected shift-and-XOR steps.
const std::array<quint32, 256>& crcTable() {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "P" digits "," ... "{"
bool isPageFrame(const QByteArray& s) {
    // The minimum length of 4 covers "P", one digit, "," and "{". "P,{" fails because i stays at
    // 1.
    if (s.size() < 4 || s.at(0) != 'P' || !s.endsWith('{')) return false;
    qsizetype i = 1;
    while (i < s.size() && isDigit(s.at(i))) ++i;
    return i > 1 && i < s.size() && s.at(i) == ',';
}

// "B" digits, the whole line.
bool isPictureStart(const QByteArray& s) {
    if (s.size() < 2 || s.at(0) != 'B') return false;
    for (qsizetype i = 1; i < s.size(); ++i)
        if (!isDigit(s.at(i))) return false;
    return true;
}

// "C" digits "," ...
bool isFontStart(const QByteArray& s) {
    if (s.size() < 3 || s.at(0) != 'C') return false;
    qsizetype i = 1;
    while (i < s.size() && isDigit(s.at(i))) ++i;
    return i > 1 && i < s.size() && s.at(i) == ',';
}

// Counts comma-separated fields that are exactly two hex digits after trimming. For example,
// "0x1F, ab,c,12" gives 2 ("ab" and "12"), because "0x1F" has four characters and "c" has one.
qint64 hexFields(const QByteArray& s) {
    qint64 n = 0;
    for (const QByteArray& field : s.split(',')) {
        const QByteArray f = field.trimmed();
        if (f.size() == 2 && isHex(f.at(0)) && isHex(f.at(1))) ++n;
    }
    return n;
}

// Saturates at the qint32 maximum instead of wrapping to a negative value. No lower bound is
// needed because the sums only grow from 0.
qint32 clamp32(qint64 v) { return static_cast<qint32>(std::min<qint64>(v, std::numeric_limits<qint32>::max())); }

// An empty read ends the loop, both at end of file and on a read error, so the bytes read before
// still produce results.
void run(QIODevice& file, qint32& checksum, qint32& bitmapSize, qint32& pageSize) {
    Calculator calc;
    for (;;) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty()) break;
        calc.Add(chunk);
    }
    const Sums s = calc.Finish();
    checksum = s.checksum;
    bitmapSize = s.bitmapSize;
    pageSize = s.pageSize;
}

} // namespace

QString SumText(qint32 sum) { return Vizmo_Define::Hex2(sum & 0xFF) + QLatin1Char('H'); }

quint32 Crc32Update(quint32 crc, const char* data, qsizetype size) {
    const auto& t = crcTable();
    for (qsizetype i = 0; i < size; ++i) crc = t[(crc ^ static_cast<quint8>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc;
}

void Calculator::Add(const QByteArray& bytes) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) {
            m_partial.append(bytes.constData() + start, bytes.size() - start);
            return;
        }
        m_partial.append(bytes.constData() + start, lf - start);
        // A CR that arrives at the end of one chunk, with its LF at the start of the next, is
        // still dropped, because m_partial holds it until the LF comes.
        if (m_partial.endsWith('\r')) m_partial.chop(1);
        line(m_partial);
        m_partial.clear();
        start = lf + 1;
    }
}

Sums Calculator::Finish() {
    if (!m_partial.isEmpty()) {
        if (m_partial.endsWith('\r')) m_partial.chop(1);
        line(m_partial);
        m_partial.clear();
    }
    Sums s;
    // The final XOR completes the CRC, and the cast keeps the same 32 bits as a signed value.
    s.checksum = static_cast<qint32>(m_crc ^ 0xFFFFFFFFu);
    s.pageSize = clamp32(m_pageSize);
    s.bitmapSize = clamp32(m_bitmapSize);
    return s;
}

void Calculator::line(const QByteArray& text) {
    // The section is entered once and never left, and the page-frame line itself already counts as
    // page data.
    if (!m_inPages && isPageFrame(text)) m_inPages = true;
    if (m_inPages) {
        static const char crlf[2] = {'\r', '\n'};
        // CR LF is added whatever the file used, so "P0,{" adds 4 + 2 = 6 to the page size in both
        // CRLF and LF-only files.
        m_crc = Crc32Update(m_crc, text.constData(), text.size());
        m_crc = Crc32Update(m_crc, crlf, 2);
        m_pageSize += text.size() + 2;
        return;
    }
    // This is the size line after a picture start; its width and height are already the 4 bytes
    // counted at that start, so it adds nothing.
    if (m_sizeLineNext) {
        m_sizeLineNext = false;
        return;
    }
    if (isPictureStart(text)) {
        m_bitmapSize += 4;
        m_sizeLineNext = true;
    } else if (isFontStart(text)) {
        m_bitmapSize += 4;
    } else {
        m_bitmapSize += hexFields(text);
    }
}

void fnCHECKSUM(QIODevice& file, qint32& checksum, qint32& bitmapSize, qint32& pageSize) {
    run(file, checksum, bitmapSize, pageSize);
}

void fnCHECKSUM650(QIODevice& file, qint32& checksum, qint32& bitmapSize, qint32& pageSize) {
    run(file, checksum, bitmapSize, pageSize);
}

} // namespace ScriptChecksum
