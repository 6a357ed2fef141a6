#include "widgets/CVzSW730.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

#include <algorithm>
#include <vector>

using Vizmo_Define::CLng;

void CVzSW730::SetSW(qint32 number, qint32 buzzer) {
    m_switchNo = number;
    if (buzzer == -1) m_buzzer = true;
}

std::unique_ptr<CVzObject> CVzSW730::CopyObj() const {
    auto copy = std::make_unique<CVzSW730>();
    copy->setParent(Parent());
    copy->m_startX = m_startX;
    copy->m_startY = m_startY;
    copy->setLeft(left());
    copy->setTop(top());
    copy->setWidth(width());
    copy->setHeight(height());
    copy->m_switchNo = m_switchNo;
    copy->IsMoveLock = IsMoveLock;
    return copy;
}

namespace {
// A switch without a box (a keyword line of an older file with no box line after it)
// is shown as a guide box of this size with the warning mark, so that it can be found,
// selected and given a size.
constexpr int kMarkSize = 16;
}

bool CVzSW730::IsEmptyBox() const { return CLng(width()) < 1 || CLng(height()) < 1; }

bool CVzSW730::IsExistPoint(double x, double y) const {
    if (IsEmptyBox()) return DrawSub::PointInBox(left(), top(), kMarkSize, kMarkSize, x, y);
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}

void CVzSW730::ReDraw(QPainter& hdc) const {
    if (IsEmptyBox()) {
        // Shown even while guides are hidden: the switch does nothing on the terminal.
        DrawSub::DrawGuideBox(hdc, CLng(left()), CLng(top()), kMarkSize, kMarkSize);
        DrawSub::DrawWarningMark(hdc, CLng(left()), CLng(top()));
        return;
    }
    const CVzDoc* doc = Parent();
    if (doc && !doc->IsDrawGuide) return;
    DrawSub::DrawGuideBox(hdc, CLng(left()), CLng(top()), CLng(width()), CLng(height()));
}

// The record is the keyword line and a line "left,top,width,height,[key number,]". The key
// number is written only when it is not 0, so a file without it reads as before. Files of the
// older program hold the keyword line alone: when the next line does not begin like a
// number it belongs to the next record, so it is left unread and the switch keeps its
// defaults.
void CVzSW730::Fields(EvzRecord& rec) {
    rec.position(*this);
    if (rec.reading() || m_switchNo != 0) rec.number(m_switchNo);
}

void CVzSW730::Loadevz(EvzReader& r) {
    QStringView line;
    if (!readDataLineIfAny(r, line)) return;
    readRecordLine(r, line);
    m_switchNo = std::clamp<qint32>(m_switchNo, 0, MaxKeyNo);
}

// The switch writes its touch area under its key number, as the ordinary switch does, so
// the terminal has something to watch: without it the switch would not exist there.
// A switch without a box has no area to watch and writes nothing.
void CVzSW730::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    if (IsEmptyBox()) return;
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    const QByteArray key = QByteArray::number(std::clamp<qint32>(m_switchNo, 0, MaxKeyNo)).rightJustified(3, '0');
    ScriptLineBuilder("T").ascii(key.constData()).ascii(",").num(x1).field(y1).field(x2).field(y2).ascii(",1")
        .line(out);
    p.Add(ExportSizeKsv730());
}

long CVzSW730::ExportSizeKsv730() const { return IsEmptyBox() ? 0 : 4; }

// --- key numbers ---------------------------------------------------------------------

namespace {
// The page list that holds `sw`, null while it is on none.
const ObjectList* placedOn(const CVzSW730& sw) {
    const CVzDoc* doc = sw.Parent();
    if (!doc) return nullptr;
    for (int n = 1; n <= CVzDoc::MaxPage; ++n)
        if (const CVzPageCollection* page = doc->GetPage(n))
            for (const auto& o : page->PageDATA)
                if (o.get() == &sw) return &page->PageDATA;
    return nullptr;
}
} // namespace

const ObjectList* CVzSW730::PageList() const {
    if (const ObjectList* placed = placedOn(*this)) return placed;
    CVzDoc* doc = Parent();
    return doc ? &doc->GetCurrentPageCol() : nullptr;
}

qint32 CVzSW730::FreeKeyNo(const ObjectList& objects, const CVzSW730* except) {
    std::vector<bool> taken(MaxKeyNo + 1, false);
    for (const auto& o : objects)
        if (const auto* sw = dynamic_cast<const CVzSW730*>(o.get()); sw && sw != except)
            if (sw->m_switchNo >= 0 && sw->m_switchNo <= MaxKeyNo) taken[size_t(sw->m_switchNo)] = true;
    for (qint32 n = 0; n <= MaxKeyNo; ++n)
        if (!taken[size_t(n)]) return n;
    return -1;
}

// The copy being edited in the properties dialog stands for its original, which is not
// counted against it.
bool CVzSW730::IsKeyNoTaken(qint32 number) const {
    const ObjectList* objects = PageList();
    if (!objects) return false;
    const CVzObject* original = Parent()->PropertySource();
    for (const auto& o : *objects)
        if (const auto* sw = dynamic_cast<const CVzSW730*>(o.get());
            sw && sw != this && sw != original && sw->m_switchNo == number)
            return true;
    return false;
}

void CVzSW730::ReName() {
    if (!IsKeyNoTaken(m_switchNo)) return;
    if (const qint32 free = FreeKeyNo(*PageList(), this); free >= 0) m_switchNo = free;
}

// Drawn like a box: the dialog is for a switch already on its page (or the copy the
// properties command edits in its place).
bool CVzSW730::SetProperty() {
    const CVzDoc* doc = Parent();
    if (!doc) return true;
    return placedOn(*this) || doc->PropertySource() ? CVzObject::SetProperty() : true;
}
