/*
 * Owns the I/O actions of one list through unique pointers, so copying clones each action with
 * CopyObj and assignment copies into a temporary and then moves it in. The memory lists pointer
 * set through SetMemLists is passed to every action held and to every action that Add or Loadevz
 * brings in later. Export, save, CSV and spec output each walk the actions in order and join what
 * each one produces.
 */
#include "memory/CVzIoActionList.h"

#include "core/EvzReader.h"
#include "core/EvzWriter.h"

namespace {

// Location text of the rows of one I/O action: the trigger's bit letters.
QString locateOf(const CVzIoAction& a) {
    // The first eight characters of GetStateString are the bit letters, e.g. "HL------", without
    // the hex part.
    return QStringLiteral("IO：トリガ") + a.GetStateString().left(8) + QStringLiteral(",IO:");
}

} // namespace

CVzIoActionList::CVzIoActionList(const CVzIoActionList& other) : m_lists(other.m_lists) {
    IoActions.reserve(other.IoActions.size());
    // Each action is cloned, so the copy shares no action objects with the source.
    for (const auto& a : other.IoActions) IoActions.push_back(a->CopyObj());
}

CVzIoActionList& CVzIoActionList::operator=(const CVzIoActionList& other) {
    if (this != &other) {
        // Copy first, then move in: if the copy throws, this list is left unchanged.
        CVzIoActionList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CVzIoActionList::SetMemLists(const CVzMemoryLists* lists) {
    m_lists = lists;
    for (auto& a : IoActions) a->SetMemLists(lists);
}

void CVzIoActionList::Add(std::unique_ptr<CVzIoAction> action) {
    // The action gets the list's memory lists before it is stored, so it can name memories from
    // then on.
    action->SetMemLists(m_lists);
    IoActions.push_back(std::move(action));
}

void CVzIoActionList::ExportKsv850(ScriptOut& hport, ProgressSink& count, int page) const {
    for (const auto& a : IoActions) a->ExportKsv850(hport, count, page);
}

int CVzIoActionList::ExportSizeKsv850() const {
    int n = 0;
    for (const auto& a : IoActions) n += a->ExportSizeKsv850();
    return n;
}

void CVzIoActionList::SaveEvz(EvzWriter& w, bool saveVer) const {
    w.line(QStringLiteral("IOACTIONS"));
    for (const auto& a : IoActions) a->SaveEvz(w, saveVer);
    w.line(QStringLiteral("END_IOACTIONS"));
}

void CVzIoActionList::Loadevz(EvzReader& r) {
    IoActions.clear();
    while (true) {
        const QString line = r.readLineIn("IOACTIONS");
        if (line == QLatin1String("END_IOACTIONS")) break;
        // Any line other than "IO" before the end keyword is passed over; each action reads its
        // own record after its "IO" line.
        if (line != QLatin1String("IO")) continue;
        auto action = std::make_unique<CVzIoAction>();
        // The memory lists are set before loading so the action has them as soon as it is in the
        // list.
        action->SetMemLists(m_lists);
        action->Loadevz(r);
        IoActions.push_back(std::move(action));
    }
}

QString CVzIoActionList::CreateReadTableCSV(int page) const {
    QString s;
    for (const auto& a : IoActions) s += a->CreateReadTableCSV(locateOf(*a), page);
    return s;
}

QString CVzIoActionList::CreateWriteTableCSV(int page) const {
    QString s;
    for (const auto& a : IoActions) s += a->CreateWriteTableCSV(locateOf(*a), page);
    return s;
}

QString CVzIoActionList::CreateSpec() const {
    QString s;
    for (const auto& a : IoActions)
        s += QStringLiteral("IO：トリガ") + a->GetStateString().left(8) + QStringLiteral("<P>\r\n") +
             a->MemActions.CreateSpec();
    return s;
}
