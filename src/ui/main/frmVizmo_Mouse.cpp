// The tool state machine: mouse presses, moves, releases and double-clicks on the
// canvas, the keys, and arming the creation tools.
#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "core/ObjectKinds.h"
#include "memory/MemRef.h"
#include "shapes/CVzLines.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzClock_Calendar.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"
#include "ui/dialogs/frmKeypad.h"
#include "ui/main/EditorKinds.h"
#include "ui/main/VzCanvas.h"
#include "ui/main/frmVizmo.h"
#include "ui/panels/ucPageView.h"

#include <QMenu>

#include <cmath>

namespace {

bool isKeypadKey(const QString& key) {
    return key == QLatin1String("TENKEY") || key == QLatin1String("ALPHAKEY") || key == QLatin1String("KANAKEY");
}

// The widgets whose dialog opens before they are placed.
bool isWidgetKey(const QString& key) {
    static const QStringList keys = {QStringLiteral("SW"),       QStringLiteral("LAMP"),       QStringLiteral("COUNTER"),
                                     QStringLiteral("TEXTBOX"),  QStringLiteral("BARGRAPH"),   QStringLiteral("CHARTGRAPH"),
                                     QStringLiteral("TREND"),    QStringLiteral("METER"),      QStringLiteral("CLOCK"),
                                     QStringLiteral("CALENDAR")};
    return keys.contains(key);
}

} // namespace

const ObjectKind* frmVizmo::ToolKind(const QString& key) { return EditorKinds::KindOfTool(key); }

int frmVizmo::lineMode() const {
    if (m_toolKey == QLatin1String("TWOPOINT")) return 1;
    if (m_toolKey == QLatin1String("ANYPOINT")) return 2;
    if (m_toolKey == QLatin1String("STROKE")) return 3;
    return 0;
}

std::unique_ptr<CVzObject> frmVizmo::makeToolObject() const {
    const ObjectKind* kind = ToolKind(m_toolKey);
    if (!kind || !kind->make) return nullptr;
    std::unique_ptr<CVzObject> obj = kind->make();
    obj->setParent(m_doc.get());
    if (auto* line = dynamic_cast<CVzLines*>(obj.get())) line->LineMode = lineMode();
    return obj;
}

void frmVizmo::setPointer(Qt::CursorShape shape) {
    if (m_canvas->cursor().shape() != shape) m_canvas->setCursor(shape);
}

void frmVizmo::ArmTool(const QString& key) {
    toIdle();
    if (isKeypadKey(key)) {
        placeKeypad(key);
        return;
    }
    const ObjectKind* kind = ToolKind(key);
    if (!kind || !kind->make) return;
    m_doc->ClearSelect();
    m_toolKey = key;
    m_state = 1;
    m_movesToIgnore = 2;
    setPointer(Qt::CrossCursor);
    // A cancelled dialog leaves no tool armed; the selection was cleared all the same,
    // so its marks go from the canvas too.
    auto cancelled = [this] {
        toIdle();
        RedrawPage();
    };
    if (isWidgetKey(key)) {
        if (!prepareWidget()) {
            cancelled();
            return;
        }
    } else if (key == QLatin1String("TEXT") || key == QLatin1String("BITMAP")) {
        // A pointer-following tool: the dialog first, then the object hangs on the
        // pointer until the next click places it.
        std::unique_ptr<CVzObject> obj = makeToolObject();
        if (!obj->SetProperty()) {
            cancelled();
            return;
        }
        m_doc->SetAddobj(std::move(obj));
        m_doc->addStart(0, 0);
        m_held = true;
    }
    m_doc->QRedraw();
    m_canvas->update();
}

bool frmVizmo::prepareWidget() {
    std::unique_ptr<CVzObject> obj = makeToolObject();
    if (!obj) return false;
    bool follows = false;   // hangs on the pointer until a click places it
    bool withStart = true;  // starts at the page origin (the bitmap looks do not)
    if (auto* sw = dynamic_cast<CVzSW*>(obj.get())) {
        sw->ReName();
        sw->setBackColor(m_doc->CurrentBackColor());
    } else if (auto* lamp = dynamic_cast<CVzLamp*>(obj.get())) {
        lamp->setCaption(ObjectKinds::NextCaption(m_doc->OBJCOUNTER, lamp->FileKeyword()));
    } else if (auto* counter = dynamic_cast<CVzCounterBox*>(obj.get())) {
        // A counter box made here is spelt with the long vowel; one renamed after a
        // paste is not.
        counter->setCaption(QStringLiteral("カウンター") +
                            QString::number(m_doc->OBJCOUNTER.GetNewNO(QStringLiteral("COUNTER"))));
        follows = true;
    } else if (auto* field = dynamic_cast<CVzClock_Calendar*>(obj.get())) {
        // One calendar and one clock per page.
        const short kind = m_toolKey == QLatin1String("CLOCK") ? 1 : 0;  // OBJTYPE: 0 calendar, 1 clock
        if (m_doc->IsUsedClock_Calendar(kind) > 0) {
            m_doc->Ui().Message(kind == 1 ? QStringLiteral("時計は1ページに1つまでです")
                                          : QStringLiteral("カレンダーは1ページに1つまでです"));
            return false;
        }
        field->OBJTYPE = kind;
        follows = true;
    } else if (obj->VzType() == QLatin1String("TREND") || obj->VzType() == QLatin1String("METER")) {
        // Dragged out like a box once the dialog is confirmed.
        obj->ReName();
    } else {
        obj->ReName();
        follows = true;
    }
    if (!obj->SetProperty()) return false;
    if (auto* sw = dynamic_cast<CVzSW*>(obj.get()); sw && sw->FrameType == CVzSW::FrameBitmap) {
        follows = true;
        withStart = false;
    }
    if (auto* lamp = dynamic_cast<CVzLamp*>(obj.get()); lamp && lamp->LampType == CVzLamp::ShapeBitmap) {
        follows = true;
        withStart = false;
    }
    if (!follows) {
        m_prepared = std::move(obj);
        return true;
    }
    m_doc->SetAddobj(std::move(obj));
    if (withStart) m_doc->addStart(0, 0);
    m_held = true;
    return true;
}

void frmVizmo::placeKeypad(const QString& exType) {
    m_doc->ClearSelect();
    std::unique_ptr<CVzGroup> keypad = frmKeypad::CreateKeypad(this, *m_doc, exType);
    if (!keypad) {
        RedrawPage();
        return;
    }
    m_doc->PushBuffer();
    m_doc->SetAddobj(std::move(keypad));
    m_doc->AddSet();
    RedrawPage();
}

void frmVizmo::stMouseCatch() {
    m_held = false;
    m_state = 1;
}

void frmVizmo::CanvasMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
    m_dragDelay.start();
    m_delayPassed = false;
    m_pressSeen = true;
    m_popupShown = false;
    if (button != Qt::LeftButton || m_held) return;
    const QPointF p = PagePoint(pos, true);
    m_doc->PushBuffer();
    m_press = p;
    m_held = true;
    m_areaBand = false;
    pressOnPage(mods, p);
}

void frmVizmo::pressOnPage(Qt::KeyboardModifiers mods, QPointF p) {
    const double x = p.x(), y = p.y();
    m_doc->UpdateSelectBounds();
    if (m_state == 1) {
        int w = 0, h = 0;
        m_doc->GetDocSize(w, h);
        if (x < 0 || y < 0 || x > w || y > h) {
            m_held = false;
            return;
        }
        const bool prepared = m_prepared != nullptr;
        std::unique_ptr<CVzObject> obj = prepared ? std::move(m_prepared) : makeToolObject();
        if (!obj) {
            m_held = false;
            return;
        }
        // A shape drawn out gets what makes it unique (the KSV730 switch its key number);
        // a prepared widget got its name when it was prepared.
        if (!prepared) obj->ReName();
        m_doc->SetAddobj(std::move(obj));
        // The page's right and bottom edge dots are the last a drag can start on.
        m_doc->addStart(std::min<double>(x, w - 1), std::min<double>(y, h - 1));
        return;
    }
    if (m_state == 5) {
        m_doc->ClearSelect();
        m_state = 0;
        return;
    }
    CVzObject* hit = nullptr;
    // Ctrl picks among overlapping objects with the chooser.
    if (mods & Qt::ControlModifier) hit = m_doc->IsExistAllObjOnPoint(x, y);
    const int mark = hit ? 0 : m_doc->IsExistPoint(x, y, hit);
    if (!hit) {
        m_doc->ClearSelect();
        m_state = 0;
        return;
    }
    if (mark > 0 && m_doc->IsItSelected(hit)) {
        m_state = 3;
        m_marker = mark;
        m_grabbed = hit;
        return;
    }
    if (m_doc->IsSelect()) {
        if (CVzObject* child = m_doc->GetChildObject(x, y)) {
            m_state = 4;
            m_grabbed = child;
            return;
        }
    }
    if (m_doc->IsItSelected(hit)) {
        if (mods & Qt::ShiftModifier) m_doc->RemoveSelect(hit);
    } else {
        if (!(mods & Qt::ShiftModifier)) m_doc->ClearSelect();
        m_doc->AddSelect(hit);
    }
    m_state = 2;
    setPointer(Qt::SizeAllCursor);
    m_selLeft = m_doc->SelectLeft();
    m_selTop = m_doc->SelectTop();
    m_selRight = m_selLeft + m_doc->SelectWidth();
    m_selBottom = m_selTop + m_doc->SelectHeight();
    m_doc->UpdateSelectBounds();
    m_doc->QRedraw();
    m_canvas->update();
}

// With Shift a new box is made square: the shorter side is stretched to the longer,
// keeping the direction of the drag.
QPointF frmVizmo::squareDrag(QPointF p) const {
    const double dx = p.x() - m_press.x(), dy = p.y() - m_press.y();
    const double side = std::max(std::abs(dx), std::abs(dy));
    return QPointF(m_press.x() + (dx < 0 ? -side : side), m_press.y() + (dy < 0 ? -side : side));
}

QPointF frmVizmo::straightDrag(QPointF p) const {
    if (std::abs(p.x() - m_press.x()) > std::abs(p.y() - m_press.y())) return QPointF(p.x(), m_press.y());
    return QPointF(m_press.x(), p.y());
}

// With Shift a move keeps to one axis: vertical when the pointer lies above both or
// below both diagonals of the selection's box (as it was at the press), horizontal
// otherwise.
QPointF frmVizmo::shiftLimitedMove(QPointF p) const {
    const double w = m_selRight - m_selLeft, h = m_selBottom - m_selTop;
    bool vertical;
    if (w <= 0) {
        // A box without width (a vertical line) has no diagonals: the larger offset wins.
        vertical = std::abs(p.y() - m_press.y()) > std::abs(p.x() - m_press.x());
    } else {
        const double down = m_selTop + (p.x() - m_selLeft) * h / w;    // top-left to bottom-right
        const double up = m_selBottom - (p.x() - m_selLeft) * h / w;   // bottom-left to top-right
        vertical = (p.y() < down && p.y() < up) || (p.y() > down && p.y() > up);
    }
    return vertical ? QPointF(m_press.x(), p.y()) : QPointF(p.x(), m_press.y());
}

void frmVizmo::CanvasMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos) {
    showStatusPoint(PagePoint(pos, false));
    if (m_movesToIgnore > 0) {
        --m_movesToIgnore;
        return;
    }
    if (!m_held) {
        // Hover: the pointer tells what a press would do.
        if (m_state == 1) return;
        const QPointF p = PagePoint(pos, false);
        const int mark = m_doc->IsSelect() ? m_doc->IsExistMaker(p.x(), p.y()) : 0;
        if (mark == 1 || mark == 4)
            setPointer(Qt::SizeFDiagCursor);
        else if (mark == 2 || mark == 3)
            setPointer(Qt::SizeBDiagCursor);
        else if (m_doc->IsExistObjct(p.x(), p.y()))
            setPointer(Qt::PointingHandCursor);
        else
            setPointer(Qt::ArrowCursor);
        return;
    }
    Q_UNUSED(buttons);
    QPointF p = PagePoint(pos, true);
    const bool shift = mods & Qt::ShiftModifier;
    switch (m_state) {
    case 1:
        if (shift && lineMode() != 3) p = lineMode() ? straightDrag(p) : squareDrag(p);
        m_doc->AddDraw(p.x(), p.y());
        break;
    case 2:
        if (!m_delayPassed && (std::abs(p.x() - m_press.x()) <= 5 || std::abs(p.y() - m_press.y()) <= 5)) return;
        if (shift) p = shiftLimitedMove(p);
        m_doc->MoveDraw(m_press.x(), m_press.y(), p.x(), p.y());
        break;
    case 3: {
        if (!m_doc->ReSizeDraw(m_marker, m_press.x(), m_press.y(), p.x(), p.y(), m_grabbed, shift)) {
            m_held = false;
            break;
        }
        // The diagonal of the grabbed mark, mirrored once the pointer crossed the
        // opposite corner of the selection.
        const bool flipX = (m_marker == 1 || m_marker == 3) ? p.x() > m_selRight : p.x() < m_selLeft;
        const bool flipY = (m_marker == 1 || m_marker == 2) ? p.y() > m_selBottom : p.y() < m_selTop;
        const bool nwse = (m_marker == 1 || m_marker == 4) != (flipX != flipY);
        setPointer(nwse ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        break;
    }
    case 4:
        m_doc->ChildMoveDraw(m_press.x(), m_press.y(), p.x(), p.y());
        break;
    case 0:
    case 5:
        if (!m_areaBand && std::abs(p.x() - m_press.x()) <= 3 && std::abs(p.y() - m_press.y()) <= 3) return;
        m_areaBand = true;
        m_doc->AreaSelectDraw(m_press.x(), m_press.y(), p.x(), p.y());
        break;
    default:
        break;
    }
    m_canvas->update();
}

void frmVizmo::CanvasMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
    if (button == Qt::RightButton) {
        // The pop-up also cancels the rubber band of a left drag still in progress.
        m_popupShown = true;
        m_popup->popup(m_canvas->mapToGlobal(pos));
        return;
    }
    if (!m_held || button != Qt::LeftButton) return;
    QPointF p = PagePoint(pos, true);
    const bool shift = mods & Qt::ShiftModifier;
    const bool click = p == m_press;
    if (!click || m_state == 1) {
        switch (m_state) {
        case 1:
            switch (lineMode()) {
            case 0:
                if (shift && m_doc->Addobj() && m_doc->Addobj()->IsResizeble())
                    p = squareDrag(p);
                m_doc->AddDraw(p.x(), p.y());
                m_doc->AddSet();
                break;
            case 1:
                if (shift) p = straightDrag(p);
                m_doc->addPOINT(p.x(), p.y());
                m_doc->AddSet();
                break;
            case 2:
                // The continuous line takes a point at each release and goes on from it
                // until the double-click.
                if (shift) p = straightDrag(p);
                m_doc->addPOINT(p.x(), p.y());
                m_press = p;
                m_canvas->update();
                return;
            default:
                m_doc->AddSet();
                break;
            }
            break;
        case 2:
            if (m_delayPassed || (std::abs(p.x() - m_press.x()) > 5 && std::abs(p.y() - m_press.y()) > 5)) {
                if (shift) p = shiftLimitedMove(p);
                m_doc->MoveSet(m_press.x(), m_press.y(), p.x(), p.y());
            }
            break;
        case 3:
            m_doc->ReSizeSet(m_marker, m_press.x(), m_press.y(), p.x(), p.y(), m_grabbed, shift);
            break;
        case 4:
            m_doc->ChildMoveSet(m_press.x(), m_press.y(), p.x(), p.y());
            break;
        case 0:
        case 5:
            if (!m_popupShown) m_doc->AreaSelectSet(m_press.x(), m_press.y(), p.x(), p.y());
            break;
        default:
            break;
        }
    }
    releaseDone();
}

void frmVizmo::releaseDone() {
    m_state = 0;
    m_held = false;
    m_toolKey.clear();
    m_grabbed = nullptr;
    m_areaBand = false;
    if (m_doc->Addobj()) m_doc->SetAddobj(nullptr);
    setPointer(Qt::ArrowCursor);
    RedrawPage();
    m_pageView->CurentPageView();
}

void frmVizmo::CanvasDblClick(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint) {
    if (button != Qt::LeftButton) return;
    if (m_state == 1 && lineMode() == 2 && m_doc->Addobj()) {
        m_doc->addEnd();
        m_doc->AddSet();
        releaseDone();
        return;
    }
    if (m_state == 0 && !m_held && m_doc->IsSelect()) {
        showProperties();
    }
    setPointer(Qt::ArrowCursor);
}

bool frmVizmo::KeyDown(int key, Qt::KeyboardModifiers mods) {
    Q_UNUSED(mods);
    if (m_doc->IsSelect()) {
        double dx = 0, dy = 0;
        switch (key) {
        case Qt::Key_Tab:
            m_doc->NextSelect();
            m_doc->QRedraw();
            m_canvas->update();
            return true;
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Down: dy = 1; break;
        default: return false;
        }
        const double l = m_doc->SelectLeft(), t = m_doc->SelectTop();
        m_doc->UpdateSelectBounds();
        m_doc->MoveSet(l, t, l + dx, t + dy);
        RedrawPage();
        return true;
    }
    if (key == Qt::Key_Escape && m_state == 1) {
        toIdle();
        m_doc->QRedraw();
        m_canvas->update();
        return true;
    }
    return false;
}

void frmVizmo::MemDrag(int x, int y, int memType, int memIndex) {
    // A counter memory dropped on the page becomes a counter box showing it, a text
    // memory a text box; other memories make nothing.
    const QPoint local = m_canvas->mapFromGlobal(QPoint(x, y));
    const QPointF p = PagePoint(local, true);
    int w = 0, h = 0;
    m_doc->GetDocSize(w, h);
    if (p.x() < 0 || p.y() < 0 || p.x() > w || p.y() > h) return;
    if (memType != Vizmo_Define::MemCounter && memType != Vizmo_Define::MemText) return;
    toIdle();
    m_doc->PushBuffer();
    m_doc->ClearSelect();
    // The box's size at its defaults keeps it on the page.
    const double width = memType == Vizmo_Define::MemCounter ? 40 : 160;
    const double top = std::min(p.y(), double(h - 16));
    const double left = std::min(p.x(), w - width);
    std::unique_ptr<CVzObject> obj;
    if (memType == Vizmo_Define::MemCounter) {
        auto box = std::make_unique<CVzCounterBox>();
        box->memIndex = short(memIndex);
        box->RefIndex = -1;
        obj = std::move(box);
    } else {
        auto box = std::make_unique<CVzTextBox>();
        box->memIndex = short(memIndex);
        box->RefIndex = -1;
        obj = std::move(box);
    }
    obj->setParent(m_doc.get());
    obj->setTop(top);
    obj->setLeft(left);
    obj->setBackColor(m_doc->CurrentBackColor());
    obj->setForeColor(m_doc->currentForeColor());
    obj->ReName();
    m_doc->SetAddobj(std::move(obj));
    m_doc->AddSet();
    RedrawPage();
    m_pageView->CurentPageView();
}
