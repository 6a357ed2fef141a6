#include "core/EvzReader.h"

#include "core/Cp932.h"
#include "core/EvzError.h"
#include "core/Vizmo_Define.h"

#include <QFile>
#include <QFileInfo>

EvzReader EvzReader::fromFile(const QString& path, qint64 maxBytes) {
    // Checked before opening: opening a FIFO for reading waits for a writer.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) throw EvzError(0, QStringLiteral("ファイルが開けません (not a regular file)"));
    if (info.size() > maxBytes) throw EvzError(0, QStringLiteral("ファイルが開けません (file too large)"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EvzError(0, QStringLiteral("ファイルが開けません (%1)").arg(f.errorString()));
    // A file that grew since it was looked at is read no further than the limit allows.
    QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes) throw EvzError(0, QStringLiteral("ファイルが開けません (file too large)"));
    return EvzReader(std::move(bytes));
}

EvzReader::EvzReader(QByteArray bytes) : m_bytes(std::move(bytes)) {}

QByteArrayView EvzReader::nextLineBytes(bool& ascii) {
    if (atEnd()) {
        ++m_line;
        fail(QStringLiteral("unexpected end of file"));
    }
    const char* p = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    qsizetype start = m_pos;
    qsizetype i = start;
    // Find the line end, noting on the way whether the line is plain ASCII (nearly
    // every line of a project is), which needs no table look-up to decode.
    unsigned char high = 0;
    while (i < n && p[i] != '\r' && p[i] != '\n') high |= static_cast<unsigned char>(p[i++]);
    qsizetype end = i;
    if (i < n && p[i] == '\r') ++i;
    if (i < n && p[i] == '\n') ++i;
    m_pos = i;
    ++m_line;
    ascii = high < 0x80;
    return QByteArrayView(p + start, end - start);
}

QString EvzReader::readLine() {
    bool ascii = false;
    const QByteArrayView bytes = nextLineBytes(ascii);
    if (ascii) return QString::fromLatin1(bytes.data(), bytes.size());
    QString out;
    if (!Cp932::Decode(QByteArray::fromRawData(bytes.data(), bytes.size()), out))
        fail(QStringLiteral("invalid CP932 bytes"));
    return out;
}

QStringView EvzReader::readLineView() {
    bool ascii = false;
    const QByteArrayView bytes = nextLineBytes(ascii);
    if (!ascii) {
        if (!Cp932::Decode(QByteArray::fromRawData(bytes.data(), bytes.size()), m_lineText))
            fail(QStringLiteral("invalid CP932 bytes"));
        return m_lineText;
    }
    // Reuses the buffer's memory from line to line.
    m_lineText.resize(bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(m_lineText.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
    return m_lineText;
}

QString EvzReader::readLineIn(const char* section) {
    if (atEnd()) {
        ++m_line;
        fail(QStringLiteral("unexpected end of file inside %1").arg(QLatin1String(section)));
    }
    return readLine();
}

double EvzReader::readNumber() { return Vizmo_Define::Val(readLine()); }

long EvzReader::readLong() {
    double v = readNumber();
    if (!(v > -2147483649.0 && v < 2147483648.0)) fail(QStringLiteral("number out of range"));
    return Vizmo_Define::CLng(v);
}

bool EvzReader::readBool() {
    QString s = readLine();
    bool ok = false;
    bool v = Vizmo_Define::CBool(s, &ok);
    if (!ok) fail(QStringLiteral("\"%1\" is not True or False").arg(s.left(40)));
    return v;
}

void EvzReader::fail(const QString& message) const { throw EvzError(m_line, message); }
