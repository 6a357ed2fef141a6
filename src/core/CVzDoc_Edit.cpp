// Editing the objects of the current page: the selection, hit testing, alignment, stacking
// order and the property dialog. The drags are in CVzDoc_Drag.cpp; the clipboards, undo
// and page operations in CVzDoc_Pages.cpp.
#include "core/CVzDoc.h"
#include "core/EvzWriter.h"

#include <QBuffer>

#include "core/CVzObject.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"

#include <algorithm>
#include <unordered_map>

// ------------------------------------------------------------------ selection

int CVzDoc::indexOf(const CVzObject* obj) const {
    // Position in the current page's object list, counted from the back; -1 when there is no such
    // page, the pointer is null or the object is not on that page.
    const CVzPageCollection* page = GetPage(m_currentPage);
    if (!page || !obj) return -1;
    const ObjectList& objects = page->PageDATA;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].get() == obj) return static_cast<int>(i);
    return -1;
}

// A linear search; a null pointer is never selected.
bool CVzDoc::IsItSelected(const CVzObject* obj) const {
    return obj && std::find(m_selection.begin(), m_selection.end(), obj) != m_selection.end();
}

void CVzDoc::AddSelect(CVzObject* obj) {
    // Keeps the selection in the page's stacking order by placing the new object just before the
    // first selected object that lies above it. Example: page [A,B,C,D] with [A,D] selected;
    // adding C (index 2) finds D (index 3) first and gives [A,C,D]. Selected objects no longer on
    // the page are passed over in that search.
    if (!obj || IsItSelected(obj)) return;
    const ObjectList& objects = GetCurrentPageCol();
    std::unordered_map<const CVzObject*, size_t> position;
    position.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) position.emplace(objects[i].get(), i);
    const auto own = position.find(obj);
    if (own == position.end()) return;  // only objects of the page shown can be selected
    // Before the first selected object that lies above it.
    auto at = std::find_if(m_selection.begin(), m_selection.end(), [&](const CVzObject* s) {
        const auto p = position.find(s);
        return p != position.end() && p->second > own->second;
    });
    m_selection.insert(at, obj);
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

void CVzDoc::RemoveSelect(CVzObject* obj) {
    // Unlike the other selection changes, this one updates the bounds without emitting
    // ObjectSelected, and it drops any picked label even if it belonged to another object.
    const auto it = std::find(m_selection.begin(), m_selection.end(), obj);
    if (it == m_selection.end()) return;
    m_selection.erase(it);
    m_child = nullptr;
    UpdateSelectBounds();
}

void CVzDoc::ClearSelect() {
    m_selection.clear();
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

// Example: four objects with indices 2 and 3 selected gives index 1; nothing selected starts from
// 4 and gives 3. Selected objects not found on the page are ignored.
void CVzDoc::NextSelect() {
    const ObjectList& objects = GetCurrentPageCol();
    if (objects.empty()) return;
    // One step below the lowest selected object; from the back (or with nothing
    // selected) round to the front-most.
    int lowest = static_cast<int>(objects.size());
    for (const CVzObject* s : m_selection) {
        const int i = indexOf(s);
        if (i >= 0) lowest = std::min(lowest, i);
    }
    const int next = lowest > 0 ? lowest - 1 : static_cast<int>(objects.size()) - 1;
    m_selection.assign(1, objects[next].get());
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

double CVzDoc::SelectLeft() const {
    // With nothing selected the left (and, below, the top) is the page's far side, so the bounds
    // become an empty box at the page's bottom-right corner.
    if (m_selection.empty()) return m_docWidth;
    double v = m_selection.front()->left();
    for (const CVzObject* o : m_selection) v = std::min(v, o->left());
    return v;
}

double CVzDoc::SelectTop() const {
    if (m_selection.empty()) return m_docHeight;
    double v = m_selection.front()->top();
    for (const CVzObject* o : m_selection) v = std::min(v, o->top());
    return v;
}

double CVzDoc::SelectWidth() const {
    // The width runs from the left-most left edge to the right-most right edge. Example: lefts 10
    // and 50 with widths 20 and 5 give right 55 and width 45.
    if (m_selection.empty()) return 0;
    double right = m_selection.front()->left() + m_selection.front()->width();
    for (const CVzObject* o : m_selection) right = std::max(right, o->left() + o->width());
    return right - SelectLeft();
}

double CVzDoc::SelectHeight() const {
    if (m_selection.empty()) return 0;
    double bottom = m_selection.front()->top() + m_selection.front()->height();
    for (const CVzObject* o : m_selection) bottom = std::max(bottom, o->top() + o->height());
    return bottom - SelectTop();
}

CVzObject* CVzDoc::SelectMostW() const {
    // Ties keep the earlier object in the selection, since only a strictly smaller value replaces
    // it; empty gives null.
    CVzObject* best = nullptr;
    for (CVzObject* o : m_selection)
        if (!best || o->left() < best->left()) best = o;
    return best;
}

CVzObject* CVzDoc::SelectMostN() const {
    CVzObject* best = nullptr;
    for (CVzObject* o : m_selection)
        if (!best || o->top() < best->top()) best = o;
    return best;
}

// The right-most and bottom-most searches start from 0: an object whose left (top) is 0
// or less never wins, and with all of them there the answer is none.
CVzObject* CVzDoc::SelectMostE() const {
    CVzObject* best = nullptr;
    double v = 0;
    for (CVzObject* o : m_selection)
        if (o->left() > v) {
            v = o->left();
            best = o;
        }
    return best;
}

CVzObject* CVzDoc::SelectMostS() const {
    CVzObject* best = nullptr;
    double v = 0;
    for (CVzObject* o : m_selection)
        if (o->top() > v) {
            v = o->top();
            best = o;
        }
    return best;
}

qint32 CVzDoc::SelectItemForeColor() const {
    // 0 for an empty selection, -2 when the objects differ, else the shared colour; an empty
    // selection and one whose colour is 0 give the same answer.
    if (m_selection.empty()) return 0;
    const qint32 c = m_selection.front()->ForeColor();
    for (const CVzObject* o : m_selection)
        if (o->ForeColor() != c) return -2;
    return c;
}

qint32 CVzDoc::SelectItemBackColor() const {
    if (m_selection.empty()) return 0;
    const qint32 c = m_selection.front()->BackColor();
    for (const CVzObject* o : m_selection)
        if (o->BackColor() != c) return -2;
    return c;
}

void CVzDoc::setSelectItemForeColor(qint32 rgb) {
    // No PushBuffer here, unlike the alignment commands, so this change leaves no undo step of its
    // own.
    if (m_selection.empty()) return;
    for (CVzObject* o : m_selection) o->setForeColor(rgb);
    objectsChanged();
}

void CVzDoc::setSelectItemBackColor(qint32 rgb) {
    if (m_selection.empty()) return;
    for (CVzObject* o : m_selection) o->setBackColor(rgb);
    objectsChanged();
}

void CVzDoc::UpdateSelectBounds() {
    // m_bounds is what the selection drags clamp against, so it must be refreshed after every
    // change to the selection or to its objects' places.
    const double l = SelectLeft(), t = SelectTop();
    m_bounds = {l, t, l + SelectWidth(), t + SelectHeight()};
}

void CVzDoc::objectsChanged() {
    Q_EMIT ObjectChanged();
}

void CVzDoc::selectionMoved() {
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

// ------------------------------------------------------------------ hit testing

int CVzDoc::MakerArea() const {
    const double r = zoom();
    // The mark hit margin shrinks as the zoom grows: below 1 it is 0, from 1 to under 2 it is 3,
    // up to under 3 it is 2, else 1. Example: zoom 1.5 gives 3.
    if (r < 1) return 0;
    if (r < 2) return 3;
    if (r < 3) return 2;
    return 1;
}

int CVzDoc::IsExistPoint(double x, double y, CVzObject*& object) const {
    // Marks of selected objects come first, the last selected tried first; then the page from
    // front to back, where a mark wins over the body of the same object. Returns the mark number,
    // or 0 with object set to a body hit; object is left as it was when nothing is hit, so callers
    // must set it beforehand.
    const int area = MakerArea();
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const int mark = (*it)->IsExistMaker(x, y, area);
        if (mark > 0) {
            object = *it;
            return mark;
        }
    }
    const CVzPageCollection* page = GetPage(m_currentPage);
    if (!page) return 0;
    for (auto it = page->PageDATA.rbegin(); it != page->PageDATA.rend(); ++it) {
        CVzObject* o = it->get();
        const int mark = o->IsExistMaker(x, y, area);
        if (mark > 0) {
            object = o;
            return mark;
        }
        if (o->IsExistPoint(x, y)) {
            object = o;
            return 0;
        }
    }
    return 0;
}

int CVzDoc::IsExistMaker(double x, double y) const {
    const int area = MakerArea();
    for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it) {
        const int mark = (*it)->IsExistMaker(x, y, area);
        if (mark > 0) return mark;
    }
    return 0;
}

bool CVzDoc::IsExistObjct(double x, double y) const {
    // Starts from null so that a miss, which leaves the argument untouched, reads as false.
    CVzObject* hit = nullptr;
    IsExistPoint(x, y, hit);
    return hit != nullptr;
}

CVzObject* CVzDoc::IsExistAllObjOnPoint(double x, double y) {
    // Collects every object under the point from front to back. Only two or more are offered to
    // the chooser; a single one gives null, as does none.
    std::vector<CVzObject*> under;
    const ObjectList& objects = GetCurrentPageCol();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if ((*it)->IsExistPoint(x, y)) under.push_back(it->get());
    if (under.size() < 2) return nullptr;
    CVzObject* chosen = Ui().ChooseObject(under);
    // Only one of those offered counts as an answer.
    return std::find(under.begin(), under.end(), chosen) != under.end() ? chosen : nullptr;
}

CVzObject* CVzDoc::GetChildObject(double x, double y) {
    // Cleared first so that a failed pick leaves no label from an earlier one. Only a lone
    // selected widget that has a label and is not centred (IsCentering 1) gives one; ChildMoveSet
    // sets centring to 0 after moving a label.
    m_child = nullptr;
    if (m_selection.size() != 1) return nullptr;
    CVzObject* widget = m_selection.front();
    if (!widget->HaveChild() || widget->IsCentering() == 1) return nullptr;
    m_child = widget->GetChildObject(x, y);
    return m_child;
}

// ------------------------------------------------------------------ alignment

void CVzDoc::setLeft() {
    if (m_selection.empty()) return;
    // The undo step is taken before any object moves, so undo returns to the page as it was before
    // the alignment.
    PushBuffer();
    const double v = SelectLeft();
    for (CVzObject* o : m_selection) o->setLeft(v);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setTop() {
    if (m_selection.empty()) return;
    PushBuffer();
    const double v = SelectTop();
    for (CVzObject* o : m_selection) o->setTop(v);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setRight() {
    if (m_selection.empty()) return;
    PushBuffer();
    // The right edge is the last dot covered, left + width - 1, and each object's new left puts
    // its own last dot there. Example: lefts 10 and 0 with widths 20 and 5 give right 29, so the
    // second object gets left 25.
    double right = m_selection.front()->left() + m_selection.front()->width() - 1;
    for (const CVzObject* o : m_selection) right = std::max(right, o->left() + o->width() - 1);
    for (CVzObject* o : m_selection) o->setLeft(right - o->width() + 1);
    UpdateSelectBounds();
    objectsChanged();
}

void CVzDoc::setBottom() {
    if (m_selection.empty()) return;
    PushBuffer();
    double bottom = m_selection.front()->top() + m_selection.front()->height() - 1;
    for (const CVzObject* o : m_selection) bottom = std::max(bottom, o->top() + o->height() - 1);
    for (CVzObject* o : m_selection) o->setTop(bottom - o->height() + 1);
    UpdateSelectBounds();
    objectsChanged();
}

// ------------------------------------------------------------------ stacking order

ObjectList CVzDoc::takeSelection() {
    // Moves the selected objects out of the page with their relative stacking order kept, rebuilds
    // the page from the rest, and hands ownership to the caller; the selection is cleared as it
    // would point at objects no longer on the page.
    ObjectList taken;
    ObjectList& objects = GetCurrentPageCol();
    ObjectList kept;
    kept.reserve(objects.size());
    for (auto& o : objects) (IsItSelected(o.get()) ? taken : kept).push_back(std::move(o));
    objects = std::move(kept);
    m_selection.clear();
    m_child = nullptr;
    UpdateSelectBounds();
    return taken;
}

void CVzDoc::insertAt(int position, ObjectList incoming) {
    // Positions count objects left below the insertion: a value between 1 and count - 1 inserts
    // after that many, 0 or less goes to the back, count or more to the front. Example: three
    // objects and position 2 inserts at index 2. The inserted objects become the whole selection
    // and get this document as parent.
    ObjectList& objects = GetCurrentPageCol();
    m_selection.clear();
    m_child = nullptr;
    const int count = static_cast<int>(objects.size());
    int at = count;  // the front
    if (position > 0 && position < count)
        at = position;  // right after the object at that (1-based) position
    else if (position <= 0 && count > 0)
        at = 0;  // the back
    for (auto& o : incoming) {
        o->setParent(this);
        m_selection.push_back(o.get());
    }
    objects.insert(objects.begin() + at, std::make_move_iterator(incoming.begin()),
                   std::make_move_iterator(incoming.end()));
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

void CVzDoc::InsertClipAt(int position) {
    // Each clipboard object is copied, so the clipboard keeps its contents for further pastes.
    if (m_clip.empty()) return;
    ObjectList copies;
    for (const auto& o : m_clip) copies.push_back(o->CopyObj());
    insertAt(position, std::move(copies));
    objectsChanged();
}

// The stacking commands move the selected objects themselves: they keep their identity
// and leave both clipboards as the user filled them.
void CVzDoc::ZTop() {
    if (m_selection.empty()) return;
    ObjectList moved = takeSelection();
    insertAt(static_cast<int>(GetCurrentPageCol().size()), std::move(moved));
    objectsChanged();
}

void CVzDoc::ZBottom() {
    if (m_selection.empty()) return;
    insertAt(0, takeSelection());
    objectsChanged();
}

void CVzDoc::ZUp() {
    if (m_selection.empty()) return;
    // 1-based position of the lowest selected object; after taking the selection off,
    // the object now there is the one to pass.
    int lowest = static_cast<int>(GetCurrentPageCol().size());
    for (const CVzObject* s : m_selection) lowest = std::min(lowest, indexOf(s) + 1);
    insertAt(lowest, takeSelection());
    objectsChanged();
}

void CVzDoc::ZDown() {
    if (m_selection.empty()) return;
    int lowest = static_cast<int>(GetCurrentPageCol().size());
    for (const CVzObject* s : m_selection) lowest = std::min(lowest, indexOf(s) + 1);
    // Example: page [A,B,C,D] with C selected gives position 3 - 2 = 1; the page becomes [A,B,D],
    // and inserting after one object gives [A,C,B,D]. With the back object selected the position
    // is -1, which keeps it at the back.
    insertAt(lowest - 2, takeSelection());
    objectsChanged();
}

// ------------------------------------------------------------------ grouping

bool CVzDoc::SelectToGroup() {
    if (m_selection.empty()) return false;
    auto group = std::make_unique<CVzGroup>();
    group->setParent(this);
    // The new group always goes to the front of the page, whatever the members' places were, and
    // becomes the only selected object.
    for (auto& o : takeSelection()) group->add(std::move(o));  // in stacking order
    ObjectList one;
    one.push_back(std::move(group));
    insertAt(static_cast<int>(GetCurrentPageCol().size()), std::move(one));
    objectsChanged();
    return true;
}

bool CVzDoc::GropuToSelect() {
    // Every selected group is emptied by pull until it returns null, and the empty group is
    // dropped with the old list. All members of all groups go in together where the front-most
    // such group stood among the kept objects. Example: page [A,G,B] with G holding x and y gives
    // [A,x,y,B]. Selected objects that are not groups stay on the page but leave the selection.
    if (std::none_of(m_selection.begin(), m_selection.end(), [](const CVzObject* o) { return o->IsGroup(); }))
        return false;
    ObjectList& objects = GetCurrentPageCol();
    ObjectList kept, members;
    int place = 0;  // where the front-most group taken apart stood, among the objects kept
    for (auto& o : objects) {
        auto* group = IsItSelected(o.get()) ? dynamic_cast<CVzGroup*>(o.get()) : nullptr;
        if (!group || !group->IsGroup()) {
            kept.push_back(std::move(o));
            continue;
        }
        place = static_cast<int>(kept.size());
        while (auto member = group->pull()) members.push_back(std::move(member));
    }
    objects = std::move(kept);
    insertAt(place, std::move(members));
    objectsChanged();
    return true;
}

// ------------------------------------------------------------------ properties

namespace {
// An object's record as the project file holds it.
QByteArray recordBytes(const CVzObject& obj) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EvzWriter w(&buffer);
    obj.SaveEvz(w);
    // Flushed before reading the buffer, so everything the writer holds is in the returned bytes.
    w.flush();
    return buffer.data();
}
} // namespace

bool CVzDoc::SetProperty() {
    if (m_selection.size() != 1) return false;
    const int at = indexOf(m_selection.front());
    if (at < 0) return false;
    // The dialog edits a copy, so a cancelled dialog leaves the page object untouched;
    // m_propertySource names the original only while the dialog is open.
    std::unique_ptr<CVzObject> copy = m_selection.front()->CopyObj();
    copy->setParent(this);
    m_propertySource = m_selection.front();
    const bool confirmed = copy->SetProperty();
    m_propertySource = nullptr;
    // A dialog confirmed without a change (or a kind without a dialog) changes nothing
    // and leaves no undo step.
    if (!confirmed || recordBytes(*copy) == recordBytes(*m_selection.front())) return false;
    // The page is still as it was before the dialog: that is the step undo goes back to.
    PushBuffer();
    CVzObject* edited = copy.get();
    // Replacing the slot destroys the original object, so the selection is pointed at the edited
    // copy straight after.
    GetCurrentPageCol()[at] = std::move(copy);
    m_selection.assign(1, edited);
    m_child = nullptr;
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
    objectsChanged();
    return true;
}
