#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QByteArrayView>

// Reads a CP932 text file line by line. Lines end in CR LF (a lone CR or LF is taken as
// a line end too). Knows its line number, can step back to a remembered line (the
// optional sections of page and widget records need it) and throws EvzError with the
// line number on every failure.
class EvzReader {
public:
    // Largest file read unless a reader asks for less: far beyond any project (the large
    // benchmark project of 51,000 objects is 2.5 MB), a guard against reading without end.
    static constexpr qint64 MaxFileBytes = qint64(1) << 30;
    // Reads the whole file into memory; throws EvzError when it cannot be opened, is not
    // a regular file (a device or a pipe would never end) or is larger than maxBytes.
    static EvzReader fromFile(const QString& path, qint64 maxBytes = MaxFileBytes);
    explicit EvzReader(QByteArray bytes);

    // True when no line is left.
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next line, decoded. Throws EvzError("end of file") at the end, and EvzError
    // when the bytes are not valid CP932.
    QString readLine();
    // The same line decoded into the reader's own buffer, without a new string: for
    // the records that a project holds by the hundred thousand. The view is valid
    // until the next read.
    QStringView readLineView();
    // readLine() for a section that must end with endKeyword: a clearer error at the end.
    QString readLineIn(const char* section);
    // 1-based number of the line last read (0 before the first).
    int lineNumber() const { return m_line; }

    // Remember the position before a look-ahead, and go back to it.
    struct Mark { qsizetype pos; int line; };
    Mark mark() const { return {m_pos, m_line}; }
    void reset(const Mark& m) { m_pos = m.pos; m_line = m.line; }

    // Value readers for a line on its own.
    double readNumber();        // Val of the line
    long readLong();            // Val rounded half to even
    bool readBool();            // "True"/"False" (throws on anything else)

    // Throws EvzError at the current line.
    [[noreturn]] void fail(const QString& message) const;

    qsizetype size() const { return m_bytes.size(); }
    qsizetype position() const { return m_pos; }

private:
    // Steps over the next line; returns its bytes (without the line end). Throws at
    // the end of the file.
    QByteArrayView nextLineBytes(bool& ascii);

    QByteArray m_bytes;
    QString m_lineText;  // readLineView's buffer
    qsizetype m_pos = 0;
    int m_line = 0;
};
