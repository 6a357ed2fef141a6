/*
 * Compares two loaded project documents, A and B, and collects what differs as a list of Change
 * records in a Result. Compare runs four passes in a fixed order: settings, then counter, text and
 * graphic memories by index, then pictures by slot, then each page and its objects. Settings,
 * action lists and macros are each serialised through EvzWriter into lines, and the first
 * differing line is reported. Each page's objects are written as records and paired between the
 * versions in several passes; a pair that differs becomes a field-level change, and an unpaired
 * object becomes "added" or "removed". Text and Json render the changes, and DrawMarks and
 * MarkedPage draw outlines from the object boxes the changes carry.
 */
#include "export/ProjectDiff.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/Cp932.h"
#include "core/EvzWriter.h"
#include "core/Vizmo_Define.h"
#include "export/ProjectText.h"
#include "media/CVzPicture.h"

#include <QBuffer>
#include <QHash>
#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace ProjectDiff {

using Vizmo_Define::FormatNumber;

namespace {

// Placed between a field's before and after values in Change::Text.
const QString Arrow = QStringLiteral(" \u2192 ");

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Supplies the "scope" value of Change::Json; the empty string after the switch is reached only
// for a value outside the enum.
const char* scopeName(Change::Scope s) {
    switch (s) {
    case Change::Settings: return "settings";
    case Change::Memory: return "memory";
    case Change::Picture: return "picture";
    case Change::Page: return "page";
    case Change::Object: return "object";
    }
    return "";
}

// Collects the fields that differ into one change; nothing when none do.
struct FieldList {
    QList<Field> fields;
    // Appends a field only when the two values differ, turning each side into text with the text
    // overload that matches T. For example, compare("start page", 1, 3) adds {"start page", "1",
    // "3"}. The qint64 and int casts at the call sites choose which overload is used.
    template <typename T>
    void compare(const char* name, const T& a, const T& b) {
        if (a != b) fields.append({QLatin1String(name), text(a), text(b)});
    }
    static QString text(const QString& s) { return quoted(s); }
    static QString text(qint64 v) { return QString::number(v); }
    static QString text(int v) { return QString::number(v); }
    static QString text(short v) { return QString::number(v); }
    // Booleans are shown as "yes" or "no" rather than as numbers.
    static QString text(bool v) { return v ? QStringLiteral("yes") : QStringLiteral("no"); }
};

// The first difference of two line lists, as one field: the line counts when they
// differ, otherwise the first line that differs.
void compareLines(FieldList& f, const char* name, const QStringList& a, const QStringList& b) {
    if (a == b) return;
    // A different line count is reported on its own, as for example "3 lines" against "5 lines",
    // even when the earlier lines also differ.
    if (a.size() != b.size()) {
        f.fields.append({QLatin1String(name), QStringLiteral("%1 lines").arg(a.size()), QStringLiteral("%1 lines").arg(b.size())});
        return;
    }
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            f.fields.append({QStringLiteral("%1 line %2").arg(QLatin1String(name)).arg(i + 1), quoted(a[i]), quoted(b[i])});
            return;
        }
}

// Gathers every settings difference into one "changed" Change, and adds nothing when all the
// settings are equal.
void settings(const CVzDoc& a, const CVzDoc& b, Result& r) {
    FieldList f;
    f.compare("model", a.KSVTYPE, b.KSVTYPE);
    f.compare("speed", qint64(a.ComSpeed), qint64(b.ComSpeed));
    f.compare("start page", a.StartPage, b.StartPage);
    // Width and height are reported together as a single "WxH" field rather than as two separate
    // fields.
    if (a.DocWidth() != b.DocWidth() || a.DocHeight() != b.DocHeight())
        f.fields.append({QStringLiteral("page size"), QStringLiteral("%1x%2").arg(a.DocWidth()).arg(a.DocHeight()),
                         QStringLiteral("%1x%2").arg(b.DocWidth()).arg(b.DocHeight())});
    f.compare("auto-repeat start", a.AR_START, b.AR_START);
    f.compare("auto-repeat cycle", a.AR_CYCLE, b.AR_CYCLE);
    f.compare("auto-repeat change", a.AR_CHANGE, b.AR_CHANGE);
    // Each block is written out through ProjectText::Saved and compared line by line, so only its
    // first differing line shows up.
    compareLines(f, "maintenance", ProjectText::Saved([&](EvzWriter& w) { a.Maintenance.SaveEvz(w); }),
                 ProjectText::Saved([&](EvzWriter& w) { b.Maintenance.SaveEvz(w); }));
    compareLines(f, "common I/O", ProjectText::Saved([&](EvzWriter& w) { a.CommonIoActions.SaveEvz(w, true); }),
                 ProjectText::Saved([&](EvzWriter& w) { b.CommonIoActions.SaveEvz(w, true); }));
    compareLines(f, "bitmap fonts", ProjectText::Saved([&](EvzWriter& w) { a.vzBmpFont.SaveEvz(w); }),
                 ProjectText::Saved([&](EvzWriter& w) { b.vzBmpFont.SaveEvz(w); }));
    compareLines(f, "buffers", ProjectText::Saved([&](EvzWriter& w) { a.vzBufferMEM.SaveEvz(w); }),
                 ProjectText::Saved([&](EvzWriter& w) { b.vzBufferMEM.SaveEvz(w); }));
    if (!f.fields.isEmpty()) {
        Change c;
        c.scope = Change::Settings;
        c.what = QStringLiteral("changed");
        c.fields = f.fields;
        r.changes.push_back(c);
    }
}

void memory(Result& r, const QString& name, FieldList& f) {
    if (f.fields.isEmpty()) return;
    Change c;
    c.scope = Change::Memory;
    c.what = QStringLiteral("changed");
    // The kind is the first two characters of the name, so "MS005" gives "MS".
    c.kind = name.left(2);
    c.name = name;
    c.fields = f.fields;
    r.changes.push_back(c);
}

void memories(const CVzDoc& a, const CVzDoc& b, Result& r) {
    // Walks the indices from 0 up to A's Max inclusive and looks up the same index in B. An index
    // that is empty in either version is skipped, so only memories present in both versions are
    // compared.
    for (int i = 0; i <= a.vzCounterMEM.Max(); ++i) {
        const CVzCounterMemory* x = a.vzCounterMEM.GetItem(i);
        const CVzCounterMemory* y = b.vzCounterMEM.GetItem(i);
        if (!x || !y) continue;
        FieldList f;
        f.compare("name", x->Name(), y->Name());
        f.compare("lower limit", qint64(x->LowerLimit()), qint64(y->LowerLimit()));
        f.compare("upper limit", qint64(x->UpperLimit()), qint64(y->UpperLimit()));
        f.compare("initial value", qint64(x->Value()), qint64(y->Value()));
        f.compare("port", x->SendToPort(), y->SendToPort());
        f.compare("counting", x->isloop(), y->isloop());
        f.compare("block start", x->BlockStart(), y->BlockStart());
        f.compare("block size", x->BlockSize(), y->BlockSize());
        f.compare("index counter", x->IndexCounter(), y->IndexCounter());
        // The index is zero-padded to three digits, so index 7 becomes "MS007".
        memory(r, QStringLiteral("MS%1").arg(i, 3, 10, QLatin1Char('0')), f);
    }
    for (int i = 0; i <= a.vzTextMEM.Max(); ++i) {
        const CVzTextMemory* x = a.vzTextMEM.GetItem(i);
        const CVzTextMemory* y = b.vzTextMEM.GetItem(i);
        if (!x || !y) continue;
        FieldList f;
        f.compare("name", x->Name(), y->Name());
        f.compare("length", x->Length(), y->Length());
        f.compare("initial value", x->Value(), y->Value());
        f.compare("port", x->SendToPort(), y->SendToPort());
        f.compare("block start", x->BlockStart(), y->BlockStart());
        f.compare("block size", x->BlockSize(), y->BlockSize());
        f.compare("index counter", x->IndexCounter(), y->IndexCounter());
        memory(r, QStringLiteral("MT%1").arg(i, 3, 10, QLatin1Char('0')), f);
    }
    for (int i = 0; i <= a.vzGrafMEM.Max(); ++i) {
        const CVzGrafMemory* x = a.vzGrafMEM.GetItem(i);
        const CVzGrafMemory* y = b.vzGrafMEM.GetItem(i);
        if (!x || !y) continue;
        FieldList f;
        f.compare("name", x->Name(), y->Name());
        // Graphic memories are padded to two digits, so index 7 becomes "MG07".
        memory(r, QStringLiteral("MG%1").arg(i, 2, 10, QLatin1Char('0')), f);
    }
}

QString pictureSize(const CVzPicture& p) { return QStringLiteral("%1x%2").arg(p.width()).arg(p.height()); }

// Compares picture slots 0 through CVzPictures::Max; a slot that is empty in both versions
// produces nothing.
void pictures(const CVzDoc& a, const CVzDoc& b, Result& r) {
    for (int i = 0; i <= CVzPictures::Max; ++i) {
        const CVzPicture* x = a.vzImageList.getPicture(i);
        const CVzPicture* y = b.vzImageList.getPicture(i);
        if (!x && !y) continue;
        Change c;
        c.scope = Change::Picture;
        c.name = QString::number(i);
        // An added picture has an empty before value, so Text prints only the new size, for
        // example "size 32x16".
        if (!x) {
            c.what = QStringLiteral("added");
            c.fields.append({QStringLiteral("size"), QString(), pictureSize(*y)});
        } else if (!y) {
            c.what = QStringLiteral("removed");
            c.fields.append({QStringLiteral("size"), pictureSize(*x), QString()});
        } else if (x->width() != y->width() || x->height() != y->height() || x->sourcePixels() != y->sourcePixels() ||
                   x->Colormode() != y->Colormode() || x->isDiza() != y->isDiza()) {
            // A picture counts as "replaced" when its pixels alone differ. Its field list can then
            // be empty, and Text prints just "picture 3 replaced".
            c.what = QStringLiteral("replaced");
            FieldList f;
            if (pictureSize(*x) != pictureSize(*y))
                f.fields.append({QStringLiteral("size"), pictureSize(*x), pictureSize(*y)});
            f.compare("colour mode", x->Colormode(), y->Colormode());
            f.compare("dithering", x->isDiza(), y->isDiza());
            c.fields = f.fields;
        } else {
            // An identical picture adds no change.
            continue;
        }
        r.changes.push_back(c);
    }
}

// The records of a page's objects as the file holds them (CP932, lines ended by CR LF),
// written through one writer: a page of hundreds of objects costs one buffer, not
// hundreds. They are decoded only for the objects that differ.
std::vector<QByteArray> records(const ObjectList& objects) {
    // All of the records share this one buffer; the recorded end offsets split it up afterwards.
    QByteArray bytes;
    std::vector<qsizetype> ends;
    ends.reserve(objects.size());
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EvzWriter w(&buffer);
        for (const auto& obj : objects) {
            obj->SaveEvz(w);
            // The flush makes bytes.size() include everything written for this object, so that the
            // end offset recorded next falls on its boundary.
            w.flush();
            ends.push_back(bytes.size());
        }
    }
    std::vector<QByteArray> out;
    out.reserve(objects.size());
    qsizetype start = 0;
    for (const qsizetype end : ends) {
        // Each record runs from the previous end to its own end: ends of 40 and 95 give the slices
        // [0,40) and [40,95).
        out.push_back(bytes.mid(start, end - start));
        start = end;
    }
    return out;
}

// A record as text, its lines joined by '\n' (without the last line end).
QString recordText(const QByteArray& record) {
    QString text;
    // chopped removes the trailing CR LF; the std::min keeps a record shorter than two bytes from
    // being over-chopped.
    Cp932::Decode(record.chopped(std::min<qsizetype>(2, record.size())), text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Fields of one record line: records separate them with commas or with 0x15, and a
// label's line mixes both.
QStringList fieldsOf(const QString& line) {
    // Static, so the pattern is compiled only once however many lines are split.
    static const QRegularExpression separators(QStringLiteral("[,\\x{15}]"));
    return line.split(separators);
}

// These strings are also compared against record fields in objectChange, so they use the same
// FormatNumber output.
QString point(double x, double y) { return QStringLiteral("(%1,%2)").arg(FormatNumber(x), FormatNumber(y)); }
QString size(double w, double h) { return QStringLiteral("%1x%2").arg(FormatNumber(w), FormatNumber(h)); }

// The change of an object present in both versions, or nothing when its record is
// the same; true when a change was added.
bool objectChange(int page, const CVzObject& x, const QString& rx, const CVzObject& y, const QString& ry,
                  Result& r) {
    // Returns false for an identical record; the caller sets indexA and indexB only when true
    // comes back.
    if (rx == ry) return false;
    Change c;
    c.scope = Change::Object;
    c.page = page;
    c.kind = x.VzType();
    c.name = ProjectText::Name(x);
    // An object without a name is named after its position in A.
    if (c.name.isEmpty()) c.name = point(x.left(), x.top());
    // Both boxes are kept so that DrawMarks can outline the old and new places.
    c.before = ProjectText::BoxOf(x);
    c.after = ProjectText::BoxOf(y);
    // Values already reported by name are left out of the record's own field list.
    QList<QPair<QString, QString>> named;
    const bool moved = x.left() != y.left() || x.top() != y.top();
    const bool resized = x.width() != y.width() || x.height() != y.height();
    if (moved) {
        c.fields.append({QStringLiteral("position"), point(x.left(), x.top()), point(y.left(), y.top())});
        // Each value already reported is remembered as an (old, new) pair. For example, a move
        // from left 10 to 40 records ("10","40"), so that record field is not listed a second
        // time.
        named << qMakePair(FormatNumber(x.left()), FormatNumber(y.left()))
              << qMakePair(FormatNumber(x.top()), FormatNumber(y.top()));
    }
    if (resized) {
        c.fields.append({QStringLiteral("size"), size(x.width(), x.height()), size(y.width(), y.height())});
        named << qMakePair(FormatNumber(x.width()), FormatNumber(y.width()))
              << qMakePair(FormatNumber(x.height()), FormatNumber(y.height()));
    }
    if (x.Caption() != y.Caption()) {
        c.fields.append({QStringLiteral("name"), quoted(x.Caption()), quoted(y.Caption())});
        named << qMakePair(x.Caption(), y.Caption());
    }
    if (x.ForeColor() != y.ForeColor()) {
        c.fields.append({QStringLiteral("fore colour"), ProjectText::Color(x.ForeColor()), ProjectText::Color(y.ForeColor())});
        named << qMakePair(FormatNumber(x.ForeColor()), FormatNumber(y.ForeColor()));
    }
    if (x.BackColor() != y.BackColor()) {
        c.fields.append({QStringLiteral("back colour"), ProjectText::Color(x.BackColor()), ProjectText::Color(y.BackColor())});
        named << qMakePair(FormatNumber(x.BackColor()), FormatNumber(y.BackColor()));
    }
    // A move carries the coordinates of what the object holds (a widget's label) by the
    // same offset.
    const double dx = y.left() - x.left(), dy = y.top() - x.top();
    // Skips a numeric field whose change equals dx or dy, but only when the object moved. With dx
    // = 30, a label x going from 15 to 45 is skipped.
    auto byMove = [&](const QString& vx, const QString& vy) {
        bool okX = false, okY = false;
        const double d = vy.toDouble(&okY) - vx.toDouble(&okX);
        return moved && okX && okY && d != 0 && (d == dx || d == dy);
    };
    bool other = false;
    const QStringList lx = rx.split(QLatin1Char('\n')), ly = ry.split(QLatin1Char('\n'));
    if (lx.size() != ly.size()) {
        // When the line counts differ, only the counts are reported; that alone makes the change
        // "changed".
        c.fields.append({QStringLiteral("record"), QStringLiteral("%1 lines").arg(lx.size()), QStringLiteral("%1 lines").arg(ly.size())});
        other = true;
    } else {
        for (qsizetype i = 1; i < lx.size(); ++i) {
            if (lx[i] == ly[i]) continue;
            const QStringList fx = fieldsOf(lx[i]), fy = fieldsOf(ly[i]);
            // The loop runs to the longer field list, and a field missing on one side is compared
            // as an empty string.
            for (qsizetype k = 0; k < std::max(fx.size(), fy.size()); ++k) {
                const QString vx = k < fx.size() ? fx[k] : QString(), vy = k < fy.size() ? fy[k] : QString();
                if (vx == vy || named.contains(qMakePair(vx.trimmed(), vy.trimmed())) || byMove(vx, vy)) continue;
                const QString name = lx.size() > 2 ? QStringLiteral("line %1 field %2").arg(i).arg(k + 1)
                                                   : QStringLiteral("field %1").arg(k + 1);
                c.fields.append({name, quoted(vx), quoted(vy)});
                other = true;
            }
        }
    }
    const bool colours = x.ForeColor() != y.ForeColor() || x.BackColor() != y.BackColor() || x.Caption() != y.Caption();
    // Any unexplained field, colour or caption change gives "changed", as does a record that
    // differs without a move or resize. Otherwise a resize takes precedence over a move, so an
    // object that both moved and resized reads "resized".
    if (other || colours || (!moved && !resized))
        c.what = QStringLiteral("changed");
    else if (resized)
        c.what = QStringLiteral("resized");
    else
        c.what = QStringLiteral("moved");
    r.changes.push_back(c);
    return true;
}

// Builds an added or removed entry. Only one box is set, and the other stays a null QRectF so that
// Json leaves it out.
Change objectEntry(int page, const CVzObject& o, bool added) {
    Change c;
    c.scope = Change::Object;
    c.page = page;
    c.what = added ? QStringLiteral("added") : QStringLiteral("removed");
    c.kind = o.VzType();
    c.name = ProjectText::Name(o);
    if (c.name.isEmpty()) c.name = point(o.left(), o.top());
    (added ? c.after : c.before) = ProjectText::BoxOf(o);
    return c;
}

// A record with the object's position blanked: the same for an object that only moved.
// The position is the first field of the data line that holds the left value and the
// first other field that holds the top value (every kind writes its place first).
QString withoutPosition(const CVzObject& o, const QString& record) {
    QStringList lines = record.split(QLatin1Char('\n'));
    // A record of fewer than two lines has no data line and is returned unchanged.
    if (lines.size() < 2) return record;
    QStringList f = fieldsOf(lines[1]);
    const QString left = FormatNumber(o.left()), top = FormatNumber(o.top());
    qsizetype l = -1;
    // Clears the first field equal to left, then the first later field equal to top. With left 10
    // and top 20, "10,20,5" becomes ",,5". If left is never found, nothing is cleared.
    for (qsizetype k = 0; k < f.size(); ++k) {
        if (l < 0 && f[k].trimmed() == left) {
            l = k;
            f[k].clear();
        } else if (l >= 0 && f[k].trimmed() == top) {
            f[k].clear();
            break;
        }
    }
    // Rejoining with commas turns any 0x15 separators into commas; both sides go through the same
    // step, so the keys stay comparable.
    lines[1] = f.join(QLatin1Char(','));
    // The first line is replaced by the kind.
    return o.VzType() + QLatin1Char('\n') + lines.mid(1).join(QLatin1Char('\n'));
}

void objects(int n, const CVzPageCollection& pa, const CVzPageCollection& pb, Result& r) {
    const ObjectList& oa = pa.PageDATA;
    const ObjectList& ob = pb.PageDATA;
    const std::vector<QByteArray> ra = records(oa), rb = records(ob);
    // Identical record lists mean nothing on this page changed.
    if (ra == rb) return;

    constexpr int None = -1;
    // toB maps an A index to its B partner, and toA maps the other way; None marks an object that
    // is not yet paired.
    std::vector<int> toB(oa.size(), None), toA(ob.size(), None);
    // Objects left where they were in the stacking order and unchanged pair at once.
    for (size_t i = 0; i < std::min(oa.size(), ob.size()); ++i)
        if (ra[i] == rb[i]) {
            // An identical record at the same stacking index pairs immediately.
            toB[i] = int(i);
            toA[i] = int(i);
        }
    // Pairs the unpaired objects of A and B that share a key, in stacking order; an
    // empty key pairs nothing.
    auto pair = [&](const std::function<QByteArray(const CVzObject&, const QByteArray&)>& key) {
        // Maps each key to the unpaired B indices in stacking order; takeFirst then pairs
        // duplicates in order, so the first A object with a key meets the first B object with it.
        QHash<QByteArray, QList<int>> waiting;
        for (size_t j = 0; j < ob.size(); ++j) {
            if (toA[j] != None) continue;
            const QByteArray k = key(*ob[j], rb[j]);
            if (!k.isEmpty()) waiting[k].append(int(j));
        }
        // If no B object has a usable key, the A objects are not scanned.
        if (waiting.isEmpty()) return;
        for (size_t i = 0; i < oa.size(); ++i) {
            if (toB[i] != None) continue;
            const QByteArray k = key(*oa[i], ra[i]);
            if (k.isEmpty()) continue;
            auto it = waiting.find(k);
            // A key's list may already have been emptied by earlier pairings.
            if (it == waiting.end() || it->isEmpty()) continue;
            const int j = it->takeFirst();
            toB[i] = j;
            toA[size_t(j)] = int(i);
        }
    };
    // Unchanged objects that changed places, then by kind and name, by kind and place,
    // and last the objects that only moved.
    pair([](const CVzObject&, const QByteArray& rec) { return rec; });
    // A name-based key; an unnamed object returns an empty key and is left for the later passes.
    pair([](const CVzObject& o, const QByteArray&) {
        const QString name = ProjectText::Name(o);
        return name.isEmpty() ? QByteArray() : (o.VzType() + QLatin1Char('\t') + name).toUtf8();
    });
    // Key of kind plus position, e.g. "SW\t(10,10)", which pairs objects that stayed in place but
    // whose name or other contents changed.
    pair([](const CVzObject& o, const QByteArray&) {
        return (o.VzType() + QLatin1Char('\t') + point(o.left(), o.top())).toUtf8();
    });
    // The last pass runs on the records without their positions, so an object that only moved
    // still finds its partner. Objects claimed by earlier passes are no longer offered.
    pair([](const CVzObject& o, const QByteArray& rec) { return withoutPosition(o, recordText(rec)).toUtf8(); });

    // A's objects are reported in stacking order: each unpaired one as removed, each paired one
    // through objectChange when its records differ.
    for (size_t i = 0; i < oa.size(); ++i) {
        if (toB[i] == None) {
            r.changes.push_back(objectEntry(n, *oa[i], false));
            r.changes.back().indexA = int(i);
        } else if (ra[i] != rb[size_t(toB[i])] &&
                   objectChange(n, *oa[i], recordText(ra[i]), *ob[size_t(toB[i])], recordText(rb[size_t(toB[i])]), r)) {
            r.changes.back().indexA = int(i);
            r.changes.back().indexB = toB[i];
        }
    }
    // B's unpaired objects are reported after all of A's, so within a page the added objects come
    // last.
    for (size_t j = 0; j < ob.size(); ++j)
        if (toA[j] == None) {
            r.changes.push_back(objectEntry(n, *ob[j], true));
            r.changes.back().indexB = int(j);
        }
}

// Walks the page numbers 1 through CVzDoc::MaxPage.
void pages(const CVzDoc& a, const CVzDoc& b, Result& r) {
    for (int n = 1; n <= CVzDoc::MaxPage; ++n) {
        const CVzPageCollection* pa = a.GetPage(n);
        const CVzPageCollection* pb = b.GetPage(n);
        if (!pa && !pb) continue;
        Change c;
        c.scope = Change::Page;
        c.page = n;
        // A page present in only one version is reported with its title alone; its objects are not
        // listed, because continue skips objects().
        if (!pa || !pb) {
            c.what = pa ? QStringLiteral("removed") : QStringLiteral("added");
            const CVzPageCollection* p = pa ? pa : pb;
            c.fields.append({QStringLiteral("title"), pa ? quoted(p->title) : QString(), pb ? quoted(p->title) : QString()});
            r.changes.push_back(c);
            continue;
        }
        // A retitle is a Change of its own. Its fields are cleared so that the same c can carry
        // the "changed" entry, so a retitled page whose background also changed yields two
        // changes.
        if (pa->title != pb->title) {
            c.what = QStringLiteral("retitled");
            c.fields.append({QStringLiteral("title"), quoted(pa->title), quoted(pb->title)});
            r.changes.push_back(c);
            c.fields.clear();
        }
        FieldList f;
        if (pa->BackColor.RGBColor() != pb->BackColor.RGBColor())
            f.fields.append({QStringLiteral("background"), ProjectText::Color(pa->BackColor.RGBColor()),
                             ProjectText::Color(pb->BackColor.RGBColor())});
        f.compare("left out of the script", pa->IsExport, pb->IsExport);
        f.compare("without common I/O", pa->IsUnUseCommonIo, pb->IsUnUseCommonIo);
        compareLines(f, "memory actions", ProjectText::Saved([&](EvzWriter& w) { pa->MemActions.SaveEvz(w, true); }),
                     ProjectText::Saved([&](EvzWriter& w) { pb->MemActions.SaveEvz(w, true); }));
        compareLines(f, "I/O actions", ProjectText::Saved([&](EvzWriter& w) { pa->IoActions.SaveEvz(w, true); }),
                     ProjectText::Saved([&](EvzWriter& w) { pb->IoActions.SaveEvz(w, true); }));
        compareLines(f, "counter handlers", ProjectText::Saved([&](EvzWriter& w) { pa->Ifs.SaveEvz(w, true); }),
                     ProjectText::Saved([&](EvzWriter& w) { pb->Ifs.SaveEvz(w, true); }));
        // The macro is split on CR LF so that compareLines can name its first differing line.
        compareLines(f, "macro", pa->str_macro.split(QStringLiteral("\r\n")), pb->str_macro.split(QStringLiteral("\r\n")));
        f.compare("macro event", int(pa->event_macro), int(pb->event_macro));
        if (!f.fields.isEmpty()) {
            c.what = QStringLiteral("changed");
            c.fields = f.fields;
            r.changes.push_back(c);
        }
        // Objects are compared on every page that both versions contain, whether or not the page
        // itself changed.
        objects(n, *pa, *pb, r);
    }
}

// The box as [left, top, width, height].
QJsonArray rectJson(const QRectF& box) { return {box.left(), box.top(), box.width(), box.height()}; }

} // namespace

QString Change::Text() const {
    QString head;
    switch (scope) {
    case Settings: head = QStringLiteral("settings %1").arg(what); break;
    case Memory: head = QStringLiteral("memory %1 %2").arg(name, what); break;
    case Picture: head = QStringLiteral("picture %1 %2").arg(name, what); break;
    case Page: head = QStringLiteral("page %1 %2").arg(page).arg(what); break;
    case Object: head = QStringLiteral("page %1: %2 %3 %4").arg(page).arg(kind, name, what); break;
    }
    QStringList parts;
    // A field with one empty side prints only the other side, so {"size", "", "32x16"} gives "size
    // 32x16".
    for (const Field& f : fields) {
        if (f.before.isEmpty())
            parts << f.name + QLatin1Char(' ') + f.after;
        else if (f.after.isEmpty())
            parts << f.name + QLatin1Char(' ') + f.before;
        else
            parts << f.name + QLatin1Char(' ') + f.before + Arrow + f.after;
    }
    // Added and removed objects also show their box, taken from whichever side exists.
    if (scope == Object && (what == QLatin1String("added") || what == QLatin1String("removed")))
        parts << ProjectText::Box(what == QLatin1String("added") ? after : before);
    return parts.isEmpty() ? head : head + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

QJsonObject Change::Json() const {
    QJsonObject o{{QStringLiteral("scope"), QLatin1String(scopeName(scope))}, {QStringLiteral("change"), what}};
    if (scope == Page || scope == Object) o.insert(QStringLiteral("page"), page);
    if (!kind.isEmpty()) o.insert(QStringLiteral("kind"), kind);
    if (!name.isEmpty()) o.insert(QStringLiteral("name"), name);
    QJsonArray fs;
    for (const Field& f : fields)
        fs.append(QJsonObject{{QStringLiteral("field"), f.name}, {QStringLiteral("old"), f.before}, {QStringLiteral("new"), f.after}});
    if (!fs.isEmpty()) o.insert(QStringLiteral("fields"), fs);
    // A box is written only when it is set, so added and removed objects carry a single box.
    if (!before.isNull()) o.insert(QStringLiteral("before"), rectJson(before));
    if (!after.isNull()) o.insert(QStringLiteral("after"), rectJson(after));
    o.insert(QStringLiteral("text"), Text());
    return o;
}

// Pages are listed in the order they first appear; because pages() emits changes in ascending page
// order, the list comes out ascending.
QList<int> Result::ChangedPages() const {
    QList<int> out;
    for (const Change& c : changes)
        if ((c.scope == Change::Page || c.scope == Change::Object) && !out.contains(c.page)) out << c.page;
    return out;
}

QJsonObject Result::Json() const {
    QJsonArray list;
    for (const Change& c : changes) list.append(c.Json());
    // "same" is true exactly when the change list is empty.
    return {{QStringLiteral("same"), Same()}, {QStringLiteral("changes"), list}};
}

Result Compare(const CVzDoc& a, const CVzDoc& b) {
    Result r;
    // The call order fixes the order of the changes: settings, memories, pictures, then pages and
    // their objects.
    settings(a, b, r);
    memories(a, b, r);
    pictures(a, b, r);
    pages(a, b, r);
    return r;
}

void DrawMarks(QPainter& painter, int page, const Result& result, double scale) {
    // The outline lies just outside the object so that it hides none of its dots.
    auto outline = [&](const QRectF& box, const QColor& colour) {
        painter.setPen(QPen(colour, 1));
        painter.drawRect(QRectF(box.left() * scale - 1, box.top() * scale - 1, box.width() * scale + 1,
                                box.height() * scale + 1));
    };
    // Saving and later restoring keeps the caller's pen, brush and hints intact.
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Antialiasing is turned off so the 1-pixel lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Change& c : result.changes) {
        // Only object changes on the requested page are drawn.
        if (c.scope != Change::Object || c.page != page) continue;
        // Where A had it (removed, or moved away from there) in red; where B has it in green.
        if (c.what == QLatin1String("removed") || (c.what != QLatin1String("added") && c.before != c.after))
            outline(c.before, QColor(255, 0, 0));
        // Green marks every object that B holds, whether added, moved or changed in place.
        if (c.what != QLatin1String("removed")) outline(c.after, QColor(0, 200, 0));
    }
    painter.restore();
}

QImage MarkedPage(CVzDoc& b, int page, const Result& result) {
    // When B lacks the page, or its image is null, a white image of the document's size is used
    // instead.
    QImage image = b.GetPage(page) ? b.PageImage(page) : QImage();
    if (image.isNull()) {
        image = QImage(b.DocWidth(), b.DocHeight(), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    // The image is converted to RGB32 before painting on it.
    image = image.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&image);
    // Draws at the default scale of 1, since the image is at the document's size.
    DrawMarks(painter, page, result);
    return image;
}

} // namespace ProjectDiff
