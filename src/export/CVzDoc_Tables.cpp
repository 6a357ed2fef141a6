// The memory tables (CSV) and the HTML document that describe a project for people.
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "core/EvzError.h"
#include "shapes/CVzGroup.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace {

// CR LF ends every CSV row and every HTML line written here.
const QLatin1String kEol("\r\n");
// This is the location label passed with a page's memory-action rows in both CSV tables.
const QString kPageMemLocate = QStringLiteral("ページ読込み,PAGE:");

// Markup the contributors write themselves; everything else in their text is a name or
// a label and is escaped so that a "<" or "&" in it cannot break the page.
const std::array<QString, 12> kMarkup = {
    QStringLiteral("<blockquote>"),
    QStringLiteral("</blockquote>"),
    QStringLiteral("<table border='1' width='500' bordercolor='#000000' cellspacing='0' "
                   "style='border-style: solid; border-width: 1'>"),
    QStringLiteral("</table>"),
    QStringLiteral("<tr>"),
    QStringLiteral("</tr>"),
    QStringLiteral("<td width='25%'>"),
    QStringLiteral("<td width='75%'>"),
    QStringLiteral("</td>"),
    QStringLiteral("<BR>"),
    QStringLiteral("<P>"),
    QStringLiteral("<p>"),
};

// Only these five characters change. Everything else passes through unchanged, non-ASCII text
// included.
QString escapeChar(QChar c) {
    switch (c.unicode()) {
    case '<': return QStringLiteral("&lt;");
    case '>': return QStringLiteral("&gt;");
    case '&': return QStringLiteral("&amp;");
    case '"': return QStringLiteral("&quot;");
    case '\'': return QStringLiteral("&#39;");
    default: return QString(c);
    }
}

// Plain text for the document: every character HTML would read as markup is escaped.
QString escapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) out += escapeChar(c);
    return out;
}

// A contributor's HTML: its own tags stay, the text between them is escaped.
QString escapeBetweenTags(const QString& html) {
    QString out;
    out.reserve(html.size() + 16);
    // At each "<", the listed tags are tried in order. The first one whose whole text matches,
    // compared case-sensitively and including its attributes, is copied as it is. Otherwise the
    // "<" is escaped. For example, "<p>a&b" becomes "<p>a&amp;b", while "<TD>" becomes
    // "&lt;TD&gt;".
    qsizetype i = 0;
    while (i < html.size()) {
        bool tag = false;
        if (html[i] == QLatin1Char('<')) {
            for (const QString& m : kMarkup) {
                if (QStringView(html).mid(i).startsWith(m)) {
                    out += m;
                    i += m.size();
                    tag = true;
                    break;
                }
            }
        }
        if (tag) continue;
        out += escapeChar(html[i]);
        ++i;
    }
    return out;
}

// The entries of objects of the given type, back to front; a group gives those of its
// members (and of groups inside it) that are of the type.
void collectSpecs(const CVzObject& obj, const QString& type, int page, QString& into) {
    // A group never contributes an entry of its own, even when its type matches. Its members are
    // visited recursively, in GetCol order.
    if (const auto* group = dynamic_cast<const CVzGroup*>(&obj)) {
        for (const auto& m : group->GetCol()) collectSpecs(*m, type, page, into);
        return;
    }
    if (obj.VzType() == type) into += obj.CreateSpec(page);
}

// Writes bytes to path through a temporary file that replaces the target only when
// everything was written.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EvzError(0, QStringLiteral("%1: ファイルが作成できません (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
    // A short write counts as a failure. The temporary file is dropped, so the target keeps its
    // old contents.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw EvzError(0, QStringLiteral("%1: 書き出しに失敗しました (%2)").arg(QDir::toNativeSeparators(path), why));
    }
    if (!file.commit())
        throw EvzError(0, QStringLiteral("%1: 書き出しに失敗しました (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
}

void writeBitmap(const QString& path, const QImage& image) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EvzError(0, QStringLiteral("%1: ファイルが作成できません (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
    // The image is encoded as BMP straight into the save file. A failed encode gives no device
    // error text, so the message has no reason in it.
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        throw EvzError(0, QStringLiteral("%1: 書き出しに失敗しました").arg(QDir::toNativeSeparators(path)));
    }
    if (!file.commit())
        throw EvzError(0, QStringLiteral("%1: 書き出しに失敗しました (%2)").arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace

QString CVzDoc::CreateReadTableCSV(int page) const {
    const CVzPageCollection* p = GetPage(page);
    // A missing page yields no rows, so the whole-project tables simply skip it.
    if (!p) return QString();
    // Each page's rows come in this order: memory actions, then I/O actions, then objects in
    // PageDATA order.
    QString rows = p->MemActions.CreateReadTableCSV(kPageMemLocate, page) + p->IoActions.CreateReadTableCSV(page);
    for (const auto& obj : p->PageDATA) rows += obj->CreateReadTableCSV(page);
    return rows;
}

QString CVzDoc::CreateWriteTableCSV(int page) const {
    const CVzPageCollection* p = GetPage(page);
    if (!p) return QString();
    QString rows = p->MemActions.CreateWriteTableCSV(kPageMemLocate, page) + p->IoActions.CreateWriteTableCSV(page);
    for (const auto& obj : p->PageDATA) rows += obj->CreateWriteTableCSV(page);
    return rows;
}

QString CVzDoc::CreateReadTableCSV() const {
    // The header row is always written, even when no page adds a row.
    QString s = QStringLiteral("MemNo,Page,Name,Type") + kEol;
    for (int n = 1; n <= MaxPage; ++n) s += CreateReadTableCSV(n);
    return s;
}

QString CVzDoc::CreateWriteTableCSV() const {
    QString s = QStringLiteral("MemNo,Page,Name,Type,OpCode") + kEol;
    for (int n = 1; n <= MaxPage; ++n) s += CreateWriteTableCSV(n);
    return s;
}

QString CVzDoc::CreateSpec(int page) const {
    const CVzPageCollection* p = GetPage(page);
    if (!p) return QString();
    QString s;
    const QString memSpec = p->MemActions.CreateSpec();
    // Each action section appears only when its spec text is non-empty.
    if (!memSpec.isEmpty())
        s += QStringLiteral("ページ表示時のアクション<P><blockquote>") + kEol + escapeBetweenTags(memSpec) +
             QStringLiteral("</blockquote>") + kEol;
    const QString ioSpec = p->IoActions.CreateSpec();
    if (!ioSpec.isEmpty())
        s += QStringLiteral("IO変化時のアクション<P><blockquote>") + kEol + escapeBetweenTags(ioSpec) +
             QStringLiteral("</blockquote>") + kEol;
    static const std::array<std::pair<const char16_t*, const char16_t*>, 5> lists = {{
        {u"ボタン一覧", u"SW"},
        {u"ランプ", u"LAMP"},
        {u"テキストボックス", u"TEXTBOX"},
        {u"カウンター", u"COUNTERBOX"},
        {u"メーター", u"METER"},
    }};
    for (const auto& [title, type] : lists) {
        QString entries;
        // The type strings are compared exactly with each object's VzType.
        for (const auto& obj : p->PageDATA) collectSpecs(*obj, QString::fromUtf16(type), page, entries);
        if (!entries.isEmpty())
            s += QString::fromUtf16(title) + kEol + QStringLiteral("<P>") + kEol + escapeBetweenTags(entries);
        // A "<P>" line follows every list, even an empty one. A page with no listed objects
        // therefore still gets five "<P>" lines.
        s += QStringLiteral("<P>") + kEol;
    }
    return s;
}

QString CVzDoc::TableBaseName(const QString& projectPath) {
    const QString name = QFileInfo(projectPath).fileName();
    // The last four characters of the file name are dropped, so "abc.xyz" gives "abc". A name
    // shorter than four characters gives an empty string.
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

QStringList CVzDoc::WriteCsvFiles(const QString& folder, const QString& projectName) const {
    const QDir dir(folder);
    const std::array<std::pair<QChar, QString>, 5> files = {{
        {QLatin1Char('R'), CreateReadTableCSV()},
        {QLatin1Char('W'), CreateWriteTableCSV()},
        {QLatin1Char('C'), vzCounterMEM.CreateMemCsv()},
        {QLatin1Char('T'), vzTextMEM.CreateMemCsv()},
        {QLatin1Char('G'), vzGrafMEM.CreateMemCsv()},
    }};
    QStringList written;
    for (const auto& [letter, text] : files) {
        // The file names are the project name, a letter and ".csv": "demoR.csv", "demoW.csv" and
        // so on for the letters R, W, C, T and G.
        const QString path = dir.filePath(projectName + letter + QStringLiteral(".csv"));
        // Each file gets one final CR LF and is encoded to CP932. Files are committed one at a
        // time, so a failure on a later file throws and leaves the earlier files written.
        writeBytes(path, Cp932::Encode(text + kEol));
        written << path;
    }
    return written;
}

void CVzDoc::WriteDocument(const QString& htmlPath) {
    // The page bitmaps are written into the folder that holds the HTML file.
    const QDir folder = QFileInfo(htmlPath).absoluteDir();
    QString html = QStringLiteral("<HTML>") + kEol +
                   QStringLiteral("<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\"></HEAD>") +
                   kEol;
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* p = GetPage(n);
        if (!p) continue;
        // The page as the clipboard picture shows it: at scale 1 inside a one-dot black frame.
        const QImage img = PageImage(n);
        // The frame is two pixels larger in each direction: a 320×240 page gives a 322×242 image.
        // The black fill is left as a one-pixel border.
        QImage framed(img.width() + 2, img.height() + 2, QImage::Format_RGB32);
        framed.fill(Qt::black);
        {
            QPainter painter(&framed);
            painter.drawImage(1, 1, img);
        }
        const QString num = QString::number(n);
        // Page 3, for example, writes Page3.bmp, and the anchor and image in the HTML refer to
        // that name.
        writeBitmap(folder.filePath(QStringLiteral("Page") + num + QStringLiteral(".bmp")), framed);
        html += QStringLiteral("<a name='ページ") + num + QStringLiteral("'>ページ") + num + QLatin1Char(':') +
                escapeText(p->title) + QStringLiteral("<P>") + kEol;
        html += QStringLiteral("<blockquote>") + kEol;
        html += QStringLiteral("<img src='Page") + num + QStringLiteral(".bmp'> <P> ") + kEol;
        html += CreateSpec(n);
        html += QStringLiteral("</blockquote>") + kEol;
    }
    html += QStringLiteral("</HTML>") + kEol;
    // The HTML file is written last, in CP932 to match its Shift_JIS meta line. If a bitmap fails,
    // the exception is thrown before this line runs.
    writeBytes(htmlPath, Cp932::Encode(html));
}
