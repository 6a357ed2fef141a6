/*
 * Converts between QString and CP932 bytes using lookup tables built once, on first use, by asking
 * iconv about every single byte, every lead and trail pair, and every UTF-16 unit. Encode and
 * Decode return at once for pure ASCII input without building the tables. If iconv cannot open a
 * converter, the tables keep their fill values: Decode then rejects every byte of 0x80 or above,
 * and Encode writes '?' for each non-ASCII character. ByteLength counts bytes exactly as Encode
 * would write them.
 */
#include "core/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace {

// Lazily built tables: the single-byte half, and the double-byte table indexed by
// lead byte and trail byte, both decoded once through iconv so every later conversion
// is a table look-up (fast, thread-safe after construction, byte-exact).
struct Tables {
    std::array<char16_t, 256> single{};        // 0xFFFF: not a single-byte character
    std::array<bool, 256> lead{};
    std::array<char16_t, 256 * 256> dbcs{};    // 0xFFFF: not a valid pair
    std::array<quint16, 65536> encode{};       // UTF-16 unit -> CP932 code (0: none)

    Tables() {
        single.fill(0xFFFF);
        dbcs.fill(0xFFFF);
        encode.fill(0);
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        // Resets the conversion state and then converts one byte or one pair. A result counts only
        // if all the input is used and exactly one UTF-16 unit comes out; the unit is returned
        // from its little-endian bytes, and -1 means no such character.
        auto conv = [&](const char* in, size_t inLen) -> int {
            char inBuf[2];
            for (size_t i = 0; i < inLen; ++i) inBuf[i] = in[i];
            char outBuf[8];
            char* ip = inBuf;
            char* op = outBuf;
            size_t il = inLen, ol = sizeof outBuf;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            size_t r = iconv(cd, &ip, &il, &op, &ol);
            if (r == static_cast<size_t>(-1) || il != 0 || (sizeof outBuf - ol) != 2)
                return -1;
            return static_cast<unsigned char>(outBuf[0]) | (static_cast<unsigned char>(outBuf[1]) << 8);
        };
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            int u = conv(&c, 1);
            if (u >= 0) single[b] = static_cast<char16_t>(u);
        }
        // A byte in this range that does not decode on its own is marked as a lead byte. Its row
        // in dbcs is filled for trail bytes 0x40 to 0xFC, and pairs iconv rejects stay 0xFFFF.
        for (int b = 0x81; b <= 0xFC; ++b) {
            if (single[b] != 0xFFFF) continue;
            lead[b] = true;
            for (int t = 0x40; t <= 0xFC; ++t) {
                char pair[2] = {static_cast<char>(b), static_cast<char>(t)};
                int u = conv(pair, 2);
                if (u >= 0) dbcs[b * 256 + t] = static_cast<char16_t>(u);
            }
        }
        iconv_close(cd);
        // Encoding table, from glibc's own CP932 encoder so that every character
        // takes the code that iconv gives it (NEC and IBM duplicates included).
        iconv_t ce = iconv_open("CP932", "UTF-16LE");
        if (ce == reinterpret_cast<iconv_t>(-1))
            return;
        for (int u = 0x80; u < 0x10000; ++u) {
            // A lone surrogate is not a character on its own, so it gets no code and is later
            // encoded as '?'.
            if (u >= 0xD800 && u <= 0xDFFF) continue;
            char inBuf[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
            char outBuf[4];
            char* ip = inBuf;
            char* op = outBuf;
            size_t il = 2, ol = sizeof outBuf;
            iconv(ce, nullptr, nullptr, nullptr, nullptr);
            size_t r = iconv(ce, &ip, &il, &op, &ol);
            size_t len = sizeof outBuf - ol;
            if (r == static_cast<size_t>(-1) || il != 0) continue;
            // A one-byte code is stored as is, and a pair as lead × 256 + trail. This is why a
            // code below 0x100 means a single byte everywhere else in this file.
            if (len == 1)
                encode[u] = static_cast<unsigned char>(outBuf[0]);
            else if (len == 2)
                encode[u] = static_cast<quint16>((static_cast<unsigned char>(outBuf[0]) << 8) |
                                                 static_cast<unsigned char>(outBuf[1]));
        }
        iconv_close(ce);
    }
};

const Tables& tables() {
    // The local static is built once, on the first call, and C++ makes that one-time construction
    // thread-safe.
    static const Tables t;
    return t;
}

} // namespace

namespace Cp932 {

QByteArray Encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size() * 2);
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) { ascii = false; break; }
    // Every character is below 0x80 here, so Latin-1 gives the same bytes as CP932.
    if (ascii) return text.toLatin1();
    const Tables& t = tables();
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u < 0x80) { out.append(static_cast<char>(u)); continue; }
        quint16 code = t.encode[u];
        if (code == 0) {
            out.append('?');
        } else if (code < 0x100) {
            out.append(static_cast<char>(code));
        } else {
            out.append(static_cast<char>(code >> 8));
            out.append(static_cast<char>(code & 0xFF));
        }
    }
    return out;
}

// Returns false at the first byte that is neither a single-byte character nor a lead byte followed
// by a valid trail byte. A lead byte as the last byte also fails. out then holds only the text
// decoded before that byte.
bool Decode(const QByteArray& bytes, QString& out) {
    out.clear();
    const int n = bytes.size();
    const char* p = bytes.constData();
    int i = 0;
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    if (i == n) { out = QString::fromLatin1(bytes); return true; }
    const Tables& t = tables();
    out.reserve(n);
    // The ASCII bytes already scanned are copied in one step, and table decoding starts from the
    // first byte at 0x80 or above.
    out = QString::fromLatin1(p, i);
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(p[i]);
        if (t.single[b] != 0xFFFF) {
            out.append(QChar(t.single[b]));
            ++i;
            continue;
        }
        if (t.lead[b] && i + 1 < n) {
            char16_t u = t.dbcs[b * 256 + static_cast<unsigned char>(p[i + 1])];
            if (u != 0xFFFF) {
                out.append(QChar(u));
                i += 2;
                continue;
            }
        }
        return false;
    }
    return true;
}

// Returns true for ASCII or a single-byte CP932 code; a character with no CP932 code returns
// false.
bool IsHalfWidth(QChar c) {
    char16_t u = c.unicode();
    if (u < 0x80) return true;
    quint16 code = tables().encode[u];
    return code != 0 && code < 0x100;
}

int ByteLength(const QString& text) {
    // As Encode writes it: a character CP932 cannot hold is one '?'.
    const Tables& t = tables();
    int n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        n += (u < 0x80 || t.encode[u] < 0x100) ? 1 : 2;
    }
    return n;
}

} // namespace Cp932
