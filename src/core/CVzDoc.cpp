/*
 * Carries out the open project's page slots, view hookup, picture-use queries, selection and the
 * drag that creates an object. Pages live in m_pages at 1 to MaxPage; changepage makes a missing
 * slot on its first visit. An object is created in order: SetAddobj, addStart, repeated AddDraw
 * (addPOINT and addEnd for lines), then AddSet, which moves it onto the current page and selects
 * it. Views hear of each change only through the signals raised here.
 */
#include "core/CVzDoc.h"

#include "core/CVzObject.h"
#include "core/VzGlobals.h"
#include "core/Vizmo_Define.h"
#include "shapes/CVzGroup.h"
#include "shapes/CVzImage.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "shapes/CVzLines.h"

#include <algorithm>
#include <functional>

CVzDoc::CVzDoc(QObject* parent) : QObject(parent) {
    // Levels 3 become 255 each way, so a new project starts with white backgrounds and black
    // foregrounds.
    m_backColor.SetVzColor(3, 3, 3);
    m_foreColor.SetVzColor(0, 0, 0);
    CommonIoActions.SetMemLists(&MemLists);
    connect(&vzBmpFont, &CVzFontSets::ReqPespons, this, &CVzDoc::ReqPespons);
    auto page = std::make_unique<CVzPageCollection>();
    page->title = QStringLiteral("ページ1");
    page->SetDoc(this);
    m_pages[1] = std::move(page);
    // A picture replaced in its slot changes how pages look (its images have already
    // moved back onto the page themselves): views repaint.
    connect(&vzImageList, &CVzPictures::ChangedPic, this, [this] { Q_EMIT ObjectChanged(); });
    // Called last, so the saved digest already includes the first page made above.
    SetIsChanged(false);  // a new project is the saved state until something differs from it
}

// Empties the selection, the dragged label, the clipboard, the undo steps and the object being
// added while the pages that own the objects still exist.
CVzDoc::~CVzDoc() {
    m_selection.clear();
    m_child = nullptr;
    m_clip.clear();
    m_undo.clear();
    m_addobj.reset();
}

CVzPageCollection* CVzDoc::GetPage(int n) const {
    // Slot 0 and numbers outside 1 to MaxPage give nullptr, as does an empty slot.
    if (n < 1 || n > MaxPage) return nullptr;
    return m_pages[n].get();
}

ObjectList& CVzDoc::GetCurrentPageCol() {
    if (CVzPageCollection* p = GetPage(m_currentPage)) return p->PageDATA;
    // An empty current slot hands out m_noPage, so callers always get a list.
    return m_noPage;
}

// n is clamped, so 300 shows page 255 and 0 shows page 1. The selection is dropped only when the
// page really changes, but the undo stack is cleared and PageChanged raised on every call.
void CVzDoc::changepage(int n) {
    const int previous = m_currentPage;
    if (n > MaxPage) n = MaxPage;
    if (n < 1) n = 1;
    if (!m_pages[n]) {
        auto page = std::make_unique<CVzPageCollection>();
        page->title = QStringLiteral("ページ") + Vizmo_Define::FormatNumber(n);
        page->SetDoc(this);
        m_pages[n] = std::move(page);
    }
    if (n != m_currentPage) {
        ClearSelection();
        m_currentPage = n;
    }
    BufferClear();
    Q_EMIT PageChanged(previous);
}

void CVzDoc::SetPage(int n, std::unique_ptr<CVzPageCollection> page) {
    if (n < 1 || n > MaxPage) return;
    // Selected objects belong to the page being replaced, so their pointers must go before the old
    // page is destroyed.
    if (n == m_currentPage) {
        m_selection.clear();
        m_child = nullptr;
    }
    if (page) page->SetDoc(this);
    m_pages[n] = std::move(page);
}

void CVzDoc::SetDocSize(int width, int height) {
    m_docWidth = width;
    m_docHeight = height;
    // The surface is rebuilt at the new size only when one existed; otherwise it stays unmade
    // until a view is set.
    if (!m_surface.isNull()) {
        m_surface = QImage();
        ensureSurface();
    }
    if (m_view) m_view->DocSizeChanged();
}

void CVzDoc::SetView(CVzView* view) {
    m_view = view;
    if (view)
        ensureSurface();
    else {
        m_surface = QImage();
        m_canvas = QImage();
    }
}

void CVzDoc::setIsViewGride(bool v) {
    m_viewGrid = v;
    if (m_view) m_view->SetGridChecks(m_viewGrid, m_snap);
}

void CVzDoc::setIsSnap(bool v) {
    m_snap = v;
    if (m_view) m_view->SetGridChecks(m_viewGrid, m_snap);
}

void CVzDoc::SetKsvType(short type) {
    // CurrentKsvType is the model code that CVzColor's conversions read, so colours change meaning
    // from here on.
    KSVTYPE = type;
    CurrentKsvType = type;
    vzImageList.SetMode(type);
    if (m_view) m_view->SetMenusForType(type);
}

bool CVzDoc::IsUsedBitmap(const CVzImage& image) const { return IsUsedBitmap(image.Index, &image); }

// Scans every page and goes into groups recursively. An object equal to except is skipped, and
// when it is a group its members are skipped with it.
bool CVzDoc::IsUsedBitmap(qint32 index, const CVzObject* except) const {
    // Members of groups (keypads, grouped images) show pictures as well as the page's own objects.
    const std::function<bool(const CVzObject&)> uses = [&](const CVzObject& obj) {
        if (&obj == except) return false;
        if (const auto* group = dynamic_cast<const CVzGroup*>(&obj))
            return std::any_of(group->GetCol().begin(), group->GetCol().end(),
                               [&](const auto& m) { return uses(*m); });
        if (const auto* image = dynamic_cast<const CVzImage*>(&obj)) return image->Index == index;
        if (const auto* sw = dynamic_cast<const CVzSW*>(&obj))
            return sw->FrameType == CVzSW::FrameBitmap && (sw->OnBitmap == index || sw->OffBitmap == index);
        if (const auto* lamp = dynamic_cast<const CVzLamp*>(&obj))
            return lamp->LampType == CVzLamp::ShapeBitmap &&
                   (lamp->TrueBitmap == index || lamp->FalseBitmap == index);
        return false;
    };
    for (int n = 1; n <= MaxPage; ++n) {
        const CVzPageCollection* page = m_pages[n].get();
        if (!page) continue;
        for (const auto& obj : page->PageDATA)
            if (uses(*obj)) return true;
    }
    return false;
}

void CVzDoc::SelectObject(CVzObject* obj, bool add) {
    // A null obj without add only clears the selection; an object already selected is not added
    // twice.
    if (!add) m_selection.clear();
    if (obj && std::find(m_selection.begin(), m_selection.end(), obj) == m_selection.end()) m_selection.push_back(obj);
    UpdateSelectBounds();
    Q_EMIT ObjectSelected();
}

QString CVzDoc::GetDrawingObjectType() const { return m_addobj ? m_addobj->VzType() : QString(); }

QString CVzDoc::GetSelectObjectType() const {
    if (m_selection.empty()) return QStringLiteral("NO_OBJECT");
    if (m_selection.size() == 1) return m_selection.front()->VzType();
    return QStringLiteral("UNKNOW");
}

int CVzDoc::IsUsedClock_Calendar(int kind) const {
    // A page holds one calendar and one clock; only the page's own objects count, not
    // the members of its groups.
    const CVzPageCollection* page = GetPage(m_currentPage);
    // An empty current slot counts as zero.
    if (!page) return 0;
    int count = 0;
    for (const auto& obj : page->PageDATA) {
        const auto* field = dynamic_cast<const CVzClock_Calendar*>(obj.get());
        if (field && field->OBJTYPE == kind) ++count;
    }
    return count;
}

void CVzDoc::SetAddobj(std::unique_ptr<CVzObject> obj) {
    m_addobj = std::move(obj);
    if (m_addobj) m_addobj->setParent(this);
    m_addDrawn = false;
}

bool CVzDoc::addStart(double x, double y) {
    if (!m_addobj) return false;
    // The press must lie on the page: with the default width of 320, x from 0 to 319 is accepted.
    if (!(x >= 0 && x <= m_docWidth - 1 && y >= 0 && y <= m_docHeight - 1)) return false;
    m_addobj->addStart(x, y);
    // Switches keep their own foreground colour; every other kind takes the current one.
    if (m_addobj->VzType() != QLatin1String("SW")) m_addobj->setForeColor(currentForeColor());
    m_addobj->setBackColor(CurrentBackColor());
    m_addDrawn = false;
    return true;
}

void CVzDoc::AddDraw(double x, double y, QPainter& hdc) {
    if (!m_addobj) return;
    // Resizable objects clamp the point itself. Fixed-size ones keep the whole object on the page:
    // with width 320 and an object 50 wide, x 300 becomes 270.
    if (m_addobj->IsResizeble()) {
        x = std::clamp(x, 0.0, double(m_docWidth - 1));
        y = std::clamp(y, 0.0, double(m_docHeight - 1));
    } else {
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        if (x + m_addobj->width() >= m_docWidth) x = m_docWidth - m_addobj->width();
        if (y + m_addobj->height() >= m_docHeight) y = m_docHeight - m_addobj->height();
    }
    // The earlier band is drawn again at its old point before the new one, so an inverting paint
    // takes it away.
    if (m_addDrawn) m_addobj->AddDraw(hdc, 0, m_addX, m_addY);
    m_addobj->AddDraw(hdc, 0, x, y);
    m_addX = x;
    m_addY = y;
    m_addDrawn = true;
}

void CVzDoc::addPOINT(double x, double y) {
    if (auto* line = dynamic_cast<CVzLines*>(m_addobj.get())) line->addPOINT(x, y);
}

void CVzDoc::addEnd() {
    if (auto* line = dynamic_cast<CVzLines*>(m_addobj.get())) line->addEnd();
}

void CVzDoc::AddSet() {
    if (!m_addobj) return;
    m_addobj->setParent(this);
    // The raw pointer is taken before the move empties m_addobj.
    CVzObject* obj = m_addobj.get();
    GetCurrentPageCol().push_back(std::move(m_addobj));
    SelectObject(obj);
    m_addDrawn = false;
    m_addX = m_addY = 0;
    Q_EMIT ObjectChanged();
}
