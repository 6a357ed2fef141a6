/*
 * Turns a project into readable lines by running the project's own save routines into an in-memory
 * buffer and decoding the result, so the text follows whatever the file format records. Saved is
 * the single bridge: Record and each section of Dump hand it a lambda that writes one part. Dump
 * walks the document in a fixed order: settings, memories that differ from their defaults,
 * buffers, pictures, then each page with its objects and actions. The section helper adds a
 * heading only when there are lines under it, and Label, Box and Color give the short forms used
 * on each object's header line.
 */
#include "export/ProjectText.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "media/CVzPicture.h"

#include <QBuffer>
#include <QCryptographicHash>

namespace ProjectText {

using Vizmo_Define::FormatNumber;

// The writer and buffer live in an inner scope and the writer is flushed there, so every byte
// written is in bytes before it is decoded as Cp932; records end their lines with CR LF.
QStringList Saved(const std::function<void(EvzWriter&)>& write) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EvzWriter w(&buffer);
        write(w);
        w.flush();
    }
    QString text;
    Cp932::Decode(bytes, text);
    // The newer records separate fields with 0x15, which no terminal shows: "|" reads.
    text.replace(QChar(0x15), QLatin1Char('|'));
    // Splitting leaves one empty string after a final line end, e.g. "A\r\nB\r\n" gives A, B and
    // "", so the last is dropped; an empty write gives [""] and so an empty list, which is what
    // section tests for.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList Record(const CVzObject& object) {
    // The first line returned is the keyword line, which Dump skips when it lists the record under
    // an object's header.
    return Saved([&](EvzWriter& w) { object.SaveEvz(w); });
}

QString Name(const CVzObject& object) {
    const QString caption = object.Caption();
    // A caption that only repeats the object's type, its file keyword or the literal IMAGE is not
    // a name, so empty is returned and Label falls back to the position.
    if (caption == object.VzType() || caption == object.FileKeyword() || caption == QLatin1String("IMAGE")) return {};
    return caption;
}

QString Box(const QRectF& box) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(FormatNumber(box.left()), FormatNumber(box.top()), FormatNumber(box.width()), FormatNumber(box.height()));
}

QRectF BoxOf(const CVzObject& object) { return {object.left(), object.top(), object.width(), object.height()}; }

QString Label(const CVzObject& object) {
    const QString name = Name(object);
    if (!name.isEmpty()) return object.VzType() + QLatin1Char(' ') + name;
    return QStringLiteral("%1 (%2,%3)").arg(object.VzType(), FormatNumber(object.left()), FormatNumber(object.top()));
}

QString Color(qint32 rgb) {
    // Any negative value counts as no colour. Otherwise the low byte is red, the next green and
    // the third blue, so 0x336699 gives "#996633"; bits above the third byte are ignored.
    if (rgb < 0) return QStringLiteral("transparent");
    return QStringLiteral("#%1%2%3")
        .arg(rgb & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((rgb >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

namespace {

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// A picture's fingerprint: its size and a hash of its source dots, so that a replaced
// picture shows in the outline without its data.
QString pictureLine(int index, const CVzPicture& p) {
    // The source pixels are hashed as raw 32-bit words in memory order, and only the first 12 hex
    // digits of the SHA-1 are printed.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const auto& dots = p.sourcePixels();
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(dots.data()), qsizetype(dots.size() * sizeof(quint32))));
    return QStringLiteral("picture %1: %2x%3 mode %4 sha1 %5")
        .arg(index)
        .arg(p.width())
        .arg(p.height())
        .arg(p.Colormode())
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

void section(QStringList& out, const QString& head, const QStringList& lines, const QString& indent) {
    // Headings with nothing under them are omitted; each body line sits two spaces deeper than the
    // heading.
    if (lines.isEmpty()) return;
    out << indent + head;
    for (const QString& l : lines) out << indent + QStringLiteral("  ") + l;
}

} // namespace

// The maintenance, common I/O and buffer sections are the saved records themselves, not
// reformatted fields.
QStringList Dump(const CVzDoc& doc) {
    QStringList out;
    out << QStringLiteral("project");
    out << QStringLiteral("  model %1").arg(doc.KSVTYPE);
    out << QStringLiteral("  page size %1x%2").arg(doc.DocWidth()).arg(doc.DocHeight());
    out << QStringLiteral("  speed %1").arg(doc.ComSpeed);
    out << QStringLiteral("  start page %1").arg(doc.StartPage);
    out << QStringLiteral("  auto-repeat %1,%2,%3").arg(doc.AR_START).arg(doc.AR_CYCLE).arg(doc.AR_CHANGE);
    section(out, QStringLiteral("maintenance"), Saved([&](EvzWriter& w) { doc.Maintenance.SaveEvz(w); }),
            QStringLiteral("  "));
    section(out, QStringLiteral("common I/O"), Saved([&](EvzWriter& w) { doc.CommonIoActions.SaveEvz(w, doc.SaveVer); }),
            QStringLiteral("  "));

    out << QStringLiteral("memories");
    // Max() is inclusive. Null slots and memories reporting default values give no line, and
    // indices are padded to three digits, so counter 7 prints as MS007.
    for (int i = 0; i <= doc.vzCounterMEM.Max(); ++i) {
        const CVzCounterMemory* m = doc.vzCounterMEM.GetItem(i);
        if (!m || !m->isnotDefault()) continue;
        out << QStringLiteral("  MS%1 %2 limits %3..%4 initial %5 port %6 loop %7 block %8/%9 index %10")
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .arg(quoted(m->Name()))
                   .arg(m->LowerLimit())
                   .arg(m->UpperLimit())
                   .arg(m->Value())
                   .arg(quoted(m->SendToPort()))
                   .arg(m->isloop())
                   .arg(m->BlockStart())
                   .arg(m->BlockSize())
                   .arg(m->IndexCounter());
    }
    for (int i = 0; i <= doc.vzTextMEM.Max(); ++i) {
        const CVzTextMemory* m = doc.vzTextMEM.GetItem(i);
        if (!m || !m->isnotDefault()) continue;
        out << QStringLiteral("  MT%1 %2 length %3 initial %4 port %5 block %6/%7 index %8")
                   .arg(i, 3, 10, QLatin1Char('0'))
                   .arg(quoted(m->Name()))
                   .arg(m->Length())
                   .arg(quoted(m->Value()))
                   .arg(quoted(m->SendToPort()))
                   .arg(m->BlockStart())
                   .arg(m->BlockSize())
                   .arg(m->IndexCounter());
    }
    // Graph memories appear only when they have a name, and only the name is shown.
    for (int i = 0; i <= doc.vzGrafMEM.Max(); ++i) {
        const CVzGrafMemory* m = doc.vzGrafMEM.GetItem(i);
        if (m && !m->Name().isEmpty()) out << QStringLiteral("  graph %1 %2").arg(i).arg(quoted(m->Name()));
    }
    section(out, QStringLiteral("buffers"), Saved([&](EvzWriter& w) { doc.vzBufferMEM.SaveEvz(w); }),
            QStringLiteral("  "));

    out << QStringLiteral("pictures");
    // Every picture number from 0 through CVzPictures::Max is tried; null slots are skipped, while
    // the pictures heading is written even when none exist.
    for (int i = 0; i <= CVzPictures::Max; ++i)
        if (const CVzPicture* p = doc.vzImageList.getPicture(i)) out << QStringLiteral("  ") + pictureLine(i, *p);

    // Pages run from 1 through GetMaxpage inclusive; a null page is skipped without a line, so
    // each printed page keeps its own number.
    for (int n = 1; n <= doc.GetMaxpage(); ++n) {
        const CVzPageCollection* page = doc.GetPage(n);
        if (!page) continue;
        out << QStringLiteral("page %1 %2 background %3%4%5")
                   .arg(n)
                   .arg(quoted(page->title))
                   .arg(Color(page->BackColor.RGBColor()))
                   .arg(page->IsExport ? QStringLiteral(" not exported") : QString())
                   .arg(page->IsUnUseCommonIo ? QStringLiteral(" without common I/O") : QString());
        // Objects are listed in the page's stored order, each with a header line and then its
        // record from the second line on (k starts at 1), indented four spaces.
        for (const auto& obj : page->PageDATA) {
            out << QStringLiteral("  %1 %2 fore %3 back %4")
                       .arg(Label(*obj), Box(BoxOf(*obj)), Color(obj->ForeColor()), Color(obj->BackColor()));
            const QStringList record = Record(*obj);
            for (qsizetype k = 1; k < record.size(); ++k) out << QStringLiteral("    ") + record[k];
        }
        const QString indent = QStringLiteral("  ");
        // The writer runs only for collections with entries, so empty action lists add neither
        // heading nor lines.
        if (page->MemActions.Count())
            section(out, QStringLiteral("memory actions"),
                    Saved([&](EvzWriter& w) { page->MemActions.SaveEvz(w, doc.SaveVer); }), indent);
        if (page->IoActions.Count())
            section(out, QStringLiteral("I/O actions"), Saved([&](EvzWriter& w) { page->IoActions.SaveEvz(w, doc.SaveVer); }),
                    indent);
        const QStringList handlers = Saved([&](EvzWriter& w) { page->Ifs.SaveEvz(w, doc.SaveVer); });
        // A handler record of two or fewer lines is left out of the outline.
        if (handlers.size() > 2) section(out, QStringLiteral("counter handlers"), handlers, indent);
        // The macro keeps CR LF line ends and is split the same way as records; a trailing empty
        // part is not removed here.
        if (!page->str_macro.isEmpty())
            section(out, QStringLiteral("macro"), page->str_macro.split(QStringLiteral("\r\n")), indent);
    }
    return out;
}

} // namespace ProjectText
