/*
 * Implements the two-way record. A reading record splits its line into field views once, and each
 * member call takes the next field through next() and converts it into the member. A writing
 * record appends the value and the separator to m_line instead. m_index counts the fields taken or
 * written, so both directions step through the same list. When a line runs out of fields, next()
 * returns null and the member keeps its value. A conversion error is thrown again through the
 * reader, so it carries the line number.
 */
#include "core/EvzRecord.h"

#include <algorithm>

#include "core/CVzColor.h"
#include "core/CVzObject.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"

#include <cmath>
#include <limits>

using namespace Vizmo_Define;

EvzRecord::EvzRecord(EvzReader& reader, QStringView line, QChar separator)
    : m_reader(&reader), m_fields(SplitTerminatedFieldViews(line, separator)), m_sep(separator) {}

EvzRecord::EvzRecord(QChar separator) : m_sep(separator) {
    m_line.reserve(96);  // one allocation for a typical record
}

// Saturates instead of wrapping. For example, 40000 becomes 32767 and -40000 becomes -32768.
short EvzRecord::ToShort(qint64 v) {
    if (v > std::numeric_limits<short>::max()) return std::numeric_limits<short>::max();
    if (v < std::numeric_limits<short>::min()) return std::numeric_limits<short>::min();
    return static_cast<short>(v);
}

// An EvzError from Val has no useful line of its own, so it is thrown again through the reader, at
// the line just read. reader.fail never returns.
double EvzRecord::FieldValue(EvzReader& reader, QStringView field) {
    try {
        return Val(field);
    } catch (const EvzError& e) {
        reader.fail(e.message());
    }
}

// Accepts True/False first, then any finite number. For example, "2" reads as True and "0.0" as
// False. A non-finite value or other text stops the load.
bool EvzRecord::FieldBool(EvzReader& reader, QStringView field) {
    bool ok = false;
    const bool v = CBool(field, &ok);
    if (ok) return v;
    // A number stands for a Boolean too: anything but 0 is True.
    bool numeric = false;
    const double d = field.trimmed().toDouble(&numeric);
    if (numeric && std::isfinite(d)) return d != 0;
    reader.fail(QStringLiteral("\"%1\" is not True or False").arg(field.left(40).toString()));
}

// m_index advances even past the last field, so every later call also returns null.
const QStringView* EvzRecord::next() {
    const qsizetype i = m_index++;
    return i < m_fields.size() ? &m_fields[i] : nullptr;
}

void EvzRecord::put(double v) {
    ++m_index;
    AppendNumber(m_line, v);
    m_line += m_sep;
}

// Line ends and separators become blanks, so the text can neither split the record nor end the
// line. For example, with a comma separator, "a,b" is written as "a b".
void EvzRecord::putText(const QString& v) {
    ++m_index;
    for (QChar c : v)
        m_line += (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == m_sep) ? QLatin1Char(' ') : c;
    m_line += m_sep;
}

// The fields go in the order left, top, then width and height. Reading clamps each one through
// Coordinate before the setter sees it.
EvzRecord& EvzRecord::position(CVzObject& object, bool withSize) {
    // Through the object's setters, which keep its geometry rules.
    auto field = [&](double (CVzObject::*get)() const, void (CVzObject::*set)(double)) {
        if (!reading()) put((object.*get)());
        else if (const QStringView* f = next()) (object.*set)(Coordinate(FieldValue(*m_reader, *f)));
    };
    field(&CVzObject::left, &CVzObject::setLeft);
    field(&CVzObject::top, &CVzObject::setTop);
    if (withSize) {
        field(&CVzObject::width, &CVzObject::setWidth);
        field(&CVzObject::height, &CVzObject::setHeight);
    }
    return *this;
}

EvzRecord& EvzRecord::dots(double& v) {
    if (!reading()) put(v);
    else if (const QStringView* f = next()) v = Coordinate(FieldValue(*m_reader, *f));
    return *this;
}

// Int of the value, then clamped. For example, 70000 becomes 32767.
double EvzRecord::Coordinate(double v) {
    // Far more than any page holds, and small enough that a position plus a size never
    // leaves the range of the int the drawing works in.
    return std::clamp<qint32>(Int(v), -32768, 32767);
}

// CLng rounds, then ToShort saturates. For example, 100000 gives 32767.
EvzRecord& EvzRecord::number(short& v) {
    if (!reading()) put(v);
    else if (const QStringView* f = next()) v = ToShort(CLng(FieldValue(*m_reader, *f)));
    return *this;
}

EvzRecord& EvzRecord::number(qint32& v) {
    if (!reading()) put(v);
    else if (const QStringView* f = next()) v = CLng(FieldValue(*m_reader, *f));
    return *this;
}

EvzRecord& EvzRecord::number(double& v) {
    if (!reading()) put(v);
    else if (const QStringView* f = next()) v = FieldValue(*m_reader, *f);
    return *this;
}

// Written as the RGBColor value and read back through CLng into setRGBColor.
EvzRecord& EvzRecord::color(CVzColor& c) {
    if (!reading()) put(c.RGBColor());
    else if (const QStringView* f = next()) c.setRGBColor(CLng(FieldValue(*m_reader, *f)));
    return *this;
}

EvzRecord& EvzRecord::boolean(bool& v) {
    if (!reading()) {
        ++m_index;
        m_line += BoolText(v);
        m_line += m_sep;
    } else if (const QStringView* f = next()) {
        v = FieldBool(*m_reader, *f);
    }
    return *this;
}

EvzRecord& EvzRecord::text(QString& v) {
    if (!reading()) putText(v);
    else if (const QStringView* f = next()) v = f->toString();
    return *this;
}
