#include "widgets/CVzSW730.h"

#include "core/CVzDoc.h"
#include "core/EvzReader.h"
#include "core/EvzRecord.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"
#include "render/DrawSub.h"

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

// The record is the keyword line and a line "left,top,width,height,". Files of the
// older program hold the keyword line alone: when the next line does not begin like a
// number it belongs to the next record, so it is left unread and the switch keeps its
// defaults.
void CVzSW730::Fields(EvzRecord& rec) { rec.position(*this); }

void CVzSW730::Loadevz(EvzReader& r) {
    QStringView line;
    if (!readDataLineIfAny(r, line)) return;
    readRecordLine(r, line);
}

// The switch writes its touch area as the ordinary switch does on this terminal, so
// the terminal has something to watch: without it the switch would not exist there.
// A switch without a box has no area to watch and writes nothing.
void CVzSW730::ExportKsv730(ScriptOut& out, ProgressSink& p) const {
    if (IsEmptyBox()) return;
    const qint32 x1 = CLng(left()), y1 = CLng(top());
    const qint32 x2 = CLng(left() + width() - 1), y2 = CLng(top() + height() - 1);
    ScriptLineBuilder("T000,").num(x1).field(y1).field(x2).field(y2).ascii(",1").line(out);
    p.Add(ExportSizeKsv730());
}

long CVzSW730::ExportSizeKsv730() const { return IsEmptyBox() ? 0 : 4; }
