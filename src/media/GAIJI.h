#pragma once
#include <QImage>
#include <QList>
#include <QString>

#include <array>

class ScriptOut;

// The user-defined characters (gaiji) of the first row of the Shift-JIS user area, codes
// F040 to F0FC without F07F: their glyphs, their record text for the terminal, their
// checksum and the code conversion.
//
// Glyphs come from a 16 x 16 BDF font file that the user keeps (FontPath(); by default
// "gaiji.bdf" in the per-user configuration folder); the code F040 + i is the character
// that CP932 gives it (U+E000 onward). A missing file leaves every glyph blank.
namespace GAIJI {

constexpr int FirstCode = 0xF040;
constexpr int LastCode = 0xF0FC;
constexpr int SkippedCode = 0xF07F;  // not a character code
constexpr int CodeCount = 188;

// One glyph in byte form: per row from the top, [0] the left 8 dots and [1] the right 8
// dots, leftmost dot in the most significant bit, ink = 1.
using GlyphBytes = std::array<std::array<quint8, 2>, 16>;

// The 188 codes in ascending order.
QList<int> Codes();

// The glyph file.
QString DefaultFontPath();
void SetFontPath(const QString& path);
QString FontPath();
// True when the glyph file could be read; false means all glyphs are blank.
bool FontFound();
// The first problem inside the glyph file ("" when none).
QString FontProblem();

// The glyph drawn into a white 16 x 16 one-bit image (colour 0 white, 1 black).
QImage RenderGlyph(int code);
void GaijiGlyphBytes(int code, GlyphBytes& bytes);

// "STARTCHAR 0x" + JIS code, "BITMAP", 16 rows of four lower-case hex digits, "ENDCHAR",
// each line ended by CR LF.
QString GaijiRecord(int code);

// Shift-JIS to JIS X 0208 for a four-digit hex code ("F040" gives "7F21"); a two-digit
// text or one whose first byte is 0 comes back unchanged.
QString SjisToJis(const QString& hex);

// Where GaijiChecksum writes "gaijilog.txt" (the per-user data folder).
QString GaijiLogPath();
// Writes the 65536-line log of the gaiji image and returns its XOR checksum (the low
// byte is what is shown and compared).
qint32 GaijiChecksum();

// The 188 records, one after the other (the gaiji file of the transfer window).
void WriteGaijiFile(ScriptOut& out);

} // namespace GAIJI
