#pragma once
#include <QString>

struct CVzMemoryLists;

// Text forms of memory references, shared by every widget, action and export that names
// a terminal memory.
//
// Memory type codes: 1 counter (MS000..MS255), 2 text (MT000..MT255), 3 graph
// (MG00..MG19), 4 buffer. Buffers live in the counter index space: 300+n is buffer n
// (MB0..MB3), 400+n its start position (MB0S), 500+n its current position (MB0C); a
// reference of type 1 or 4 is decoded by these ranges.
//
// A reference is direct (one memory number) or indirect: the memory whose number is the
// value of index counter refIndex plus refOffset, written MS(MS005+3) or MT(MS005+3).
namespace Vizmo_Define {

enum MemType : int { MemCounter = 1, MemText = 2, MemGraf = 3, MemBuffer = 4 };

// The reference text: MS005, MB2S, MT(MS005+3), "未設定" for an unset memory, or an empty
// text for a type or index that has no text form. Needs no list: the memory lists
// overload is there for callers that have them at hand.
QString MemRefText(int memType, int memIndex, bool isRef, int refIndex, int refOffset);
QString MemRefText(const CVzMemoryLists& lists, int memType, int memIndex, bool isRef, int refIndex,
                   int refOffset);

// The bracketed name of the referenced memory: "[" + its Name + "]", "[未設定]" for a
// negative index, "[ﾊﾞｯﾌｧ2ｽﾀｰﾄ位置]" and the like for buffers, "[]" for an index with no
// memory, an empty text for an indirect reference or an unknown type.
QString MemNameText(const CVzMemoryLists& lists, int memType, int memIndex, bool isRef);

// Parses a typed reference (case does not matter; full-width letters and digits are
// taken as half-width; surrounding blanks are ignored). memType on entry restricts the
// kind when above 0. On success fills all five out-parameters and returns true; on
// failure returns false and leaves them untouched.
//   direct:   MS12 -> (1, 12), MT003, MG19, MB1 (301), MB1S (401), MB1C (501)
//   indirect: MS(MS010+4), MT(MS010+4) -> memIndex 0, refIndex 10, refOffset 4
bool ParseMemRef(const QString& text, int& memType, int& memIndex, int& refIndex, int& refOffset, bool& isRef,
                 bool allowBuffer);

// Full-width ASCII letters, digits and signs (and the ideographic space) as half-width.
QString ToHalfWidth(const QString& text);

// The numeric form of a typed constant as the terminal takes it: half-width, its leading
// number (Val; "&H" hexadecimal and "&O" octal as well), rounded down to a whole number,
// in decimal. A text without a number gives "0".
QString ConstantNumber(const QString& text);

} // namespace Vizmo_Define
