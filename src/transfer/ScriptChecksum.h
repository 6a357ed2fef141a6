#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QIODevice;

// The page checksum and the two data sizes of a download script, as the terminal keeps
// them; the transfer window compares them with the terminal's answers and limits.
//
// The algorithm (the same for both entry points; the terminal's page area holds the
// command text of the pages and its bitmap area the bitmaps in binary):
//
// 1. The file is split into lines at LF; one CR before the LF is dropped; a last line
//    without LF counts when it is not empty.
// 2. The page section begins at the first page-frame line: "P", one or more decimal
//    digits, a comma, and "{" as the line's last character ("P0,{", "P3,e0{"). The lines
//    before it are the bitmap section (picture and font blocks).
// 3. Page data size = the sum over the page section's lines of their byte length + 2
//    (each line as sent, with CR LF).
// 4. Page checksum = CRC-32 over the page section's lines, each followed by CR LF: the
//    zlib/PNG CRC (reflected, polynomial EDB88320, initial value and final XOR
//    FFFFFFFF), as a signed 32-bit integer. Only its low byte is shown and compared.
// 5. Bitmap data size = for every block of the bitmap section 4 bytes (its width and
//    height) plus one byte per data field. A picture block starts at a line "B" + digits
//    and its next line is the size line "w, h"; a font block starts at a line "C" +
//    digits + "," with its sizes on the same line. A data field is a comma-separated
//    field of exactly two hexadecimal digits on any other line of the section.
//
// Line ends do not matter (a file with LF alone gives the same results), and the bitmap
// section does not change the checksum, so an upload without bitmaps compares equal
// with the pre-pass that always includes them.
namespace ScriptChecksum {

struct Sums {
    qint32 checksum = 0;
    qint32 bitmapSize = 0;
    qint32 pageSize = 0;
};

// Streams a script through the algorithm above.
class Calculator {
public:
    void Add(const QByteArray& bytes);
    // Ends the last line (if it has no LF) and returns the results.
    Sums Finish();

private:
    void line(const QByteArray& text);

    QByteArray m_partial;
    bool m_inPages = false;
    bool m_sizeLineNext = false;
    quint32 m_crc = 0xFFFFFFFFu;
    qint64 m_pageSize = 0;
    qint64 m_bitmapSize = 0;
};

// How a checksum is shown: its low byte as two lower-case hex digits and "H" (10 gives
// "0aH", 300 gives "2cH").
QString SumText(qint32 sum);

// CRC-32 (zlib/PNG) continuing from crc (start with 0xFFFFFFFF; XOR the end with
// 0xFFFFFFFF).
quint32 Crc32Update(quint32 crc, const char* data, qsizetype size);

// The checksum functions of the KSV850 and of the extended-format models: the open file
// (read from its current position to its end) in, checksum, bitmap size and page size out.
// A file that cannot be read gives zeros for what was not read.
void fnCHECKSUM(QIODevice& file, qint32& checksum, qint32& bitmapSize, qint32& pageSize);
void fnCHECKSUM650(QIODevice& file, qint32& checksum, qint32& bitmapSize, qint32& pageSize);

} // namespace ScriptChecksum
