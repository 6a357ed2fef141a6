/*
 * Splits raw script bytes into numbered, decoded lines and sorts them into a head, a settings
 * frame, numbered page frames and a tail; SimCmd then breaks a single line into a word, fields and
 * an optional text operand. Parse makes two passes: the first cuts and decodes lines, the second
 * tracks which frame is open and routes each line there. Errors are collected as text and never
 * stop the parse, so callers get both the readable parts and the list of problems.
 */
#include "sim/SimScript.h"

#include "core/Cp932.h"

namespace {

// Accepts one to three decimal digits only, so the value is 0 to 999 and the caller must still
// check the 1 to 255 range; a sign, space or empty text fails and leaves *slot untouched.
bool isPageNumber(QStringView s, int* slot) {
    if (s.isEmpty() || s.size() > 3) return false;
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    *slot = v;
    return true;
}

} // namespace

SimScript SimScript::Parse(const QByteArray& bytes) {
    SimScript s;
    std::vector<SimLine> lines;
    int no = 0;
    qsizetype start = 0;
    // Every line, empty ones included, gets a number, so error line numbers match the script; a
    // final line without a newline is still read, while a trailing newline adds no empty line.
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool last = end < 0;
        if (last) end = bytes.size();
        QByteArray raw = bytes.mid(start, end - start);
        if (raw.endsWith('\r')) raw.chop(1);
        ++no;
        SimLine l;
        l.no = no;
        // A line that fails to decode is still kept with whatever text the decoder left, so frame
        // tracking continues.
        if (!Cp932::Decode(raw, l.text))
            s.errors << QStringLiteral("line %1: bytes that are not Shift-JIS text").arg(no);
        lines.push_back(std::move(l));
        start = end + 1;
    }

    enum class Where { Head, Settings, Page, Tail } where = Where::Head;
    SimPageScript* page = nullptr;
    int openLine = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SimLine& l = lines[i];
        const QString& t = l.text;
        // Inside a frame only a line that is exactly "}" closes it; everything else, empty lines
        // and lines that look like frame openings included, becomes part of the frame, so frames
        // do not nest.
        if (where == Where::Settings || where == Where::Page) {
            if (t == u"}") {
                where = Where::Tail;
                page = nullptr;
                continue;
            }
            if (where == Where::Settings)
                s.settings.push_back(std::move(l));
            else
                page->body.push_back(std::move(l));
            continue;
        }
        // Blank lines outside frames are dropped.
        if (t.isEmpty()) continue;
        int slot = 0;
        bool opens = false;
        QString background;
        // The settings frame is matched on its exact text before the general page form, since "P0"
        // would otherwise be read as page 0.
        if (t == u"P0,{") {
            where = Where::Settings;
            openLine = l.no;
            continue;
        }
        if (t.startsWith(u'P') && t.endsWith(u'{')) {
            // "P3,e0{": a KSV850 or KSV740 page frame.
            const qsizetype comma = t.indexOf(u',');
            // The number must sit between "P" and a comma with at least one digit; a line like
            // "P{" or "Px,e0{" does not open a frame and is kept in the head or tail.
            if (comma > 1 && isPageNumber(QStringView(t).mid(1, comma - 1), &slot)) {
                // The colour is whatever lies between the comma and the final brace: for "P3,e0{"
                // the comma is at 2, so mid(3, 2) gives "e0".
                background = t.mid(comma + 1, t.size() - comma - 2);
                opens = true;
            }
        } else if (t.startsWith(u'P') && isPageNumber(QStringView(t).mid(1), &slot) && i + 1 < lines.size() &&
                   lines[i + 1].text == u"{") {
            // "P3" then "{": a KSV730 page frame.
            ++i;
            // In this form the "{" line was consumed by ++i above and the background stays empty.
            opens = true;
        }
        if (opens) {
            // A page outside 1 to 255 is still read as a frame, into slot 0, so its body does not
            // spill into the head or tail; slot 0 is erased at the end.
            if (slot < 1 || slot > 255) {
                s.errors << QStringLiteral("line %1: page number %2 is outside 1 to 255").arg(l.no).arg(slot);
                slot = 0;
            }
            // A repeated page number is reported and the earlier page is wiped by the reset below.
            if (s.pages.count(slot) && slot != 0)
                s.errors << QStringLiteral("line %1: page %2 is sent twice; the later one counts").arg(l.no).arg(slot);
            SimPageScript& p = s.pages[slot];
            p = SimPageScript{};
            p.slot = slot;
            p.background = background;
            p.line = l.no;
            page = &p;
            openLine = l.no;
            where = Where::Page;
            continue;
        }
        if (where == Where::Head)
            s.head.push_back(std::move(l));
        else
            s.tail.push_back(std::move(l));
    }
    // openLine holds the line of the last frame opened, which is the one still open here.
    if (where == Where::Settings || where == Where::Page)
        s.errors << QStringLiteral("line %1: the frame opened here is never closed with \"}\"").arg(openLine);
    // Removes the slot that collected out-of-range pages; it is absent when none occurred.
    s.pages.erase(0);
    return s;
}

// For example "DB,1,2,'a,b" gives word "DB", fields "1" and "2", and operand "a,b"; an apostrophe
// only counts at the start of a field.
SimCmd SimCmd::Split(const SimLine& line) {
    SimCmd c;
    c.line = line.no;
    c.text = line.text;
    const QString& t = line.text;
    qsizetype comma = t.indexOf(u',');
    // With no comma the whole line is the word and there are no fields.
    if (comma < 0) {
        c.word = t;
        return c;
    }
    c.word = t.left(comma);
    qsizetype pos = comma + 1;
    for (;;) {
        // A trailing comma yields one empty field, and "X,'" gives an empty operand with
        // hasOperand set.
        if (pos < t.size() && t[pos] == u'\'') {
            c.operand = t.mid(pos + 1);
            c.hasOperand = true;
            break;
        }
        const qsizetype next = t.indexOf(u',', pos);
        if (next < 0) {
            c.fields << t.mid(pos);
            break;
        }
        c.fields << t.mid(pos, next - pos);
        pos = next + 1;
    }
    return c;
}

// *ok is cleared first, so every early return reports failure with a result of 0.
int SimCmd::Int(int i, bool* ok) const {
    *ok = false;
    if (i < 0 || i >= fields.size()) return 0;
    const QString& f = fields[i];
    qsizetype p = 0;
    bool neg = false;
    // A sign with no digits after it fails.
    if (p < f.size() && (f[p] == u'-' || f[p] == u'+')) neg = f[p++] == u'-';
    if (p >= f.size()) return 0;
    qint64 v = 0;
    for (; p < f.size(); ++p) {
        if (f[p] < u'0' || f[p] > u'9') return 0;
        v = v * 10 + (f[p].unicode() - u'0');
        // The magnitude is capped at 2147483647 for both signs, so results run from -2147483647 to
        // 2147483647 and a longer number fails instead of overflowing.
        if (v > 2147483647LL) return 0;
    }
    *ok = true;
    return static_cast<int>(neg ? -v : v);
}
