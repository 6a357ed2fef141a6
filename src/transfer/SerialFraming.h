#pragma once
#include <QByteArray>
#include <QString>

// The terminal's line conventions: control codes, framed commands, received lines and the
// text of the transfer log.
namespace SerialFraming {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;

// STX, the text, ETX and the XOR of the text's CP932 bytes as two upper-case hex digits
// ("US" gives STX "US" ETX "06"). An empty text gives an empty frame. No line end: the
// sender adds CR LF to every command.
QString FrameCommand(const QString& text);

// The characters before the first ETX whose code is 32 or more (STX, CR, LF and the
// other control codes go).
QString StripControlCodes(const QString& text);

// A received line's bytes as text. Invalid CP932 (a lone lead byte, an unmapped pair)
// becomes U+FFFD per bad byte instead of ending the text, so garbage is shown, never lost
// or fatal.
QString DecodeReceived(const QByteArray& bytes);

// The number a received text begins with, read as Val reads numbers (leading blanks, a
// sign, digits, a fraction, an exponent); 0 when the text begins with none. Never throws:
// a number beyond the range of a double gives an infinity, so that no line from the
// other side can break off a sequence.
double ReceivedNumber(const QString& text);

// For display: STX, ETX, ACK and NAK as "[STX]", "[ETX]", "[ACK]", "[NAK]" when
// showControlCodes is set; when safeForConsole is set, every other control character
// (and DEL) as "[xx]" in hex, so bytes from the line can never drive a console.
QString ShowControlCodes(const QString& text, bool showControlCodes, bool safeForConsole = false);

// The log box of the transfer window after adding an entry: the entry, CR LF and the
// first 3000 characters of what the box held before (the newest entry on top).
QString LogBoxText(const QString& previous, const QString& entry);

} // namespace SerialFraming
