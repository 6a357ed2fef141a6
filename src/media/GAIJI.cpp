/*
 * Turns the 188 gaiji codes into glyphs, BDF-style records and a checksummed memory image. All
 * font access goes through one process-wide FontCache under its mutex. Each query calls refresh,
 * which reloads the glyph file only when its path, size or modification time differs from the last
 * load. A code is mapped to a Unicode character through CP932, drawn into a 16 x 16 one-bit image,
 * and packed into two bytes per row. GaijiRecord and GaijiChecksum build on these packed bytes.
 */
#include "media/GAIJI.h"

#include "core/Cp932.h"
#include "core/ScriptOut.h"
#include "core/UserFolders.h"
#include "core/Vizmo_Define.h"
#include "media/GaijiFont.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>

namespace GAIJI {

namespace {

// The glyph file, read once and again whenever its path, size or time changes.
struct FontCache {
    QMutex mutex;
    QString path;  // empty: the default
    QString loadedPath;
    QDateTime loadedTime;
    qint64 loadedSize = -1;
    bool found = false;
    GaijiFont font;

    void refresh() {
        const QString p = path.isEmpty() ? DefaultFontPath() : path;
        const QFileInfo info(p);
        // A missing file gets a null time and size -1. A file that appears later therefore differs
        // and is loaded then.
        const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
        const qint64 size = info.exists() ? info.size() : -1;
        if (p == loadedPath && time == loadedTime && size == loadedSize) return;
        loadedPath = p;
        loadedTime = time;
        loadedSize = size;
        // found holds Load's result, so a file that cannot be opened reports false until it
        // changes.
        found = font.Load(p);
    }
};

FontCache& cache() {
    static FontCache c;
    return c;
}

char32_t characterOf(int code) {
    QByteArray bytes(2, '\0');
    // The code is split into its Shift-JIS lead and trail bytes. For example, F040 gives F0 and
    // 40.
    bytes[0] = static_cast<char>((code >> 8) & 0xFF);
    bytes[1] = static_cast<char>(code & 0xFF);
    QString text;
    // 0 stands for "no character": decoding failed or gave more or less than one UTF-16 unit.
    // RenderGlyph then leaves the cell blank.
    if (!Cp932::Decode(bytes, text) || text.size() != 1) return 0;
    return text.at(0).unicode();
}

} // namespace

QList<int> Codes() {
    QList<int> codes;
    codes.reserve(CodeCount);
    // F040 to F0FC is 189 values; leaving out F07F gives the 188 of CodeCount.
    for (int code = FirstCode; code <= LastCode; ++code)
        if (code != SkippedCode) codes.append(code);
    return codes;
}

QString DefaultFontPath() {
    return UserFolders::ConfigFile(QStringLiteral("gaiji.bdf"));
}

void SetFontPath(const QString& path) {
    FontCache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.path = path;
}

QString FontPath() {
    FontCache& c = cache();
    QMutexLocker lock(&c.mutex);
    return c.path.isEmpty() ? DefaultFontPath() : c.path;
}

bool FontFound() {
    FontCache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.refresh();
    return c.found;
}

QString FontProblem() {
    FontCache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.refresh();
    return c.font.Problem();
}

QImage RenderGlyph(int code) {
    // A one-bit 16 x 16 surface, white; the character drawn at its top-left corner in
    // black. Colour 0 is white and 1 black, so a set index is ink.
    QImage cell(16, 16, QImage::Format_Mono);
    cell.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    cell.fill(0);
    const char32_t ch = characterOf(code);
    // An undecodable code returns the blank cell without taking the lock or reading the font.
    if (ch == 0) return cell;
    FontCache& c = cache();
    QMutexLocker lock(&c.mutex);
    c.refresh();
    c.font.Draw(ch, cell);
    return cell;
}

void GaijiGlyphBytes(int code, GlyphBytes& bytes) {
    const QImage cell = RenderGlyph(code);
    for (int y = 0; y < 16; ++y) {
        quint8 left = 0, right = 0;
        for (int x = 0; x < 16; ++x) {
            // Ink is tested against black because colour index 1 was set to black above.
            const bool ink = cell.pixel(x, y) == qRgb(0, 0, 0);
            if (!ink) continue;
            // Dot x goes to bit 7 - (x mod 8) of its half. For example, x = 0 sets 0x80 in left,
            // and x = 9 sets 0x40 in right.
            if (x < 8)
                left |= static_cast<quint8>(0x80 >> x);
            else
                right |= static_cast<quint8>(0x80 >> (x - 8));
        }
        bytes[y][0] = left;
        bytes[y][1] = right;
    }
}

QString GaijiRecord(int code) {
    GlyphBytes bytes{};
    GaijiGlyphBytes(code, bytes);
    const QString crlf = QStringLiteral("\r\n");
    // HexDigits output is upper-cased before conversion. For example, F040 becomes "F040" and is
    // written as "7F21".
    QString text = QStringLiteral("STARTCHAR 0x") + SjisToJis(Vizmo_Define::HexDigits(code, 4).toUpper()) + crlf;
    text += QStringLiteral("BITMAP") + crlf;
    // Each row becomes left * 256 + right. For example, left 0x80 and right 0x01 give the word
    // 0x8001.
    for (int y = 0; y < 16; ++y) text += Vizmo_Define::HexDigits((bytes[y][0] << 8) | bytes[y][1], 4) + crlf;
    text += QStringLiteral("ENDCHAR") + crlf;
    return text;
}

QString SjisToJis(const QString& hex) {
    if (hex.size() <= 2) return hex;
    bool okHigh = false, okLow = false;
    int h = hex.left(hex.size() - 2).toInt(&okHigh, 16);
    int l = hex.right(2).toInt(&okLow, 16);
    if (!okHigh || !okLow || h == 0) return hex;
    // For lead bytes above 9F the second formula applies. For example, F0 gives (F0 - B1) * 2 + 1
    // = 7F.
    h = (h <= 0x9F ? h - 0x71 : h - 0xB1) * 2 + 1;
    if (l > 0x7E) l -= 1;
    // For trail bytes the gap at 7F is closed first. Trail 40 stays 40 and gives 40 - 1F = 21.
    // Trail 9F becomes 9E, takes the second branch, and gives 21 with the row raised to 80.
    if (l < 0x9E) {
        l -= 0x1F;
    } else {
        l -= 0x7D;
        h += 1;
    }
    return QString::number(h, 16).toUpper() + QString::number(l, 16).toUpper();
}

QString GaijiLogPath() {
    return UserFolders::DataFile(QStringLiteral("gaijilog.txt"));
}

qint32 GaijiChecksum() {
    // The terminal's gaiji image: 65536 bytes, FF everywhere except the 188 glyphs in
    // code order from address 2049 on.
    QByteArray log;
    log.reserve(65536 * 9);
    quint8 sum = 0;
    int address = 0;
    auto put = [&](quint8 byte) {
        log.append(QByteArray::number(address));
        log.append(' ');
        log.append(Vizmo_Define::Hex2(byte).toLatin1());
        log.append("\r\n");
        // The sum is an XOR of bytes, so it stays within 0 to 255. The FF bytes number 2049 +
        // 57471 = 59520, an even count that cancels out, so the result equals the XOR of the glyph
        // bytes alone.
        sum ^= byte;
        ++address;
    };
    while (address <= 2048) put(0xFF);
    // 188 glyphs of 32 bytes occupy addresses 2049 to 8064.
    for (int code : Codes()) {
        GlyphBytes bytes{};
        GaijiGlyphBytes(code, bytes);
        for (const auto& row : bytes) {
            put(row[0]);
            put(row[1]);
        }
    }
    while (address <= 65535) put(0xFF);

    const QString path = GaijiLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile replaces the log only on commit. If the file cannot be opened, the log is skipped,
    // but the checksum is still returned.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(log);
        file.commit();
    }
    return sum;
}

void WriteGaijiFile(ScriptOut& out) {
    // Records follow the ascending order of Codes().
    for (int code : Codes()) Vizmo_Define::WriteText(GaijiRecord(code), out);
}

} // namespace GAIJI
