/*
 * Implements the group object: an owning, ordered list of page objects whose box is kept as the
 * bounding box of its members. add widens the box for each new member, while ParmUpdate,
 * fitHorizontal and fitVertical recompute it from the members after they move, scale or are
 * replaced. The geometry setters first move or scale the members and then set the group's own box
 * through the CVzObject base, so the box and the members stay in step. Drawing, colours, CSV
 * tables, spec text and every script export go to each member in list order, with results joined
 * or summed. Records lie between GROUP and GROUP_END, and load recurses into nested groups under a
 * depth limit kept per thread.
 */
#include "shapes/CVzGroup.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/EvzWriter.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"
#include "widgets/CVzKeypad.h"

#include <algorithm>

namespace {

// Record keywords; save writes kExType and kMoveLock each followed by exactly one value line, and
// load reads them back in the same way.
const QLatin1String kGroup("GROUP");
const QLatin1String kGroupEnd("GROUP_END");
const QLatin1String kExType("EXTYPE");
const QLatin1String kMoveLock("MOVELOCK");

// Groups may hold groups, and a damaged file may nest them without end: reading stops
// with an error before the stack runs out. The count spans every group being read on
// this thread, also those met inside the records of kinds that are skipped.
constexpr int MaxDepth = 65;
// Being thread_local, loads running on different threads each count their own nesting.
thread_local int t_depth = 0;

// The constructor checks and then increments, and the destructor decrements on every way out of
// load. With MaxDepth 65 the depth count reaches 65 at the 65th nested group, and the 66th group
// finds 65 >= 65 and calls fail.
struct NestingGuard {
    explicit NestingGuard(const EvzReader& r) {
        if (t_depth >= MaxDepth) r.fail(QStringLiteral("groups nested too deeply"));
        ++t_depth;
    }
    ~NestingGuard() { --t_depth; }
    // A copy would decrement the shared count a second time.
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// The extended type lives on a line of its own.
QString oneLine(QString s) {
    // Turning each CR or LF into a space keeps ExType on the single line that load reads back;
    // "A\r\nB" is saved as "A  B".
    for (QChar& c : s)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

} // namespace

// ------------------------------------------------------------------ members

void CVzGroup::add(std::unique_ptr<CVzObject> object) {
    if (!object) return;
    // The right and bottom edges of the incoming member.
    const double l = object->left(), t = object->top();
    const double r = l + object->width(), b = t + object->height();
    // The first member sets the box outright, so the zero box left by Init is not merged in:
    // adding a 5 x 5 member at 10,20 gives 10,20,5,5 rather than 0,0,15,25.
    if (m_members.empty()) {
        CVzObject::setLeft(l);
        CVzObject::setTop(t);
        CVzObject::setWidth(r - l);
        CVzObject::setHeight(b - t);
    } else {
        // Union of the old box and the member: box 10,20,5,5 plus a 4 x 4 member at 0,30 gives
        // left 0, top 20, right 15, bottom 34, that is 0,20,15,14.
        const double nl = std::min(left(), l), nt = std::min(top(), t);
        const double nr = std::max(left() + width(), r), nb = std::max(top() + height(), b);
        // The base setters change only the group's box; the group's own setLeft and setTop would
        // also move the members.
        CVzObject::setLeft(nl);
        CVzObject::setTop(nt);
        CVzObject::setWidth(nr - nl);
        CVzObject::setHeight(nb - nt);
    }
    m_members.push_back(std::move(object));
}

// Members are taken from the front, so repeated calls return them in their original order. The box
// is not recomputed here.
std::unique_ptr<CVzObject> CVzGroup::pull() {
    if (m_members.empty()) return nullptr;
    std::unique_ptr<CVzObject> first = std::move(m_members.front());
    m_members.erase(m_members.begin());
    return first;
}

void CVzGroup::Init() {
    m_members.clear();
    CVzObject::setLeft(0);
    CVzObject::setTop(0);
    CVzObject::setWidth(0);
    CVzObject::setHeight(0);
}

// Indexing is 1-based: Item(1) is the first member.
CVzObject* CVzGroup::Item(int i) const {
    if (i < 1 || i > Count()) return nullptr;
    return m_members[static_cast<size_t>(i - 1)].get();
}

// The public entry takes by value; the recursive helper takes a reference so that ownership moves
// only at the matching slot.
bool CVzGroup::ReplaceMember(const CVzObject* member, std::unique_ptr<CVzObject> by) {
    return replaceIn(member, by);
}

bool CVzGroup::replaceIn(const CVzObject* member, std::unique_ptr<CVzObject>& by) {
    for (auto& m : m_members) {
        // A member that is itself the target is replaced whole before any search inside it.
        auto* inner = dynamic_cast<CVzGroup*>(m.get());
        if (m.get() == member) {
            by->setParent(Parent());
            m = std::move(by);
        } else if (!inner || !inner->replaceIn(member, by)) {
            continue;
        }
        // Reached on a direct or nested match, so every group on the path recomputes its box,
        // innermost first, as the recursion returns.
        ParmUpdate();
        return true;
    }
    return false;
}

// With no members Init resets the box to 0, 0, 0, 0.
void CVzGroup::ParmUpdate() {
    if (m_members.empty()) {
        Init();
        return;
    }
    fitHorizontal();
    fitVertical();
}

void CVzGroup::fitHorizontal() {
    if (m_members.empty()) return;
    // Seeding with the first member avoids any sentinel value; the loop compares that member again
    // with no effect.
    double l = m_members.front()->left(), r = l + m_members.front()->width();
    for (const auto& m : m_members) {
        l = std::min(l, m->left());
        r = std::max(r, m->left() + m->width());
    }
    CVzObject::setLeft(l);
    CVzObject::setWidth(r - l);
}

void CVzGroup::fitVertical() {
    if (m_members.empty()) return;
    double t = m_members.front()->top(), b = t + m_members.front()->height();
    for (const auto& m : m_members) {
        t = std::min(t, m->top());
        b = std::max(b, m->top() + m->height());
    }
    CVzObject::setTop(t);
    CVzObject::setHeight(b - t);
}

void CVzGroup::SetVzType(const QString& type, bool isGroup) {
    ExType = type;
    m_isGroup = isGroup;
}

bool CVzGroup::IsKeypad() const {
    return ExType == QLatin1String("TENKEY") || ExType == QLatin1String("ALPHAKEY") ||
           ExType == QLatin1String("KANAKEY");
}

// ------------------------------------------------------------------ contract

void CVzGroup::setParent(CVzDoc* doc) {
    CVzObject::setParent(doc);
    for (auto& m : m_members) m->setParent(doc);
}

// The pointer to member lets one loop serve both colour getters. Members reporting 255 and 255
// give 255; 255 and 0 give -2.
qint32 CVzGroup::common(const Members& members, qint32 (CVzObject::*colour)() const) {
    if (members.empty()) return 0;
    const qint32 first = (members.front().get()->*colour)();
    for (const auto& m : members)
        if ((m.get()->*colour)() != first) return -2;
    return first;
}

qint32 CVzGroup::ForeColor() const { return common(m_members, &CVzObject::ForeColor); }
qint32 CVzGroup::BackColor() const { return common(m_members, &CVzObject::BackColor); }

void CVzGroup::setForeColor(qint32 rgb) {
    for (auto& m : m_members) m->setForeColor(rgb);
}

void CVzGroup::setBackColor(qint32 rgb) {
    for (auto& m : m_members) m->setBackColor(rgb);
}

void CVzGroup::setLeft(double v) {
    // The group moves by the difference: from left 10 to 30 moves each member by +20. The base
    // setter then records the new edge.
    const double d = v - left();
    for (auto& m : m_members) m->setLeft(m->left() + d);
    CVzObject::setLeft(v);
}

void CVzGroup::setTop(double v) {
    const double d = v - top();
    for (auto& m : m_members) m->setTop(m->top() + d);
    CVzObject::setTop(v);
}

void CVzGroup::setWidth(double v) { scale(true, v); }
void CVzGroup::setHeight(double v) { scale(false, v); }

void CVzGroup::scale(bool horizontal, double extent) {
    const double old = horizontal ? width() : height();
    const double origin = horizontal ? left() : top();
    // With no extent there is nothing to scale by: the members stay as they are rather
    // than be thrown to infinity.
    if (old != 0) {
        // Members scale about the near edge. Width 100 at left 10 scaled to 50 gives f 0.5, and a
        // member at 60 with width 40 becomes left 35, width 20. An extent of 0 is taken as 0.0001.
        const double f = (extent == 0 ? 0.0001 : extent) / old;
        // A negative factor mirrors each member through its own width (height) setter.
        for (auto& m : m_members) {
            if (horizontal) {
                m->setLeft(origin + (m->left() - origin) * f);
                m->setWidth(m->width() * f);
            } else {
                m->setTop(origin + (m->top() - origin) * f);
                m->setHeight(m->height() * f);
            }
        }
    }
    // The axis of the box is taken from what the members now report, not from extent.
    if (horizontal)
        fitHorizontal();
    else
        fitVertical();
}

// The copy's box is rebuilt by add from each member's copy.
std::unique_ptr<CVzObject> CVzGroup::CopyObj() const {
    auto copy = std::make_unique<CVzGroup>();
    copy->CVzObject::setParent(Parent());
    copy->ExType = ExType;
    copy->m_isGroup = m_isGroup;
    copy->IsMoveLock = IsMoveLock;
    for (const auto& m : m_members) copy->add(m->CopyObj());
    return copy;
}

bool CVzGroup::IsExistPoint(double x, double y) const {
    // The box test treats the far edges as exclusive (a width of 10 at left 0 hits x 0 to 9).
    // After that a member must itself be hit, so empty space inside the box misses.
    if (!(x >= left() && x <= left() + width() - 1 && y >= top() && y <= top() + height() - 1)) return false;
    for (const auto& m : m_members)
        if (m->IsExistPoint(x, y)) return true;
    return false;
}

bool CVzGroup::IsExistRect(double x1, double y1, double x2, double y2) const {
    using Vizmo_Define::IsBetween;
    // The whole box, all four edges, must lie between the two given corners.
    return IsBetween(x1, x2, left()) && IsBetween(x1, x2, left() + width()) && IsBetween(y1, y2, top()) &&
           IsBetween(y1, y2, top() + height());
}

void CVzGroup::MoveSet(double dx, double dy) {
    for (auto& m : m_members) m->MoveSet(dx, dy);
    // Members move themselves, so the box is then recomputed from them.
    ParmUpdate();
}

void CVzGroup::ReDraw(QPainter& hdc) const {
    // Members paint in list order, so later members appear over earlier ones.
    for (const auto& m : m_members) m->ReDraw(hdc);
    // A keypad whose keys write nowhere shows the warning mark over its top-left corner.
    if (IsKeypad() && CVzKeypad::NeedsWarning(*this))
        DrawSub::DrawWarningMark(hdc, Vizmo_Define::CLng(left()), Vizmo_Define::CLng(top()));
}

bool CVzGroup::SetProperty() { return IsKeypad() ? CVzObject::SetProperty() : false; }

bool CVzGroup::IsResizeble() const {
    // True for an empty group, as all_of is over no elements.
    return std::all_of(m_members.begin(), m_members.end(), [](const auto& m) { return m->IsResizeble(); });
}

void CVzGroup::ReName() {
    for (auto& m : m_members) m->ReName();
}

QString CVzGroup::CreateReadTableCSV(int page) const {
    QString rows;
    for (const auto& m : m_members) rows += m->CreateReadTableCSV(page);
    return rows;
}

QString CVzGroup::CreateWriteTableCSV(int page) const {
    QString rows;
    for (const auto& m : m_members) rows += m->CreateWriteTableCSV(page);
    return rows;
}

QString CVzGroup::CreateSpec(int page) const {
    QString entries;
    for (const auto& m : m_members) entries += m->CreateSpec(page);
    return entries;
}

// ------------------------------------------------------------------ records

void CVzGroup::save(EvzWriter& w, bool partsFile) const {
    w.line(kGroup);
    for (const auto& m : m_members) {
        // partsFile picks the parts-file format for each member, and load reads them back in the
        // same format.
        if (partsFile)
            m->SavePvz(w);
        else
            m->SaveEvz(w);
    }
    w.line(kExType);
    w.line(oneLine(ExType));
    w.line(kMoveLock);
    w.boolean(IsMoveLock);
    w.line(kGroupEnd);
}

void CVzGroup::load(EvzReader& r, bool partsFile) {
    // Held until load returns, so nested groups loaded by the members below count one level
    // deeper.
    NestingGuard nesting(r);
    // Every line up to "GROUP_END" is a member's keyword, one of the group's own two
    // settings, or passed over, as the project file's own reader passes over lines.
    while (true) {
        const QString line = r.readLineIn("GROUP");
        if (line == kGroupEnd) return;
        if (line == kExType) {
            ExType = r.readLineIn("GROUP");
            continue;
        }
        if (line == kMoveLock) {
            const QString value = r.readLineIn("GROUP");
            IsMoveLock = EvzRecord::FieldBool(r, value);
            continue;
        }
        // Keywords of no known kind give null and the line is passed over. A member gets the
        // document before it loads, then add widens the box for it.
        if (auto member = Vizmo_Define::CreateObjectByType(line)) {
            member->setParent(Parent());
            if (partsFile)
                member->LoadPvz(r);
            else
                member->Loadevz(r);
            add(std::move(member));
        }
    }
}

// Both formats share one record layout and differ only in how members are written.
void CVzGroup::SaveEvz(EvzWriter& w) const { save(w, false); }
void CVzGroup::Loadevz(EvzReader& r) { load(r, false); }
void CVzGroup::SavePvz(EvzWriter& w) const { save(w, true); }
void CVzGroup::LoadPvz(EvzReader& r) { load(r, true); }

// ------------------------------------------------------------------ download script

void CVzGroup::ExportKsv850DEMO(ScriptOut& out, ProgressSink& p) const {
    // Each export forwards in member order, matching the order of the summed sizes below.
    for (const auto& m : m_members) m->ExportKsv850DEMO(out, p);
}

void CVzGroup::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    for (const auto& m : m_members) m->ExportKsv730(out, p);
}

void CVzGroup::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    for (const auto& m : m_members) m->ExportKsv850(out, p);
}

void CVzGroup::ExportKsv740(ScriptOut& out, ProgressSink& p) const {
    for (const auto& m : m_members) m->ExportKsv740(out, p);
}

void CVzGroup::ExportC(ScriptOut& out) const {
    for (const auto& m : m_members) m->ExportC(out);
}

long CVzGroup::ExportSizeKsv850DEMO() const {
    // An empty group contributes 0.
    long n = 0;
    for (const auto& m : m_members) n += m->ExportSizeKsv850DEMO();
    return n;
}

long CVzGroup::ExportSizeKsv730() const {
    long n = 0;
    for (const auto& m : m_members) n += m->ExportSizeKsv730();
    return n;
}

long CVzGroup::ExportSizeKsv850() const {
    long n = 0;
    for (const auto& m : m_members) n += m->ExportSizeKsv850();
    return n;
}

long CVzGroup::ExportSizeKsv740() const {
    long n = 0;
    for (const auto& m : m_members) n += m->ExportSizeKsv740();
    return n;
}
