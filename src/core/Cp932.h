#pragma once
#include <QByteArray>
#include <QString>

// The one place where text crosses between QString and the CP932 bytes of project files,
// scripts and the serial line. glibc's "CP932" table is used because it matches the
// Windows code page byte for byte (Qt's Shift-JIS codec remaps 0x1A, 0x1C and 0x7F).
namespace Cp932 {

// Encodes text. A character that CP932 cannot hold becomes '?', as the Windows
// conversion does with its default character.
QByteArray Encode(const QString& text);

// Decodes bytes. Returns false (and leaves the decoded prefix in out) when the bytes
// are not valid CP932.
bool Decode(const QByteArray& bytes, QString& out);

// Length in CP932 bytes as Encode writes the text: one for a half-width character and
// for a character CP932 cannot hold (written as '?'), two for any other.
int ByteLength(const QString& text);

// True when the character is a single CP932 byte (ASCII or half-width katakana).
bool IsHalfWidth(QChar c);

} // namespace Cp932
