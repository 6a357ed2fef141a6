// The object clipboard, the undo stack and the page operations (insert, cut, copy,
// paste and delete a page through the page clipboard).
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"

#include <QSet>

namespace {

// The page clipboard holds the whole page: a page's copy takes its title and macro
// along, so a page pasted a second time still runs its macro.
std::unique_ptr<CVzPageCollection> clipCopy(const CVzPageCollection& page) {
    auto copy = page.CopyObj();
    copy->title = page.title;
    copy->str_macro = page.str_macro;
    copy->event_macro = page.event_macro;
    return copy;
}

QString pageTitle(int n) { return QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n); }

// The names of an object: its caption, and those of a group's members. Objects without
// a name of their own (boxes, groups) answer with their kind, which is no name.
void collectCaptions(const CVzObject& o, QSet<QString>& into) {
    if (o.Caption() != o.VzType()) into.insert(o.Caption());
    if (const auto* group = dynamic_cast<const CVzGroup*>(&o))
        for (const auto& member : group->GetCol()) collectCaptions(*member, into);
}

} // namespace

// A page inserted from the page clipboard keeps the names of its widgets (a cut and
// insert moves a page, and its names may be C identifiers the user relies on), except
// where a name is already taken on another page: a copied page inserted gets new
// numbers for those, as a pasted page does for all.
void CVzDoc::renameTakenCaptions(int n) {
    QSet<QString> taken;
    for (int i = 1; i <= MaxPage; ++i)
        if (i != n && m_pages[i])
            for (const auto& o : m_pages[i]->PageDATA) collectCaptions(*o, taken);
    for (const auto& o : m_pages[n]->PageDATA) {
        QSet<QString> own;
        collectCaptions(*o, own);
        if (own.intersects(taken)) o->ReName();
    }
}


// ------------------------------------------------------------------ object clipboard

void CVzDoc::CopyObj() {
    CopySelectionImage();
    m_clip.clear();
    for (const CVzObject* o : m_selection) m_clip.push_back(o->CopyObj());
    m_clipPage = m_currentPage;
}

void CVzDoc::CutObj() {
    if (m_selection.empty()) return;
    CopySelectionImage();
    m_clip = takeSelection();
    m_clipPage = m_currentPage;
    Q_EMIT ObjectSelected();
    objectsChanged();
}

void CVzDoc::DeleteObj() {
    if (m_selection.empty()) return;
    takeSelection();
    Q_EMIT ObjectSelected();
    objectsChanged();
}

void CVzDoc::PastObj() {
    if (m_clip.empty()) return;
    m_selection.clear();
    m_child = nullptr;
    ObjectList& objects = GetCurrentPageCol();
    const bool samePage = m_clipPage == m_currentPage;
    for (const auto& o : m_clip) {
        std::unique_ptr<CVzObject> copy = o->CopyObj();
        copy->setParent(this);
        copy->ReName();
        // On the page it came from a copy lands 5 dots off the original; what then
        // hangs over the bottom or right edge goes to the top or left edge.
        if (samePage) copy->MoveSet(5, 5);
        if (copy->top() + copy->height() > m_docHeight) copy->MoveSet(0, -copy->top());
        if (copy->left() + copy->width() > m_docWidth) copy->MoveSet(-copy->left(), 0);
        m_selection.push_back(copy.get());
        objects.push_back(std::move(copy));
    }
    // The clipboard now holds what was pasted, so the next paste lands 5 dots further.
    CopyObj();
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
    objectsChanged();
}

void CVzDoc::ClipClear() { m_clip.clear(); }

// ------------------------------------------------------------------ undo

void CVzDoc::PushBuffer() {
    ObjectList snapshot;
    const ObjectList& objects = GetCurrentPageCol();
    snapshot.reserve(objects.size());
    for (const auto& o : objects) snapshot.push_back(o->CopyObj());
    if (m_undo.size() >= static_cast<size_t>(UndoDepth)) m_undo.pop_front();
    m_undo.push_back(UndoStep{std::move(snapshot), nullptr});
}

struct CVzDoc::ProjectSnapshot {
    std::array<std::unique_ptr<CVzPageCollection>, MaxPage + 1> pages;
    CVzIoActionList commonIo;
    CVzMemoryLists memories;
};

void CVzDoc::PushProjectBuffer() {
    auto snapshot = std::make_shared<ProjectSnapshot>();
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[static_cast<size_t>(n)].get();
        if (!page) continue;
        auto copy = page->CopyObj();
        copy->title = page->title;
        copy->str_macro = page->str_macro;
        copy->event_macro = page->event_macro;
        snapshot->pages[static_cast<size_t>(n)] = std::move(copy);
    }
    snapshot->commonIo = CommonIoActions;
    snapshot->memories = MemLists;
    if (m_undo.size() >= static_cast<size_t>(UndoDepth)) m_undo.pop_front();
    m_undo.push_back(UndoStep{ObjectList(), std::move(snapshot)});
}

bool CVzDoc::PopBuffer() {
    if (m_undo.empty()) return false;
    m_selection.clear();
    m_child = nullptr;
    m_lastMove.reset();
    m_lastResize.reset();
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    if (step.project) {
        // Pages come back in their slots, each with the document and its memory lists.
        for (int n = 1; n <= MaxPage; ++n) {
            auto& saved = step.project->pages[static_cast<size_t>(n)];
            if (saved) saved->SetDoc(this);
            m_pages[static_cast<size_t>(n)] = std::move(saved);
        }
        MemLists = step.project->memories;
        CommonIoActions = step.project->commonIo;
        CommonIoActions.SetMemLists(&MemLists);
    } else {
        GetCurrentPageCol() = std::move(step.objects);
    }
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
    objectsChanged();
    return true;
}

void CVzDoc::BufferClear() { m_undo.clear(); }

// ------------------------------------------------------------------ pages

void CVzDoc::forgetPageEdits() {
    m_lastMove.reset();
    m_lastResize.reset();
    m_area.reset();
    ClearSelect();
    BufferClear();
}

void CVzDoc::CopyPage(int n) {
    const CVzPageCollection* page = GetPage(n);
    if (!page) return;
    m_pageClip = clipCopy(*page);
}

void CVzDoc::CutPage(int n) {
    if (!GetPage(n)) return;
    forgetPageEdits();
    m_pageClip = std::move(m_pages[n]);
    changepage(n);  // a fresh empty page in its place
    objectsChanged();
}

void CVzDoc::PastPage(int n) {
    if (!m_pageClip || n < 1 || n > MaxPage) return;
    forgetPageEdits();
    std::unique_ptr<CVzPageCollection> page = std::move(m_pageClip);
    m_pageClip = clipCopy(*page);
    page->title = pageTitle(n);
    for (const auto& o : page->PageDATA) o->setParent(this);
    SetPage(n, std::move(page));
    // Renamed once on their page: what is unique within the page is judged there.
    for (const auto& o : GetPage(n)->PageDATA) o->ReName();
    changepage(n);
    objectsChanged();
}

void CVzDoc::InsertPage(int n) {
    if (!m_pageClip || n < 1 || n > MaxPage) return;
    if (m_pages[MaxPage]) {
        Ui().Message(QStringLiteral("ページがいっぱいです。"));
        return;
    }
    forgetPageEdits();
    for (int i = MaxPage - 1; i >= n; --i) m_pages[i + 1] = std::move(m_pages[i]);
    std::unique_ptr<CVzPageCollection> page = std::move(m_pageClip);
    m_pageClip = clipCopy(*page);
    page->title = pageTitle(n);
    for (const auto& o : page->PageDATA) o->setParent(this);
    SetPage(n, std::move(page));
    renameTakenCaptions(n);
    changepage(n);
    objectsChanged();
}

void CVzDoc::Deletepage(int n) {
    if (n < 1 || n > MaxPage) return;
    forgetPageEdits();
    // An empty slot leaves the page clipboard as it was.
    if (m_pages[n]) m_pageClip = std::move(m_pages[n]);
    for (int i = n; i < MaxPage; ++i) m_pages[i] = std::move(m_pages[i + 1]);
    m_pages[MaxPage].reset();
    changepage(n);  // makes a fresh page when the slot is now empty
    objectsChanged();
}
