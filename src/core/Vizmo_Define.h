#pragma once
#include <QString>
#include <memory>

class CVzObject;
class ScriptOut;

// Helpers shared by every room: the number conversions of the file formats, comparisons,
// path and text helpers, the byte writer behind every script and C line, keypad colour
// sets and characters, and the object factory.
namespace Vizmo_Define {

// --- number conversions used by every reader and writer ---
// Leading blanks skipped, then sign, digits, point, fraction, exponent; stops at the
// first character that does not continue a number. A value too large for a double
// throws EvzError (line 0; the reader adds its line).
double Val(QStringView text);
inline double Val(const QString& text) { return Val(QStringView(text)); }
// Round half to even, saturated to the 32-bit range.
qint32 CLng(double v);
// Round half to even, as a double (no range limit).
double RoundEven(double v);
// Floor, saturated to the 32-bit range.
qint32 Int(double v);
// "True"/"False" (case-insensitive, surrounding blanks allowed). ok is false otherwise.
bool CBool(QStringView text, bool* ok);
inline bool CBool(const QString& text, bool* ok) { return CBool(QStringView(text), ok); }
QString BoolText(bool v);
// General number format: digits, '-' when negative, a point and fraction only when
// there is one (up to 15 significant digits), exponent form for very large or small values.
QString FormatNumber(double v);
// FormatNumber(v) appended to out, without a temporary for whole numbers (the file
// writers call it for nearly every field).
void AppendNumber(QString& out, double v);
// Upper-case hex digits padded with zeros and cut to the last `digits`, in lower case.
QString Hex2(qint64 v);
QString HexDigits(qint64 v, int digits);

// --- comparisons and arithmetic ---
bool IsBetween(double a, double b, double x);
template <typename T> void SwapValues(T& a, T& b) { T t = a; a = b; b = t; }
bool IsNear(double x, double centre, double tolerance);
int Quantize3Bits(int level);
int Quantize2Bits(int level);

// --- file names and files ---
bool FileExists(const QString& path);
// Folders are split at "\" as in the project's stored paths; "/" is accepted too.
QString FolderOfPath(const QString& path);
QString FileNameOfPath(const QString& path);
QString StripExtension(const QString& name);
void DeleteFileByName(const QString& path);
// Writes the text as CP932 bytes, nothing added.
void WriteText(const QString& text, ScriptOut& out);

// --- text splitting ---
QString CutHead(QString& text, const QString& separator);
QString CutLine(QString& text, const QString& separators);
short CountParts(const QString& text, const QString& separator);
short MaxPartBytes(const QString& text, const QString& separator);
QString LongestPart(const QString& text, const QString& separator);

// --- keypad colour sets and characters ---
qint32 KeyColorDark(int set);
qint32 KeyColorLight(int set);
int KeyColorSetOf(qint32 light, qint32 dark);
QString AlphaKeyChar(int code, bool upperCase);
QString KanaKeyChar(int code, bool secondRow);

// --- objects ---
// Makes a new object for a file keyword; nullptr for any other line.
std::unique_ptr<CVzObject> CreateObjectByType(const QString& keyword);
QString ObjectTypeDisplayName(const QString& vzType);
// True for every keyword that introduces an object record in a project or parts file,
// whether or not this build can read that kind.
bool IsObjectKeyword(const QString& line);

} // namespace Vizmo_Define
