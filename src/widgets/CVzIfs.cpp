/*
 * Keeps a page's counter-handler conditions as an ordered list of owned CVzIf items with 1-based
 * positions. Every item that enters the list by copy, add or load is adopted first, so it gets the
 * list's document and memory lists. setParent and SetMemLists also pass these on to the items
 * already held. Saving frames the items between "IFS" and "IFS_END", and loading reads up to that
 * end line. Exporting runs each item in turn with the page number.
 */
#include "widgets/CVzIfs.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzWriter.h"
#include "core/ObjectKinds.h"

// Each condition is copied and adopted, so it follows this copy's document and lists.
CVzIfs::CVzIfs(const CVzIfs& other) : CVzObject(other), m_caption(other.m_caption), m_lists(other.m_lists) {
    m_items.reserve(other.m_items.size());
    for (const auto& item : other.m_items) {
        auto copy = std::make_unique<CVzIf>(*item);
        adopt(*copy);
        m_items.push_back(std::move(copy));
    }
}

CVzIfs& CVzIfs::operator=(const CVzIfs& other) {
    if (this != &other) {
        // The whole copy is built before anything is moved in, so a failing copy leaves this list
        // as it was.
        CVzIfs copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// Only a document or lists that are set are handed on, so an item's own are never cleared to null.
void CVzIfs::adopt(CVzIf& item) const {
    if (Parent()) item.setParent(Parent());
    if (m_lists) item.SetMemLists(m_lists);
}

void CVzIfs::rangeMessage() const {
    if (Parent()) Parent()->Ui().Message(QStringLiteral("値範囲がｵｰﾊﾞｰしています"));
}

// For example, with 3 items, i 1 inserts at the front and i 4 is refused; only -1 appends. The
// item count is not checked here; IsFull is left to the editors.
bool CVzIfs::add(std::unique_ptr<CVzIf> item, int i) {
    if (!item) return false;
    if (i != -1 && !validPosition(i)) {
        rangeMessage();
        return false;
    }
    adopt(*item);
    if (i == -1) m_items.push_back(std::move(item));
    else m_items.insert(m_items.begin() + (i - 1), std::move(item));
    return true;
}

bool CVzIfs::remove(int i) {
    if (!validPosition(i)) {
        rangeMessage();
        return false;
    }
    m_items.erase(m_items.begin() + (i - 1));
    return true;
}

CVzIf* CVzIfs::Item(int i) const { return validPosition(i) ? m_items[i - 1].get() : nullptr; }

QString CVzIfs::ItemListText(int i) const {
    const CVzIf* item = Item(i);
    if (!item) return QString();
    // For example, item 1 gives "     IF MS005 = 10 Then ･････".
    return (i == 1 ? QStringLiteral("     IF ") : QStringLiteral("Else IF ")) + item->CompType() +
           QStringLiteral(" Then ･････");
}

void CVzIfs::SetMemLists(const CVzMemoryLists* lists) {
    m_lists = lists;
    for (auto& item : m_items) item->SetMemLists(lists);
}

void CVzIfs::setParent(CVzDoc* doc) {
    CVzObject::setParent(doc);
    for (auto& item : m_items) item->setParent(doc);
}

void CVzIfs::SaveEvz(EvzWriter& w, bool saveVer) const {
    w.line(QStringLiteral("IFS"));
    for (const auto& item : m_items) item->SaveEvz(w, saveVer);
    w.line(QStringLiteral("IFS_END"));
}

void CVzIfs::SaveEvz(EvzWriter& w) const { SaveEvz(w, Parent() ? Parent()->SaveVer : true); }

void CVzIfs::Loadevz(EvzReader& r) {
    m_items.clear();
    while (true) {
        // Reading through readLineIn throws once the file ends before "IFS_END".
        const QString line = r.readLineIn("IFS");
        if (line == QLatin1String("IFS_END")) break;
        if (line != QLatin1String("IF")) continue;
        auto item = std::make_unique<CVzIf>();
        // The item is adopted before it reads, so its actions already have the memory lists.
        adopt(*item);
        item->Loadevz(r);
        m_items.push_back(std::move(item));
    }
}

void CVzIfs::LoadPvz(EvzReader& r) {
    Loadevz(r);
    ReName();
}

// Each item writes its block and adds 10 to the progress; an empty list writes nothing.
void CVzIfs::ExportKsv850(ScriptOut& out, ProgressSink& p, int page) const {
    for (const auto& item : m_items) item->ExportKsv850(out, p, page);
}

void CVzIfs::ExportKsv850(ScriptOut& out, ProgressSink& p) const {
    ExportKsv850(out, p, Parent() ? Parent()->GetCurrentPage() : 0);
}

long CVzIfs::ExportSizeKsv850() const {
    long size = 0;
    for (const auto& item : m_items) size += item->ExportSizeKsv850();
    return size;
}

void CVzIfs::ReName() {
    if (!Parent()) return;
    // A list of handlers numbers its captions as a single handler does.
    m_caption = ObjectKinds::NextCaption(Parent()->OBJCOUNTER, QStringLiteral("IF"));
}
