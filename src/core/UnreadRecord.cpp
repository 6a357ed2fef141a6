#include "core/UnreadRecord.h"

#include "core/CVzObject.h"
#include "core/EvzReader.h"
#include "core/Vizmo_Define.h"

namespace UnreadRecord {
namespace {

// Labels hold records of their own; a damaged file must not run the stack out.
constexpr int MaxDepth = 64;

void note(QStringList& kinds, const QString& keyword) {
    if (!kinds.contains(keyword)) kinds.append(keyword);
}

// The next line when it is the given marker; otherwise the reader stays where it was.
bool nextIs(EvzReader& r, QLatin1String marker) {
    if (r.atEnd()) return false;
    const EvzReader::Mark m = r.mark();
    if (r.readLine() == marker) return true;
    r.reset(m);
    return false;
}

// Lines up to and including endMarker.
void skipTo(EvzReader& r, const char* section, QLatin1String endMarker) {
    while (r.readLineIn(section) != endMarker) {
    }
}

// True when the line begins like a record's data line (its first field is a number);
// keyword lines never do.
bool startsLikeNumber(const QString& line) {
    for (QChar c : line) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) continue;
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    return false;
}

void skip(const QString& keyword, EvzReader& r, CVzDoc* doc, QStringList& kinds, int depth);

// A line inside a label, read as the file's own reader reads it: a kind this build reads
// is read and dropped, another object kind is skipped whole (it belongs to the record
// already noted), anything else is passed over.
void member(const QString& line, EvzReader& r, CVzDoc* doc, QStringList& kinds, int depth) {
    if (auto obj = Vizmo_Define::CreateObjectByType(line)) {
        obj->setParent(doc);
        obj->Loadevz(r);
        return;
    }
    if (!Vizmo_Define::IsObjectKeyword(line)) return;
    skip(line, r, doc, kinds, depth + 1);
}

// A label: the records of its lines, then "LABEL->".
void label(EvzReader& r, CVzDoc* doc, QStringList& kinds, int depth) {
    while (true) {
        const QString line = r.readLineIn("<-LABEL");
        if (line == QLatin1String("LABEL->")) return;
        member(line, r, doc, kinds, depth);
    }
}

// A memory action list whose "<MEM_ACTION>" line was read: one line per action, then
// "<END MEM ACTION>".
void memActions(EvzReader& r) { skipTo(r, "<MEM_ACTION>", QLatin1String("<END MEM ACTION>")); }

void skip(const QString& keyword, EvzReader& r, CVzDoc* doc, QStringList& kinds, int depth) {
    if (depth > MaxDepth) r.fail(QStringLiteral("records nested too deeply"));
    const QByteArray section = keyword.toLatin1();
    const char* name = section.constData();

    if (keyword == QLatin1String("SW730")) return;  // its keyword line is the whole record
    if (keyword == QLatin1String("BAR_METER")) {
        // The older file form wrote the keyword line alone.
        if (r.atEnd()) return;
        const EvzReader::Mark m = r.mark();
        if (!startsLikeNumber(r.readLine())) r.reset(m);
        return;
    }

    r.readLineIn(name);  // the settings line of every other kind

    if (keyword == QLatin1String("COUNTERBOX")) {
        // In a parts file a counter with a bitmap font carries the font's record.
        if (nextIs(r, QLatin1String("FONTWIDTH"))) skipTo(r, "FONTWIDTH", QLatin1String("FONT_END"));
    } else if (keyword == QLatin1String("LAMP") || keyword == QLatin1String("SW")) {
        // Optional blocks, each recognised by its marker line.
        if (nextIs(r, QLatin1String("<-LABEL"))) label(r, doc, kinds, depth);
        if (nextIs(r, QLatin1String("<-LABEL2"))) label(r, doc, kinds, depth);
        if (keyword == QLatin1String("SW")) {
            if (nextIs(r, QLatin1String("<-SCRIPT"))) {
                r.readLineIn("<-SCRIPT");  // event code
                skipTo(r, "<-SCRIPT", QLatin1String("SCRIPT->"));
            }
            if (nextIs(r, QLatin1String("<MEM_ACTION>"))) memActions(r);
            if (nextIs(r, QLatin1String("<PRESS_MA>"))) {
                r.readLineIn("<PRESS_MA>");  // the list's "<MEM_ACTION>"
                memActions(r);
                r.readLineIn("<PRESS_MA>");  // "<RELEASE_MA>"
                r.readLineIn("<PRESS_MA>");  // the list's "<MEM_ACTION>"
                memActions(r);
            }
        }
    }
}

} // namespace

void Skip(const QString& keyword, EvzReader& r, CVzDoc* doc, QStringList& kinds) {
    note(kinds, keyword);
    skip(keyword, r, doc, kinds, 0);
}

} // namespace UnreadRecord
