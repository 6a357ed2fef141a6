/*
 * Converts text to and from the terminal's line format. It frames commands with STX, ETX and an
 * XOR check, cleans and decodes received lines, reads a leading number, makes control codes
 * visible and builds the log box text. The functions share only the control-code constants and
 * CP932 conversion.
 */
#include "transfer/SerialFraming.h"

#include "core/Cp932.h"
#include "core/Vizmo_Define.h"

#include <charconv>
#include <limits>
#include <string>

namespace SerialFraming {

QString FrameCommand(const QString& text) {
    if (text.isEmpty()) return {};
    quint8 check = 0;
    // The XOR runs over the encoded CP932 bytes, not UTF-16 units, so a double-byte character
    // contributes both of its bytes.
    for (char b : Cp932::Encode(text)) check ^= static_cast<quint8>(b);
    return QChar(STX) + text + QChar(ETX) + Vizmo_Define::HexDigits(check, 2).toUpper();
}

QString StripControlCodes(const QString& text) {
    QString out;
    for (QChar c : text) {
        // Stopping at the first ETX also discards the check digits that follow it.
        if (c == QChar(ETX)) break;
        if (c.unicode() >= 32) out.append(c);
    }
    return out;
}

QString DecodeReceived(const QByteArray& bytes) {
    QString out;
    // A fully valid buffer decodes in one call; the byte-by-byte walk runs only when that call
    // fails.
    if (Cp932::Decode(bytes, out)) return out;
    // Walk the bytes: a valid pair, else a valid single byte, else U+FFFD.
    out.clear();
    qsizetype i = 0;
    QString piece;
    while (i < bytes.size()) {
        // A pair counts only if it decodes to exactly one character, so two single-byte characters
        // fall through and are taken one at a time.
        if (i + 1 < bytes.size() && Cp932::Decode(bytes.mid(i, 2), piece) && piece.size() == 1) {
            out.append(piece);
            i += 2;
            continue;
        }
        if (Cp932::Decode(bytes.mid(i, 1), piece) && piece.size() == 1) {
            out.append(piece);
        } else {
            out.append(QChar(QChar::ReplacementCharacter));
        }
        ++i;
    }
    return out;
}

// Builds an unsigned C-form string and applies the sign at the end. For example, " -1.5D3x" gives
// s = "1.5e3", negative is true, and the result is -1500.
double ReceivedNumber(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isDigit = [&](qsizetype k) { return k < n && text[k].unicode() >= '0' && text[k].unicode() <= '9'; };
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
    std::string s;
    int digits = 0;
    for (; isDigit(i); ++i, ++digits) s += char(text[i].unicode());
    if (i < n && text[i] == QLatin1Char('.')) {
        s += '.';
        for (++i; isDigit(i); ++i, ++digits) s += char(text[i].unicode());
    }
    // Digits before and after the point both count, so "-" or "." alone gives 0.
    if (digits == 0) return 0.0;
    bool tiny = false;  // a negative exponent: out of range means too small
    // D is taken as an exponent letter like E. A letter with no digits after it is left out, so
    // "2E" reads as 2.
    if (i < n && QStringLiteral("EeDd").contains(text[i])) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+'))) {
            tiny = text[j] == QLatin1Char('-');
            if (tiny) e += '-';
            ++j;
        }
        int exponentDigits = 0;
        // At most six exponent digits are copied, which keeps the string short; an exponent that
        // large ends in the range check below.
        for (; isDigit(j) && exponentDigits < 6; ++j, ++exponentDigits) e += char(text[j].unicode());
        if (exponentDigits > 0) s += e;
    }
    // from_chars reads the C form whatever the locale, and reports a value out of range
    // instead of throwing.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    (void)end;
    // "1e-999" is out of range because it is too small and becomes 0, while "1e999" becomes
    // infinity.
    if (ec == std::errc::result_out_of_range)
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    else if (ec != std::errc())
        value = 0.0;
    return negative ? -value : value;
}

QString ShowControlCodes(const QString& text, bool showControlCodes, bool safeForConsole) {
    if (!showControlCodes && !safeForConsole) return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const char* name = nullptr;
        switch (u) {
        case STX: name = "[STX]"; break;
        case ETX: name = "[ETX]"; break;
        case ACK: name = "[ACK]"; break;
        case NAK: name = "[NAK]"; break;
        default: break;
        }
        if (name && showControlCodes) {
            out.append(QLatin1String(name));
        } else if (safeForConsole && (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))) {
            if (name)
                out.append(QLatin1String(name));
            else
                out.append(QStringLiteral("[%1]").arg(Vizmo_Define::HexDigits(u, 2)));
        } else {
            out.append(c);
        }
    }
    return out;
}

QString LogBoxText(const QString& previous, const QString& entry) {
    // Only the old text is cut, and the new entry is kept whole, so the result can exceed 3000
    // characters by the entry's length plus 2.
    return entry + QStringLiteral("\r\n") + previous.left(3000);
}

} // namespace SerialFraming
