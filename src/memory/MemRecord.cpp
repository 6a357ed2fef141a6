/*
 * Thin wrappers that turn record fields into numbers, saturated shorts and Booleans, and turn
 * numbers and text into record-ready strings, delegating to EvzRecord and Vizmo_Define.
 */
#include "memory/MemRecord.h"

#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/Vizmo_Define.h"

#include <cmath>
#include <limits>

namespace MemRecord {

double FieldVal(EvzReader& r, const QString& field) { return EvzRecord::FieldValue(r, field); }

short ToShort(qint64 v) { return EvzRecord::ToShort(v); }

short ShortRound(double v) { return ToShort(Vizmo_Define::CLng(v)); }
short ShortFloor(double v) { return ToShort(Vizmo_Define::Int(v)); }
qint32 LongRound(double v) { return Vizmo_Define::CLng(v); }

bool FieldBool(const QString& field, bool fallback) {
    bool ok = false;
    bool v = Vizmo_Define::CBool(field, &ok);
    if (ok) return v;
    const QString t = field.trimmed();
    bool numeric = false;
    double d = t.toDouble(&numeric);
    // Only a finite number decides; a NaN or infinite result falls through to fallback. " 2 "
    // gives true and "0.0" gives false.
    if (numeric && std::isfinite(d)) return d != 0;
    return fallback;
}

QString Digits(qint64 v, int width) {
    // Pads the magnitude alone, so the sign lands before the zeros: Digits(42, 4) gives "0042".
    QString s = QString::number(v < 0 ? -v : v);
    while (s.size() < width) s.prepend(QLatin1Char('0'));
    if (v < 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString RecordText(const QString& text, QChar separator) {
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == separator) c = QLatin1Char(' ');
    return s;
}

} // namespace MemRecord
