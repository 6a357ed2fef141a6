#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class CVzColor;
class CVzObject;
class EvzReader;

// One record line of the project file, described once for both directions. A kind lists
// its fields in the order of its record by calling the members below on its own members;
// the same list then reads a line into the object or writes the object as a line, so a
// field cannot be read in one order and written in another.
//
// Reading rules, the same for every record:
// - a field the line does not have keeps the member's value (older, shorter records);
// - numbers are read as Val reads them and saturate to the member's type;
// - a number too large for a double, or a Boolean that is neither True/False (any case)
//   nor a number, stops the load with an error at the line that was read.
//
// Writing puts every field in the general number format, Booleans as True/False, each
// field followed by the separator.
class EvzRecord {
public:
    // Reading the fields of `line`, which `reader` has just read. The fields are views
    // into the line: it must outlive the record.
    EvzRecord(EvzReader& reader, QStringView line, QChar separator = QLatin1Char(','));
    // Writing.
    explicit EvzRecord(QChar separator = QLatin1Char(','));

    bool reading() const { return m_reader != nullptr; }
    // Fields on the line that was read (the written count when writing).
    qsizetype size() const { return reading() ? m_fields.size() : m_index; }
    // The line written so far.
    const QString& line() const { return m_line; }

    // Position of a page object: left and top, and for `withSize` width and height, as
    // whole dots (Int of the value) through the object's setters.
    EvzRecord& position(CVzObject& object, bool withSize = true);
    EvzRecord& dots(double& v);         // Int of the value, limited as Coordinate
    EvzRecord& number(short& v);        // rounded half to even, saturated
    EvzRecord& number(qint32& v);       // rounded half to even, saturated
    EvzRecord& number(double& v);       // as it stands
    EvzRecord& color(CVzColor& c);      // RGB value, -1 transparent
    EvzRecord& boolean(bool& v);
    EvzRecord& text(QString& v);        // written with line breaks and separators as blanks

    // The conversions behind the members, for the readers that take a line apart by
    // hand (the positional memory sections).
    static short ToShort(qint64 v);
    // A coordinate or size read from a file: whole dots (Int), limited to -32768..32767.
    static double Coordinate(double v);
    static double FieldValue(EvzReader& reader, QStringView field);
    static bool FieldBool(EvzReader& reader, QStringView field);

private:
    const QStringView* next();
    void put(double v);
    void putText(const QString& v);

    EvzReader* m_reader = nullptr;
    QVarLengthArray<QStringView, 16> m_fields;
    QChar m_sep;
    QString m_line;
    qsizetype m_index = 0;
};
