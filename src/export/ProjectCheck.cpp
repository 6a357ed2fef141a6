/*
 * Checks a project and collects findings, each an error or a warning tied to a page, object and
 * kind. Checker::run walks the project through MemoryUses with object, memory and action callbacks
 * that report direct problems and fill shared state: switches by page, sites by object address,
 * written and read memory keys, counters read as index counters, and the jump graphs. The later
 * passes read that state, so they must follow the walk: memory settings, overlapping switch touch
 * areas, memories used on one side only, page reachability and entry-jump loops, and the names a C
 * export would change. Run then puts errors before warnings and sorts by page; Line and Json
 * format the result.
 */
#include "export/ProjectCheck.h"

#include "core/CVzDoc.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "export/CVzButtonArray.h"
#include "export/MemoryUses.h"
#include "memory/CVzMemAction.h"
#include "memory/MemRef.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzGraf.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzKeypad.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzMemoryBox.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTrend.h"

#include <QJsonObject>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace MemoryUses;

namespace ProjectCheck {
namespace {

// The rule of the red warning mark: a widget that shows or compares a memory it has not
// been given.
bool lacksMemory(const CVzObject& o) {
    // A group warns only when it is a keypad and the keypad rule says so.
    if (auto* g = dynamic_cast<const CVzGroup*>(&o)) return g->IsKeypad() && CVzKeypad::NeedsWarning(*g);
    if (auto* b = dynamic_cast<const CVzMemoryBox*>(&o)) return b->IsUnbound();
    if (auto* l = dynamic_cast<const CVzLamp*>(&o)) return l->IsUnbound();
    if (auto* m = dynamic_cast<const CVzMeter*>(&o)) return m->IsUnbound();
    if (auto* t = dynamic_cast<const CVzTrend*>(&o)) return t->IsUnbound();
    // A graph marks a missing memory with -1.
    if (auto* g = dynamic_cast<const CVzGraf*>(&o)) return g->memIndex == -1;
    if (auto* c = dynamic_cast<const CVzIf*>(&o)) return c->IsUnbound();
    return false;
}

// The picture numbers an object shows.
std::vector<int> picturesOf(const CVzObject& o) {
    if (auto* i = dynamic_cast<const CVzImage*>(&o)) return {i->Index};
    // A bitmap-look switch or lamp lists only the pictures it has set; with none set it lists -1,
    // which object() reports as no picture chosen.
    if (auto* s = dynamic_cast<const CVzSW*>(&o); s && s->IsBitmapLook()) {
        std::vector<int> n;
        for (int v : {int(s->OffBitmap), int(s->OnBitmap)})
            if (v >= 0) n.push_back(v);
        if (n.empty()) n.push_back(-1);
        return n;
    }
    if (auto* l = dynamic_cast<const CVzLamp*>(&o); l && l->IsBitmapLook()) {
        std::vector<int> n;
        for (int v : {int(l->FalseBitmap), int(l->TrueBitmap)})
            if (v >= 0) n.push_back(v);
        if (n.empty()) n.push_back(-1);
        return n;
    }
    return {};
}

// The touch area of a switch: its box less the touch inset.
QRect touchArea(const CVzSW& s) {
    using Vizmo_Define::CLng;
    // A negative line width gives no inset. Example: a 100x40 box at (10,20) with LineWidth 2
    // becomes a 96x36 touch area at (12,22).
    const int inset = std::max<int>(0, s.LineWidth);
    const QRect box(CLng(s.left()), CLng(s.top()), CLng(s.width()), CLng(s.height()));
    return box.adjusted(inset, inset, -inset, -inset);
}

QString pageName(int n) { return QStringLiteral("ページ%1").arg(n); }

class Checker {
public:
    explicit Checker(CVzDoc& doc) : m_doc(doc) {}

    // The walk comes first because the later passes read what its callbacks stored. m_out is moved
    // out, so each Checker runs once.
    std::vector<CheckFinding> run() {
        Visitor v;
        v.object = [this](const Site& s) { object(s); };
        v.memory = [this](const Ref& r) { memory(r); };
        v.action = [this](const Site& s, CVzMemAction& a, bool entry) { action(s, a, entry); };
        Walk(m_doc, v);
        memories();
        switches();
        usage();
        pages();
        cNames();
        return std::move(m_out);
    }

private:
    // A finding takes page, object, member, name and kind from its site.
    void add(const Site& s, bool error, const QString& message) {
        m_out.push_back({s.page, s.object, s.member, s.name, s.kind, error, message});
    }
    void addPage(int page, bool error, const QString& message) {
        Site s;
        s.page = page;
        s.name = pageName(page);
        s.kind = QStringLiteral("ページ");
        add(s, error, message);
    }

    void object(const Site& s) {
        const CVzObject& o = *s.member;
        if (lacksMemory(o)) add(s, true, QStringLiteral("メモリが設定されていません"));
        for (int n : picturesOf(o)) {
            if (n < 0) add(s, true, QStringLiteral("絵が選ばれていません"));
            else if (!m_doc.vzImageList.getPicture(n))
                add(s, true, QStringLiteral("絵番号%1の絵が登録されていません").arg(n));
        }
        if (auto* c = dynamic_cast<const CVzCounterBox*>(&o); c && c->IsWideFont == 2) {
            const int n = c->BmpFontNo;
            // Only counter boxes with IsWideFont 2 are checked: their font set must be in range
            // and have every picture.
            if (n < 0 || n >= CVzFontSets::Sets || !m_doc.vzBmpFont.Set(n).PictureFull())
                add(s, true, QStringLiteral("ビットマップフォント%1が揃っていません").arg(n));
        }
        // Objects lying on the page must fit on it (a group's members lie inside the group).
        if (s.member == s.object && !dynamic_cast<const CVzIf*>(&o)) {
            using Vizmo_Define::CLng;
            // Only objects lying on the page itself are checked, counter handlers left out; the
            // message gives inclusive corners, so a 100-wide object at 0 shows 99 as its right
            // edge.
            const int l = CLng(o.left()), t = CLng(o.top());
            const int r = l + CLng(o.width()), b = t + CLng(o.height());
            if (l < 0 || t < 0 || r > m_doc.DocWidth() || b > m_doc.DocHeight())
                add(s, true, QStringLiteral("ページに収まりません (%1,%2)-(%3,%4)").arg(l).arg(t).arg(r - 1).arg(b - 1));
        }
        if (o.Caption().contains(QLatin1Char(',')))
            add(s, false, QStringLiteral("名前にカンマがあります"));
        // Switches are kept per page for switches(); every object's site is kept by address so
        // cNames can point at it. emplace keeps the first site for an address.
        if (auto* sw = dynamic_cast<CVzSW*>(s.member)) m_switches[s.page].push_back({s, sw});
        m_sites.emplace(s.member, s);
    }

    // Switches and text boxes whose captions are no C name, or whose names another object
    // of the export already took, get other names in the C source: the user should know
    // which, before the controller's program refers to them. The export is run to nowhere.
    void cNames() {
        // Output that goes nowhere: ExportC runs only to fill the renamed list.
        struct Nowhere : ScriptOut {
            void WriteBytes(const QByteArray&) override {}
            void WriteRaw(const char*, qsizetype) override {}
        } mainFile, header, buttonsSource, buttonsHeader;
        m_doc.ExportC(mainFile, header, buttonsSource, buttonsHeader, QStringLiteral("vizmo"));
        // The list is copied before the shared export state is cleared, so no later export sees
        // these entries.
        const QList<CExportTexts::Renamed> renamed = CExportTexts::Current().RenamedNames;
        CExportTexts::Current().Clear();
        for (const CExportTexts::Renamed& r : renamed) {
            const QString message = QStringLiteral("Cで出力すると名前が%1になります").arg(r.name);
            // Objects the walk met get their full site; any other rename gets only its page and
            // caption.
            if (const auto at = m_sites.find(r.object); at != m_sites.end()) {
                add(at->second, false, message);
            } else {
                Site s;
                s.page = r.page;
                s.name = r.caption;
                add(s, false, message);
            }
        }
    }

    // Page counter handlers have no member, so object() never sees them; they are flagged here
    // when neither the memory nor the index counter is set.
    void memory(const Ref& r) {
        // Counter handlers of a page carry the warning mark as well.
        if (r.site.member == nullptr && r.role == QStringLiteral("比較対象ﾒﾓﾘ") && *r.index == -1 &&
            (!r.refIndex || *r.refIndex == -1))
            add(r.site, true, QStringLiteral("メモリが設定されていません"));
        MemoryId id;
        // An indirect reference names no fixed memory: only its index counter is checked (0..255)
        // and, when valid, recorded as read.
        if (r.Indirect()) {
            if (r.refIndex && (*r.refIndex < 0 || *r.refIndex > 255))
                add(r.site, true, QStringLiteral("間接参照のインデックスが範囲外です (%1)").arg(r.role));
            else if (r.IndexCounter(id))
                m_reads.insert(id.number);
            return;
        }
        // A negative index is an unset reference, which is not reported here.
        if (*r.index < 0) return;
        if (!r.Direct(id)) {
            // The number shown includes the field's base, as in 304 for a trend buffer field
            // holding 4.
            add(r.site, true, QStringLiteral("メモリ番号%1が範囲外です (%2)").arg(*r.index + r.indexBase).arg(r.role));
            return;
        }
        // MT003 gives key 1003 and MS003 gives 3, so the kinds never share a key.
        const int key = int(id.kind) * 1000 + id.number;
        if (r.write) m_written.insert(key);
        // Alternate switches land in both sets.
        if (!r.write || r.readsToo) m_read.insert(key);
    }

    // The page a jump goes to: 0 when it is known only on the terminal.
    static int jumpTarget(const CVzMemAction& a, int page) {
        // Opcodes 1 and 2 move one page up or down from the action's page; from page 0 (the common
        // watches) the target is unknown.
        if (a.OPCODE == 1) return page > 0 ? page + 1 : 0;
        if (a.OPCODE == 2) return page > 0 ? page - 1 : 0;
        // For any other opcode a constant source gives the page number; a memory source gives 0.
        if (a.SrcType == CVzMemAction::SrcConstant) return Vizmo_Define::ConstantNumber(a.Value).toInt();
        return 0;
    }

    void action(const Site& s, CVzMemAction& a, bool entry) {
        if (a.DestType != CVzMemAction::DestPage) return;
        const int target = jumpTarget(a, s.page);
        // A target of 0 from a constant opcode-0 jump goes on and is reported as a missing page 0;
        // any other 0 marks a jump held in a memory, which switches the reachability pass off.
        if (target == 0 && !(a.SrcType == CVzMemAction::SrcConstant && a.OPCODE == 0)) {
            m_dynamicJump = true;
            return;
        }
        // A target outside 1..MaxPage counts as missing.
        const CVzPageCollection* p = target >= 1 && target <= CVzDoc::MaxPage ? m_doc.GetPage(target) : nullptr;
        if (!p) add(s, true, QStringLiteral("ジャンプ先のページ%1がありません").arg(target));
        else if (p->PageDATA.empty()) add(s, true, QStringLiteral("ジャンプ先のページ%1にオブジェクトがありません").arg(target));
        if (!p) return;
        // Only existing targets enter the graphs; m_jumps[0] holds the jumps of the common I/O
        // watches.
        m_jumps[s.page].insert(target);
        if (entry) m_entryJumps[s.page].insert(target);
    }

    void memories() {
        Site s;
        s.kind = QStringLiteral("カウンタメモリ");
        for (int i = 0; i <= CVzCounterMemoryList::MaxIndex; ++i) {
            const CVzCounterMemory* m = m_doc.vzCounterMEM.GetItem(i);
            s.name = MemoryId{MemoryId::Counter, i}.Text();
            // Only counters have limits to compare; all three kinds get the comma check.
            if (m->LowerLimit() > m->UpperLimit())
                add(s, false, QStringLiteral("下限値%1が上限値%2より大きい").arg(m->LowerLimit()).arg(m->UpperLimit()));
            if (m->Name().contains(QLatin1Char(','))) add(s, false, QStringLiteral("名前にカンマがあります"));
        }
        s.kind = QStringLiteral("テキストメモリ");
        for (int i = 0; i <= CVzTextMemoryList::MaxIndex; ++i) {
            s.name = MemoryId{MemoryId::TextMemory, i}.Text();
            if (m_doc.vzTextMEM.GetItem(i)->Name().contains(QLatin1Char(',')))
                add(s, false, QStringLiteral("名前にカンマがあります"));
        }
        s.kind = QStringLiteral("グラフメモリ");
        for (int i = 0; i <= CVzGrafMemoryList::MaxIndex; ++i) {
            s.name = MemoryId{MemoryId::Graf, i}.Text();
            if (m_doc.vzGrafMEM.GetItem(i)->Name().contains(QLatin1Char(',')))
                add(s, false, QStringLiteral("名前にカンマがあります"));
        }
    }

    void switches() {
        for (auto& [page, list] : m_switches) {
            // Each overlapping pair on a page is reported once, on the switch met earlier in the
            // walk.
            for (size_t i = 0; i < list.size(); ++i) {
                const QRect a = touchArea(*list[i].second);
                for (size_t j = i + 1; j < list.size(); ++j) {
                    if (!a.intersects(touchArea(*list[j].second))) continue;
                    add(list[i].first, false,
                        QStringLiteral("タッチ範囲が%1と重なっています").arg(list[j].first.name));
                }
            }
        }
    }

    // Counter and text memories that are changed but never looked at, or shown but never
    // changed by the project.
    void usage() {
        Site s;
        for (int kind : {int(MemoryId::Counter), int(MemoryId::TextMemory)}) {
            s.kind = kind == MemoryId::Counter ? QStringLiteral("カウンタメモリ") : QStringLiteral("テキストメモリ");
            for (int n = 0; n <= 255; ++n) {
                const int key = kind * 1000 + n;
                const bool w = m_written.count(key) > 0;
                // Reads as an index counter count only for counters.
                const bool r = m_read.count(key) > 0 || (kind == MemoryId::Counter && m_reads.count(n) > 0);
                // Memories used on both sides or on neither give no finding.
                if (w == r) continue;
                s.name = MemoryId{MemoryId::Kind(kind), n}.Text();
                add(s, false, w ? QStringLiteral("書き込まれますが表示も参照もされません")
                                : QStringLiteral("表示されますが書き込まれません"));
            }
        }
    }

    void pages() {
        std::vector<int> used;
        for (int n = 1; n <= CVzDoc::MaxPage; ++n)
            if (const CVzPageCollection* p = m_doc.GetPage(n); p && !p->PageDATA.empty()) used.push_back(n);
        // Pages that no jump from the start page reaches; the common I/O watches jump
        // from any page. A jump to a page held in a memory could go anywhere, and without
        // a start page the host chooses the first page.
        const bool startUsed = std::find(used.begin(), used.end(), int(m_doc.StartPage)) != used.end();
        // The start page is reported only when it is set, has no objects and some other page has.
        if (m_doc.StartPage > 0 && !startUsed && !used.empty()) {
            Site s;
            s.name = QStringLiteral("スタートページ");
            s.kind = QStringLiteral("設定");
            add(s, false, QStringLiteral("スタートページ%1にオブジェクトがありません").arg(m_doc.StartPage));
        }
        // Reachability runs only with more than one used page, no jump held in a memory and a used
        // start page. The search starts from the start page and every target of the common I/O
        // watches, because those can jump from any page.
        if (used.size() > 1 && !m_dynamicJump && startUsed) {
            std::set<int> seen;
            std::vector<int> todo{m_doc.StartPage};
            for (int t : m_jumps[0]) todo.push_back(t);
            while (!todo.empty()) {
                const int n = todo.back();
                todo.pop_back();
                // Each page is expanded once, which also stops cycles.
                if (!seen.insert(n).second) continue;
                for (int t : m_jumps[n]) todo.push_back(t);
            }
            for (int n : used)
                if (!seen.count(n)) addPage(n, false, QStringLiteral("開始ページから到達できません"));
        }
        // Entry actions that jump in a circle never let a page stay.
        std::map<int, int> state;  // 1 on the path, 2 done
        std::vector<int> path;
        // Depth-first over entry jumps; meeting a page still on the path is a loop, printed from
        // that page along the path and back to it, so path [3,5] with a jump to 3 gives 3→5→3.
        std::function<void(int)> visit = [&](int n) {
            state[n] = 1;
            path.push_back(n);
            for (int t : m_entryJumps[n]) {
                if (state[t] == 1) {
                    QStringList loop;
                    for (auto it = std::find(path.begin(), path.end(), t); it != path.end(); ++it)
                        loop << QString::number(*it);
                    loop << QString::number(t);
                    addPage(t, false, QStringLiteral("ページを開く時のジャンプが循環します (%1)").arg(loop.join(QStringLiteral("→"))));
                } else if (state[t] == 0) {
                    visit(t);
                }
            }
            path.pop_back();
            state[n] = 2;
        };
        // Each page with entry jumps that no earlier search reached starts a new search.
        for (auto& [n, targets] : m_entryJumps)
            if (state[n] == 0) visit(n);
    }

    CVzDoc& m_doc;
    std::vector<CheckFinding> m_out;
    // Switches per page, each with the site it was met at.
    std::map<int, std::vector<std::pair<Site, CVzSW*>>> m_switches;
    std::map<const void*, Site> m_sites;  // every object the walk met, by its address
    std::set<int> m_written, m_read;  // kind * 1000 + number
    std::set<int> m_reads;            // counters read as index counters
    // m_jumps holds every known jump; m_entryJumps only those from page entry actions.
    std::map<int, std::set<int>> m_jumps, m_entryJumps;
    // Set when any page jump takes its target from a memory.
    bool m_dynamicJump = false;
};

} // namespace

std::vector<CheckFinding> Run(CVzDoc& doc) {
    std::vector<CheckFinding> out = Checker(doc).run();
    // Findings from the checker come in walk order; Sort keeps that order within equal keys.
    Sort(out);
    return out;
}

void Sort(std::vector<CheckFinding>& findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const CheckFinding& a, const CheckFinding& b) {
        // Errors come before warnings, then lower pages first.
        if (a.error != b.error) return a.error;
        return a.page < b.page;
    });
}

int ErrorCount(const std::vector<CheckFinding>& findings) {
    return int(std::count_if(findings.begin(), findings.end(), [](const CheckFinding& f) { return f.error; }));
}

// Example: "proj: page 2: name (kind): warning: message".
QString Line(const QString& file, const CheckFinding& f) {
    return QStringLiteral("%1: page %2: %3 (%4): %5: %6")
        .arg(file)
        .arg(f.page)
        .arg(f.name, f.kind, f.error ? QStringLiteral("error") : QStringLiteral("warning"), f.message);
}

// One object per finding; the object pointers are left out.
QJsonArray Json(const std::vector<CheckFinding>& findings) {
    QJsonArray a;
    for (const CheckFinding& f : findings) {
        QJsonObject o;
        o.insert(QStringLiteral("page"), f.page);
        o.insert(QStringLiteral("object"), f.name);
        o.insert(QStringLiteral("kind"), f.kind);
        o.insert(QStringLiteral("severity"), f.error ? QStringLiteral("error") : QStringLiteral("warning"));
        o.insert(QStringLiteral("message"), f.message);
        a.append(o);
    }
    return a;
}

} // namespace ProjectCheck
