#pragma once
#include <QChar>
#include <QString>

class EvzReader;

// Field conversions shared by the memory lists and the action records. Record fields come
// from files the user may have edited by hand, so every conversion here saturates instead
// of overflowing and turns text that is not a number into 0, as Val does.
namespace MemRecord {

// The record separator of the current file format (control character 21).
inline constexpr QChar Sep{0x15};

// Val of a record field. A number too large for a double ends the load with an error
// at the reader's current line.
double FieldVal(EvzReader& r, const QString& field);

// Conversions to the field widths, saturated to the type's range.
short ToShort(qint64 v);
short ShortRound(double v);   // half to even
short ShortFloor(double v);   // Int
qint32 LongRound(double v);   // CLng

// A Boolean field: "True"/"False" in any case; a number reads as True when it is not 0;
// anything else gives fallback.
bool FieldBool(const QString& field, bool fallback);

// Reads a memory section after its keyword line, through endKeyword: the line at
// position n fills item n (0..maxIndex) by calling fill(n, fields); an empty line fills
// nothing but keeps its place, and lines beyond the last item are passed over.
template <typename Fill>
void ReadPositionalSection(EvzReader& r, const char* section, const char* endKeyword, int maxIndex, Fill fill);

// A number with at least `width` digits, zero-padded after the sign (-5 -> "-005").
QString Digits(qint64 v, int width);

// Text to put into a one-line record: line breaks and the separator would split or
// shift the record when read back, so they become blanks.
QString RecordText(const QString& text, QChar separator);

} // namespace MemRecord

#include "core/EvzReader.h"
#include "core/EvzWriter.h"

template <typename Fill>
void MemRecord::ReadPositionalSection(EvzReader& r, const char* section, const char* endKeyword, int maxIndex,
                                      Fill fill) {
    const QLatin1String end(endKeyword);
    for (int position = 0;; ++position) {
        const QString line = r.readLineIn(section);
        if (line == end) return;
        if (position > maxIndex || line.isEmpty()) continue;
        fill(position, SplitTerminatedFields(line, Sep));
    }
}
