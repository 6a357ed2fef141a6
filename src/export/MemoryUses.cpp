/*
 * Translates between the user's memory names (MS005, MB1S and so on) and the stored type and index
 * pairs, and walks a project to hand every stored memory reference to Visitor callbacks. Walker
 * visits the memory settings and common I/O watches when no single page is asked for, then each
 * page's entry actions, I/O watches, counter handlers and objects, going into groups member by
 * member. Each reference travels as a Ref whose pointers aim at the project's own fields, so they
 * are only meant to be used inside the callback. Find only reads through them; Rebind writes
 * through them, and through commit for fields kept behind setters. Replace runs Rebind once to
 * count and refuse, and a second time to change.
 */
#include "export/MemoryUses.h"

#include "core/CVzDoc.h"
#include "core/ObjectKinds.h"
#include "memory/CVzMemAction.h"
#include "memory/MemRef.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzGraf.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzMemoryBox.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTrend.h"

#include <QRegularExpression>

using namespace Vizmo_Define;

namespace MemoryUses {

// ------------------------------------------------------------------ memory names

int MemoryId::MaxNumber(Kind kind) {
    // Counters and text memories run 0..255, graph memories 0..19, and every buffer kind 0..3.
    switch (kind) {
    case Counter:
    case TextMemory: return 255;
    case Graf: return 19;
    default: return 3;
    }
}

QString MemoryId::Text() const {
    switch (kind) {
    // Counters and text memories are padded to three digits and graph memories to two, so number 5
    // gives MS005, MT005 and MG05; buffer numbers are never padded.
    case Counter: return QStringLiteral("MS%1").arg(number, 3, 10, QLatin1Char('0'));
    case TextMemory: return QStringLiteral("MT%1").arg(number, 3, 10, QLatin1Char('0'));
    case Graf: return QStringLiteral("MG%1").arg(number, 2, 10, QLatin1Char('0'));
    case Buffer: return QStringLiteral("MB%1").arg(number);
    case BufferStart: return QStringLiteral("MB%1S").arg(number);
    case BufferCurrent: return QStringLiteral("MB%1C").arg(number);
    }
    // Reached only for a value outside the enum; the name is then empty.
    return QString();
}

bool MemoryId::Parse(const QString& text, MemoryId& id) {
    // A letter, one to three digits and an optional S or C; the text is made half width, trimmed
    // and upper-cased first, so " ms5 " matches as MS5.
    static const QRegularExpression form(QStringLiteral("^M([STGB])(\\d{1,3})([SC]?)$"));
    const QRegularExpressionMatch m = form.match(ToHalfWidth(text).trimmed().toUpper());
    if (!m.hasMatch()) return false;
    const QChar letter = m.captured(1).at(0);
    const QString suffix = m.captured(3);
    MemoryId r;
    r.number = m.captured(2).toInt();
    // The kind is chosen before the suffix is checked; a suffix on any letter but B, such as MS5S,
    // is refused just below.
    if (letter == QLatin1Char('S')) r.kind = Counter;
    else if (letter == QLatin1Char('T')) r.kind = TextMemory;
    else if (letter == QLatin1Char('G')) r.kind = Graf;
    else r.kind = suffix == QLatin1String("S") ? BufferStart : suffix == QLatin1String("C") ? BufferCurrent : Buffer;
    if (!suffix.isEmpty() && letter != QLatin1Char('B')) return false;
    // The range check needs the kind: MG20 fails (limit 19), MB4 fails (limit 3), MS255 passes.
    if (r.number > MaxNumber(r.kind)) return false;
    // On every failing path id keeps its old value.
    id = r;
    return true;
}

bool MemoryId::FromStored(int memType, int index, MemoryId& id) {
    if (index < 0) return false;
    switch (memType) {
    case MemCounter:
    case MemBuffer:
        // Counter and buffer type codes decode alike: 0..255 is a counter, 302 is MB2, 401 is
        // MB1S, 503 is MB3C; 256..299 and the gaps between the hundreds are refused.
        if (index <= 255) id = {Counter, index};
        else if (index >= 300 && index <= 303) id = {Buffer, index - 300};
        else if (index >= 400 && index <= 403) id = {BufferStart, index - 400};
        else if (index >= 500 && index <= 503) id = {BufferCurrent, index - 500};
        else return false;
        return true;
    case MemText:
        // Negative indices were refused above, so text memories accept 0..255.
        if (index > 255) return false;
        id = {TextMemory, index};
        return true;
    case MemGraf:
        if (index > 19) return false;
        id = {Graf, index};
        return true;
    default: return false;
    }
}

// The reverse of FromStored for the buffers; counters, text and graph memories store their number
// unchanged.
int MemoryId::StoredIndex() const {
    switch (kind) {
    case Buffer: return 300 + number;
    case BufferStart: return 400 + number;
    case BufferCurrent: return 500 + number;
    default: return number;
    }
}

bool MemoryRange::Parse(const QString& text, MemoryRange& range) {
    // En dashes, minus signs and ".." all become a hyphen, so MS010..MS019 and MS010–MS019 parse
    // like MS010-MS019.
    QString t = ToHalfWidth(text).trimmed();
    t.replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
    t.replace(QLatin1String(".."), QLatin1String("-"));
    // Only the first hyphen splits; any further one stays in the second part and makes its parse
    // fail.
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    MemoryRange r;
    if (dash < 0) {
        if (!MemoryId::Parse(t, r.first)) return false;
        range = r;
        return true;
    }
    MemoryId last;
    if (!MemoryId::Parse(t.left(dash), r.first) || !MemoryId::Parse(t.mid(dash + 1), last)) return false;
    // Both ends must be of one kind and ascending: MS019-MS010 and MS010-MT012 are refused, while
    // MS010-MS019 gives a count of 10.
    if (last.kind != r.first.kind || last.number < r.first.number) return false;
    r.count = last.number - r.first.number + 1;
    range = r;
    return true;
}

QString MemoryRange::Text() const {
    // With first MS010 and count 10 the text is MS010-MS019; a count of one or less prints the
    // single name.
    if (count <= 1) return first.Text();
    MemoryId last = first;
    last.number += count - 1;
    return first.Text() + QLatin1Char('-') + last.Text();
}

bool Ref::Direct(MemoryId& id) const {
    // An indirect reference, or one without an index field, names no memory directly.
    if (Indirect() || !index) return false;
    // The stored index is shifted by indexBase before decoding, so a trend buffer field holding 1
    // with base 300 reads as MB1; a negative index stays -1 and is refused as unset.
    return MemoryId::FromStored(memType, *index < 0 ? -1 : *index + indexBase, id);
}

bool Ref::IndexCounter(MemoryId& id) const {
    if (!Indirect() || !refIndex || *refIndex < 0 || *refIndex > 255) return false;
    id = {MemoryId::Counter, *refIndex};
    return true;
}

QString Ref::Text() const {
    // The same base shift as Direct; a missing index counter or offset field is passed on as -1
    // and 0.
    const int stored = *index < 0 ? -1 : *index + indexBase;
    return MemRefText(memType, stored, Indirect(), refIndex ? *refIndex : -1, refOffset ? *refOffset : 0);
}

// ------------------------------------------------------------------ the walk

namespace {

// The display name of the registered kind, or the raw type string when the type is not registered.
QString kindName(const CVzObject& o) {
    const ObjectKind* k = ObjectKinds::ByType(o.VzType());
    return k ? QString::fromUtf8(k->displayName) : o.VzType();
}

// Holds the document and the visitor by reference, so it lives only for one Walk call. Sites are
// passed down by value, so each level changes only its own copy.
class Walker {
public:
    Walker(CVzDoc& doc, const Visitor& v) : m_doc(doc), m_v(v) {}

    // Builds nothing when no memory callback is set. Only the trend buffer passes a base other
    // than 0.
    void memory(const Site& s, const QString& role, bool write, int memType, short& index, bool* isRef,
                short* refIndex, short* refOffset, int base = 0) {
        if (!m_v.memory) return;
        Ref r;
        r.site = s;
        r.role = role;
        r.write = write;
        r.memType = memType;
        r.index = &index;
        r.isRef = isRef;
        r.refIndex = refIndex;
        r.refOffset = refOffset;
        r.indexBase = base;
        m_v.memory(r);
    }

    // entry is true only for a page's own entry actions and is passed on to the action callback.
    void actions(const Site& s, CVzMemActionList& list, bool entry) {
        for (auto& a : list.GetMemActionlist()) action(s, *a, entry);
    }

    // The memory references an action uses are reported first, then the action itself.
    void action(const Site& s, CVzMemAction& a, bool entry) {
        const bool constant = a.SrcType == CVzMemAction::SrcConstant;
        switch (a.DestType) {
        case CVzMemAction::DestMemory:
            memory(s, QStringLiteral("メモリアクション操作先"), true, a.memType, a.DestMemIndex, &a.IsRefDest,
                   &a.DestRefIndex, &a.DestRefOffset);
            // The source is reported as a read only when it is not a constant and the action is
            // neither opcode 4 nor opcode 0 with a page source.
            if (!constant && a.OPCODE != 4 && !(a.SrcType == CVzMemAction::SrcPage && a.OPCODE == 0))
                memory(s, QStringLiteral("メモリアクション参照先"), false, a.memType, a.SrcMemIndex, &a.IsRefSrc,
                       &a.SrcRefIndex, &a.SrcRefOffset);
            break;
        case CVzMemAction::DestPage:
            // Only opcode 0 with a non-constant source takes its target from a memory, and that
            // memory is always treated as a counter, whatever a.memType says.
            if (a.OPCODE == 0 && !constant)
                memory(s, QStringLiteral("ページジャンプ先"), false, MemCounter, a.SrcMemIndex, &a.IsRefSrc,
                       &a.SrcRefIndex, &a.SrcRefOffset);
            break;
        case CVzMemAction::DestIo:
        case CVzMemAction::DestCom:
            if (!constant)
                memory(s, QStringLiteral("出力値"), false, a.memType, a.SrcMemIndex, &a.IsRefSrc, &a.SrcRefIndex,
                       &a.SrcRefOffset);
            break;
        default: break;
        }
        if (m_v.action) m_v.action(s, a, entry);
    }

    // Each I/O watch gets its own site, named after the first eight characters of its state
    // string, with the kind the caller gives.
    void ioActions(const Site& base, CVzIoActionList& list, const QString& kind) {
        for (auto& io : list.IoActions) {
            Site s = base;
            s.kind = kind;
            s.name = io->GetStateString().left(8);
            actions(s, io->MemActions, false);
        }
    }

    void condition(const Site& s, CVzIf& c) {
        // The compared memory is always a counter; the handler's true-branch actions follow with
        // entry false.
        memory(s, QStringLiteral("比較対象ﾒﾓﾘ"), false, MemCounter, c.memIndex, &c.IsRef, &c.RefIndex, &c.RefOffset);
        actions(s, c.TrueMA, false);
    }

    // page and object come from the caller, while member, kind and name are set here, so a group's
    // members keep the group as site.object.
    void object(Site s, CVzObject& o) {
        s.member = &o;
        s.kind = kindName(o);
        // An object without a caption goes by its kind.
        s.name = o.Caption().isEmpty() ? s.kind : o.Caption();
        if (m_v.object) m_v.object(s);
        // The first matching class in this chain decides what is reported for the object.
        if (auto* g = dynamic_cast<CVzGroup*>(&o)) {
            for (const auto& m : g->GetCol()) object(s, *m);
        } else if (auto* sw = dynamic_cast<CVzSW*>(&o)) {
            // A negative AlternateFlag means no alternate memory; the Ref keeps type 1 and no
            // indirection, so it counts as a counter that is both written and read.
            if (sw->AlternateFlag >= 0 && m_v.memory) {
                Ref r;
                r.site = s;
                r.role = QStringLiteral("オルタネート");
                r.write = r.readsToo = true;
                r.index = &sw->AlternateFlag;
                m_v.memory(r);
            }
            actions(s, sw->MemActions, false);
            actions(s, sw->PressMA, false);
            actions(s, sw->ReleaseMA, false);
        } else if (auto* lamp = dynamic_cast<CVzLamp*>(&o)) {
            memory(s, QStringLiteral("表示"), false, MemCounter, lamp->memIndex, &lamp->IsRef, &lamp->RefIndex,
                   &lamp->RefOffset);
        } else if (auto* box = dynamic_cast<CVzMemoryBox*>(&o)) {
            memory(s, QStringLiteral("表示"), false, box->MemType(), box->memIndex, &box->IsRef, &box->RefIndex,
                   &box->RefOffset);
        } else if (auto* meter = dynamic_cast<CVzMeter*>(&o)) {
            memory(s, QStringLiteral("表示"), false, MemCounter, meter->memIndex, &meter->IsRef, &meter->RefIndex,
                   &meter->RefOffset);
        } else if (auto* graf = dynamic_cast<CVzGraf*>(&o)) {
            // Graph and trend buffer fields have no indirect form: isRef stays null, so Indirect()
            // is false.
            memory(s, QStringLiteral("表示"), false, MemGraf, graf->memIndex, nullptr, nullptr, nullptr);
        } else if (auto* trend = dynamic_cast<CVzTrend*>(&o)) {
            memory(s, QStringLiteral("開始位置"), false, MemCounter, trend->memIndexST, &trend->IsRefST,
                   &trend->RefIndexST, &trend->RefOffsetST);
            memory(s, QStringLiteral("終了位置"), false, MemCounter, trend->memIndexEN, &trend->IsRefEN,
                   &trend->RefIndexEN, &trend->RefOffsetEN);
            // The trend's buffer field stores 0..3 and reaches MB0..MB3 through the base of 300.
            memory(s, QStringLiteral("表示"), false, MemBuffer, trend->memIndexBF, nullptr, nullptr, nullptr, 300);
        } else if (auto* c = dynamic_cast<CVzIf*>(&o)) {
            condition(s, *c);
        }
    }

    // Blocks of memories take their element from an index counter: a use of that counter.
    void settings() {
        if (!m_v.memory) return;
        blockIndexes(m_doc.vzCounterMEM, CVzCounterMemoryList::MaxIndex, MemoryId::Counter, QStringLiteral("カウンタメモリ"));
        blockIndexes(m_doc.vzTextMEM, CVzTextMemoryList::MaxIndex, MemoryId::TextMemory, QStringLiteral("テキストメモリ"));
    }
    template <typename List>
    void blockIndexes(List& list, int maxIndex, MemoryId::Kind kind, const QString& kindName) {
        Site s;
        s.kind = kindName;
        // Only the item whose BlockStart equals its own index opens a block, so each block is
        // reported once, named after its first memory.
        for (int i = 0; i <= maxIndex; ++i) {
            auto* m = list.GetItem(i);
            if (!m || m->BlockStart() != i || m->BlockSize() <= 0) continue;
            s.name = MemoryId{kind, i}.Text();
            // The index counter is copied into a local behind a getter; r.index points at it and
            // commit writes it back through the setter, which works because the callback runs
            // while the local still exists.
            short index = m->IndexCounter();
            Ref r;
            r.site = s;
            r.role = QStringLiteral("ブロックのインデックス");
            r.index = &index;
            r.commit = [m, &index] { m->setIndexCounter(index); };
            m_v.memory(r);
        }
    }

    void page(int n, CVzPageCollection& p) {
        Site s;
        s.page = n;
        s.kind = QStringLiteral("ページアクション");
        // Pages without a title are named by their number.
        s.name = p.title.isEmpty() ? QStringLiteral("ページ%1").arg(n) : p.title;
        actions(s, p.MemActions, true);
        ioActions(s, p.IoActions, QStringLiteral("I/O監視"));
        // Counter handlers are numbered from 1.
        for (int i = 1; i <= p.Ifs.Count(); ++i) {
            CVzIf* c = p.Ifs.Item(i);
            Site cs = s;
            cs.kind = QStringLiteral("カウンタハンドラ");
            cs.name = c->Caption().isEmpty() ? c->CompType() : c->Caption();
            condition(cs, *c);
        }
        for (auto& o : p.PageDATA) {
            // Each object on the page starts a fresh site whose object is that object; object()
            // sets the member.
            Site os;
            os.page = n;
            os.object = o.get();
            object(os, *o);
        }
    }

    // onlyPage 0 or below walks everything, page 0 included; a positive value walks that page
    // alone and skips the memory settings and common I/O watches.
    void run(int onlyPage) {
        if (onlyPage <= 0) {
            settings();
            Site s;
            ioActions(s, m_doc.CommonIoActions, QStringLiteral("共通I/O監視"));
        }
        // Pages the document does not have are skipped.
        for (int n = 1; n <= CVzDoc::MaxPage; ++n) {
            if (onlyPage > 0 && n != onlyPage) continue;
            if (CVzPageCollection* p = m_doc.GetPage(n)) page(n, *p);
        }
    }

private:
    CVzDoc& m_doc;
    const Visitor& m_v;
};

} // namespace

void Walk(CVzDoc& doc, const Visitor& visitor, int onlyPage) { Walker(doc, visitor).run(onlyPage); }

std::vector<Use> Find(CVzDoc& doc, const MemoryId& id) {
    std::vector<Use> uses;
    Visitor v;
    // A direct match keeps its role and write flag; an indirect reference that uses the memory as
    // its index counter is listed as a read, with the role suffixed.
    v.memory = [&](const Ref& r) {
        MemoryId m;
        if (r.Direct(m) && m == id) uses.push_back({r.site, r.role, r.write, r.Text()});
        else if (r.IndexCounter(m) && m == id)
            uses.push_back({r.site, r.role + QStringLiteral("のインデックス"), false, r.Text()});
    };
    Walk(doc, v);
    return uses;
}

int Rebind(CVzDoc& doc, const MemoryRange& from, const MemoryId& to, int onlyPage, bool apply, QString* why) {
    auto refuse = [&](const QString& text) {
        if (why) *why = text;
        return -1;
    };
    // Example: moving MS010-MS019 (count 10) to MS250 needs MS250..MS259, and 259 passes 255, so
    // it is refused.
    if (to.kind != from.first.kind) return refuse(QStringLiteral("置換先のメモリの種類が違います"));
    if (to.number + from.count - 1 > MemoryId::MaxNumber(to.kind))
        return refuse(QStringLiteral("置換先がメモリの範囲を超えています"));
    // MS010-MS019 moved to MS100 gives a shift of 90, so MS015 becomes MS105.
    const int shift = to.number - from.first.number;
    int changed = 0;
    Visitor v;
    v.memory = [&](const Ref& r) {
        MemoryId m;
        bool hit = false;
        if (r.Direct(m) && from.Contains(m)) {
            hit = true;
            if (apply) {
                // The moved memory goes back to its stored form less the field's base, so MB1
                // moved to MB3 in a trend buffer field stores 3 (303 - 300).
                m.number += shift;
                *r.index = static_cast<short>(m.StoredIndex() - r.indexBase);
            }
        }
        // Both tests run on the same Ref, but a Ref whose direct memory and index counter both lie
        // in the run still counts as one change.
        if (r.IndexCounter(m) && from.Contains(m)) {
            hit = true;
            if (apply) *r.refIndex = static_cast<short>(m.number + shift);
        }
        if (!hit) return;
        ++changed;
        // Fields kept behind setters get their new value only through commit.
        if (apply && r.commit) r.commit();
    };
    Walk(doc, v, onlyPage);
    return changed;
}

int Replace(CVzDoc& doc, const MemoryRange& from, const MemoryId& to, int onlyPage, QString* why) {
    // The dry run refuses (-1) or finds nothing (0) without touching the document or its undo
    // history.
    const int count = Rebind(doc, from, to, onlyPage, false, why);
    if (count <= 0) return count;
    // The undo step is taken before the first field changes.
    doc.PushProjectBuffer();
    // The second pass repeats the same arguments; the count returned is the dry run's.
    Rebind(doc, from, to, onlyPage, true);
    doc.SetIsChanged(true);
    doc.MemChanged();
    return count;
}

} // namespace MemoryUses
