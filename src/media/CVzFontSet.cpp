/*
 * Holds a set of glyphs sharing one size, one per character 0 to 9, minus, plus and point as
 * Character and GlyphOf map them, and moves it between memory, record text, the terminal script
 * and the screen. Loadevz parses into a scratch set and assigns it only after every check passes;
 * LoadIbf and SaveIbf wrap the parse and SaveEvz with file checks, replace-on-commit saving and
 * user messages. SetImage imports one glyph, sizing the set from it when no size is set, and
 * ExportKsv850 sends the bits as hex without row padding.
 */
#include "media/CVzFontSet.h"

#include "core/CVzUi.h"
#include "core/EvzError.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace {

// A font file holds one set record of at most 13 x (6 x 48 + 1) bytes, each written
// in a few characters; anything much larger is not a font file.
constexpr qint64 MaxIbfBytes = 256 * 1024;

// Lowercase hex digits for ExportKsv850, indexed by a nibble 0 to 15.
const char kHex[] = "0123456789abcdef";

// A whole number in 0..max read from a record line, or an error at that line.
long readRanged(EvzReader& r, long min, long max, const char* what) {
    const double v = r.readNumber();
    // Half a unit of slack on each side admits values that round to a bound, e.g. 48.4 for a
    // maximum of 48; NaN fails both comparisons and so is rejected by the negated test.
    if (!(v >= min - 0.5 && v <= max + 0.5))
        r.fail(QStringLiteral("%1 out of range").arg(QLatin1String(what)));
    return Vizmo_Define::CLng(v);
}

} // namespace

CVzFontSet::CVzFontSet() {
    // Every glyph starts empty at 0 x 0, so PictureFull is false until each is imported.
    for (CVzBmpFont& g : m_glyphs) g.SetSize(0, 0);
}

bool CVzFontSet::SetSize(int w, int h) {
    // An out-of-range size leaves the set unchanged; a valid one empties every glyph, discarding
    // imported bits.
    if (w < 0 || h < 0 || w > CVzBmpFont::MaxSize || h > CVzBmpFont::MaxSize) return false;
    m_width = w;
    m_height = h;
    for (CVzBmpFont& g : m_glyphs) g.SetSize(w, h);
    return true;
}

bool CVzFontSet::SetPicture(int num, const QString& fname, QString* error) {
    if (num < 0 || num >= Glyphs) return false;
    const QImage image = CVzBmpFont::LoadSource(fname, error);
    if (image.isNull()) return false;
    if (!SetImage(num, image)) {
        if (error) *error = QStringLiteral("%1 の画像は空です").arg(QFileInfo(fname).fileName());
        return false;
    }
    return true;
}

bool CVzFontSet::SetImage(int num, const QImage& image) {
    if (num < 0 || num >= Glyphs) return false;
    const bool sized = m_width > 0 && m_height > 0;
    // The glyph is built apart so a failed import leaves the slot and size unchanged; e.g. a 20 x
    // 30 image into an unsized set makes the set 20 x 30 before the glyph is stored.
    CVzBmpFont glyph;
    if (!glyph.SetImage(image, sized ? m_width : 0, sized ? m_height : 0)) return false;
    // The first glyph of a set without a size gives the set its size.
    if (!sized) SetSize(glyph.width(), glyph.height());
    m_glyphs[static_cast<size_t>(num)] = glyph;
    return true;
}

void CVzFontSet::PaintPicture(int num, QPainter& hdc, int x, int y, qint32 colour, int size, int w, int h) const {
    if (num < 0 || num >= Glyphs) return;
    m_glyphs[static_cast<size_t>(num)].PaintPicture(hdc, x, y, colour, size, w, h);
}

void CVzFontSet::PaintAllPictures(QPainter& hdc, int x, int y, qint32 colour, int w, int h) const {
    // With a box, each glyph gets w / Glyphs of its width and the full height, and any remainder
    // of w stays unpainted; empty slots are drawn grey, filled ones on white and stretched.
    const bool given = w != 0 || h != 0;
    const int cw = given ? w / Glyphs : m_width;
    const int ch = given ? h : m_height;
    if (cw <= 0 || ch <= 0) return;
    for (int i = 0; i < Glyphs; ++i) {
        const int cx = x + i * cw;
        const CVzBmpFont& g = m_glyphs[static_cast<size_t>(i)];
        if (g.IsEmpty()) {
            hdc.fillRect(cx, y, cw, ch, QColor(192, 192, 192));
        } else {
            hdc.fillRect(cx, y, cw, ch, Qt::white);
            g.PaintPicture(hdc, cx, y, colour, 0, cw, ch);
        }
    }
}

bool CVzFontSet::PictureFull() const {
    for (const CVzBmpFont& g : m_glyphs)
        if (g.IsEmpty()) return false;
    return true;
}

QString CVzFontSet::Character(int num) {
    if (num < 0 || num >= Glyphs) return {};
    return QString(QLatin1Char("0123456789-+."[num]));
}

int CVzFontSet::GlyphOf(QChar c) {
    // Returns the array index, the reverse of Character, or -1 for any other character.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c == QLatin1Char('-')) return 10;
    if (c == QLatin1Char('+')) return 11;
    if (c == QLatin1Char('.')) return 12;
    return -1;
}

void CVzFontSet::SaveEvz(EvzWriter& w) const {
    w.line(QStringLiteral("FONTWIDTH"));
    w.number(m_width);
    w.line(QStringLiteral("FONTHEIGHT"));
    w.number(m_height);
    for (const CVzBmpFont& g : m_glyphs) {
        w.line(QStringLiteral("FONTSIZE"));
        if (g.IsEmpty()) {
            // A glyph not registered yet (a font file saved half done): no bytes.
            w.number(-1);
            w.line(QString());
            continue;
        }
        // The stored array has one byte more than the bits, as the format always had.
        const QByteArray& bits = g.bits();
        // The count is bits.size() but the loop writes one value more, a trailing 0, each as " n
        // ,"; bytes 1 and 255 give " 1 , 255 , 0 ,".
        w.number(bits.size());
        QString bytes;
        bytes.reserve((bits.size() + 1) * 5);
        for (qsizetype i = 0; i <= bits.size(); ++i) {
            const int b = i < bits.size() ? static_cast<unsigned char>(bits[i]) : 0;
            bytes += QLatin1Char(' ');
            bytes += QString::number(b);
            bytes += QLatin1String(" ,");
        }
        w.line(bytes);
    }
    w.line(QStringLiteral("FONT_END"));
}

void CVzFontSet::Loadevz(EvzReader& r) {
    CVzFontSet read;  // the set takes the record only when it is whole
    int next = 0;     // the glyph the next "FONTSIZE" fills
    while (true) {
        const QString line = r.readLineIn("FONT_END");
        if (line == QLatin1String("FONT_END")) break;
        if (line == QLatin1String("FONTWIDTH")) {
            read.m_width = static_cast<int>(readRanged(r, 0, CVzBmpFont::MaxSize, "font width"));
        } else if (line == QLatin1String("FONTHEIGHT")) {
            read.m_height = static_cast<int>(readRanged(r, 0, CVzBmpFont::MaxSize, "font height"));
        } else if (line == QLatin1String("FONTSIZE")) {
            // Glyphs fill in order; a FONTSIZE past the array, or before both width and height are
            // positive, is an error.
            if (next >= Glyphs) r.fail(QStringLiteral("more than %1 glyphs").arg(Glyphs));
            if (read.m_width <= 0 || read.m_height <= 0) r.fail(QStringLiteral("glyph before the font size"));
            // The expected count uses the padded stride, e.g. 12 x 16 gives 4 x 16 = 64 bytes.
            const long size = long(CVzBmpFont::RowStride(read.m_width)) * read.m_height;
            const long index = readRanged(r, -1, size, "glyph size");
            const QString bytesLine = r.readLineIn("FONT_END");
            CVzBmpFont& g = read.m_glyphs[static_cast<size_t>(next++)];
            g.SetSize(read.m_width, read.m_height);
            // An unregistered glyph still takes its bytes line and its slot, staying empty at the
            // current size.
            if (index < 0) continue;  // a glyph that was not registered
            if (index != size) r.fail(QStringLiteral("glyph size does not match the font size"));
            const QStringList fields = SplitTerminatedFields(bytesLine);
            // The line must hold one field more than the count, matching the extra zero SaveEvz
            // writes; only the first size fields are used.
            if (fields.size() != index + 1) r.fail(QStringLiteral("glyph has %1 bytes, not %2").arg(fields.size()).arg(index + 1));
            QByteArray bits(size, '\0');
            for (qsizetype i = 0; i < size; ++i) {
                const double v = Vizmo_Define::Val(fields[i]);
                // Each value must be a whole number from 0 to 255; the integer comparison rejects
                // fractions.
                if (!(v >= 0 && v <= 255) || v != static_cast<int>(v)) r.fail(QStringLiteral("glyph byte out of range"));
                bits[i] = static_cast<char>(static_cast<int>(v));
            }
            g.SetArray(bits);
        }
        // Other lines are passed over.
    }
    // A size line after the glyphs would leave glyphs of another size behind.
    for (const CVzBmpFont& g : read.m_glyphs)
        if (!g.IsEmpty() && (g.width() != read.m_width || g.height() != read.m_height))
            r.fail(QStringLiteral("glyph size does not match the font size"));
    // Empty glyphs take the final size, so every glyph of the loaded set shares one size.
    for (CVzBmpFont& g : read.m_glyphs)
        if (g.IsEmpty()) g.SetSize(read.m_width, read.m_height);
    *this = read;
}

void CVzFontSet::ExportKsv850(ScriptOut& out) const {
    // Only the meaningful bytes of each row are sent, e.g. width 12 gives 2 bytes per row instead
    // of the stored 4; the header line gives width, height and the byte total over all glyphs.
    const int rowBytes = (m_width + 7) / 8;
    const int stride = CVzBmpFont::RowStride(m_width);
    ScriptLineBuilder().num(m_width).field(m_height).field(qint64(rowBytes) * m_height * Glyphs).line(out);
    char buf[16 * 3];
    int used = 0;  // bytes on the current line; runs on from glyph to glyph
    // Each byte takes three characters, two hex digits and a comma; the last comma is overwritten
    // by the terminator, so a full line of 16 bytes is 47 characters with no trailing comma.
    auto flush = [&] {
        buf[used * 3 - 1] = '\0';
        ScriptLineBuilder(buf).line(out);
        used = 0;
    };
    for (const CVzBmpFont& g : m_glyphs) {
        const QByteArray& bits = g.bits();
        for (int y = 0; y < m_height; ++y) {
            for (int i = 0; i < rowBytes; ++i) {
                const qsizetype at = qsizetype(y) * stride + i;
                // Positions past a glyph's stored array are sent as 0.
                const auto b = at < bits.size() ? static_cast<unsigned char>(bits[at]) : 0;
                buf[used * 3] = kHex[b >> 4];
                buf[used * 3 + 1] = kHex[b & 15];
                buf[used * 3 + 2] = ',';
                if (++used == 16) flush();
            }
        }
    }
    // Bytes left after the last glyph form a shorter final line.
    if (used > 0) flush();
}

bool CVzFontSet::SaveIbf(const QString& path, CVzUi& ui) const {
    // Glyphs are read in the set's size: a set without one could not be read back.
    if (m_width <= 0 || m_height <= 0) {
        ui.Message(QStringLiteral("ﾌｫﾝﾄﾌｧｲﾙを保存できません\n") +
                   EvzError(0, QStringLiteral("フォントサイズが決まっていません")).describe(QFileInfo(path).fileName()));
        return false;
    }
    // The target file is replaced only on commit; an EvzError thrown anywhere in the block cancels
    // the write and is shown to the user.
    QSaveFile file(path);
    try {
        if (!file.open(QIODevice::WriteOnly)) throw EvzError(0, file.errorString());
        EvzWriter w(&file);
        SaveEvz(w);
        w.flush();
        if (!file.commit()) throw EvzError(0, file.errorString());
    } catch (const EvzError& e) {
        file.cancelWriting();
        ui.Message(QStringLiteral("ﾌｫﾝﾄﾌｧｲﾙを保存できません\n") + e.describe(QFileInfo(path).fileName()));
        return false;
    }
    return true;
}

bool CVzFontSet::LoadIbf(const QString& path, CVzUi& ui) {
    const QString name = QFileInfo(path).fileName();
    auto refuse = [&](const QString& reason) {
        ui.Message(QStringLiteral("ﾌｫﾝﾄﾌｧｲﾙを読み込めません\n") + reason);
        return false;
    };
    // Looked at before opening: opening a FIFO waits for a writer, a device never ends.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) return refuse(QStringLiteral("%1: not a regular file").arg(name));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return refuse(QStringLiteral("%1: %2").arg(name, file.errorString()));
    // The size check bounds the read, and reading at most MaxIbfBytes + 1 bytes still caps a file
    // that grew after the check.
    if (file.size() > MaxIbfBytes) return refuse(QStringLiteral("%1: too large for a font file").arg(name));
    EvzReader r(file.read(MaxIbfBytes + 1));
    CVzFontSet read;
    try {
        read.Loadevz(r);
    } catch (const EvzError& e) {
        return refuse(e.describe(name));
    }
    // A record without a positive width and height parses but is refused, matching SaveIbf, which
    // will not write such a set.
    if (read.m_width <= 0 || read.m_height <= 0)
        return refuse(EvzError(0, QStringLiteral("フォントサイズが決まっていません")).describe(name));
    *this = read;
    return true;
}
