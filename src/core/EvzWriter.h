#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

class QIODevice;

// Writes CP932 text with CR LF line ends and owns the value forms of the project file:
// a lone number line " 320 ", Booleans "True"/"False", record fields in the general
// number format each followed by a separator.
class EvzWriter {
public:
    explicit EvzWriter(QIODevice* device);
    ~EvzWriter();

    // A line on its own (keyword, string, record).
    void line(const QString& text);
    // A number on its own line, as the print statement writes it: " 320 ", "-5 ".
    void number(double v);
    // A Boolean on its own line.
    void boolean(bool v);
    // Raw bytes (already CP932), no line end added.
    void raw(const QByteArray& bytes);

    // Pushes buffered bytes to the device; throws EvzError when the device refuses them.
    void flush();

private:
    QIODevice* m_device;
    QByteArray m_buffer;
};

// Builds one record line of separated fields: every field is followed by the
// separator (a comma, or 0x15 in the newer records).
class EvzFields {
public:
    explicit EvzFields(QChar separator = QLatin1Char(',')) : m_sep(separator) {}
    EvzFields& num(double v);
    EvzFields& color(qint32 rgb) { return num(rgb); }
    EvzFields& boolean(bool v);
    EvzFields& text(const QString& s);
    const QString& str() const { return m_text; }

private:
    QChar m_sep;
    QString m_text;
};

// Splits a record line into fields the way the readers take them: a field counts only
// when the separator that ends it is reached (the text after the last separator is not
// a field).
QStringList SplitTerminatedFields(const QString& line, QChar separator = QLatin1Char(','));

// The same fields as views into line, without a copy of each: for the records that a
// project holds by the hundred thousand. The views live as long as the line.
using FieldViews = QVarLengthArray<QStringView, 16>;
FieldViews SplitTerminatedFieldViews(QStringView line, QChar separator = QLatin1Char(','));
