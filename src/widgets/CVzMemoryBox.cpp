/*
 * Shared behaviour of the memory-filled boxes: colour setters that skip the transparent value -1,
 * the reference text built from the memory fields, hit testing by the box, placing by following
 * the pointer, and parts saving. Parts saving writes the record of an unbound copy unless the
 * document keeps memories in parts.
 */
#include "widgets/CVzMemoryBox.h"

#include "core/CVzDoc.h"
#include "core/Vizmo_Define.h"
#include "memory/MemRef.h"
#include "render/DrawSub.h"

using Vizmo_Define::CLng;

CVzMemoryBox::CVzMemoryBox(short alignment) : Alignment(alignment) {
    bcolor.setRGBColor(0);
    FColor.setRGBColor(0);
}

void CVzMemoryBox::setForeColor(qint32 rgb) {
    if (rgb != -1) FColor.setRGBColor(rgb);
}

void CVzMemoryBox::setBackColor(qint32 rgb) {
    if (rgb != -1) bcolor.setRGBColor(rgb);
}

QString CVzMemoryBox::RefText() const {
    return Vizmo_Define::MemRefText(MemType(), memIndex, IsRef, RefIndex, RefOffset);
}

bool CVzMemoryBox::IsExistPoint(double x, double y) const {
    return DrawSub::PointInBox(left(), top(), width(), height(), x, y);
}

void CVzMemoryBox::addStart(double x, double y) { startAtPointer(x, y); }

void CVzMemoryBox::AddDraw(QPainter& hdc, qint32 /*colour*/, double x, double y) { followPointer(hdc, x, y); }

void CVzMemoryBox::SavePvz(EvzWriter& w) const {
    if (Parent() && Parent()->PartsWithMeminfo) {
        SaveEvz(w);
        return;
    }
    // Parts go without their memory unless the project asks to keep it.
    std::unique_ptr<CVzObject> copy = CopyObj();
    // CopyObj returns the derived type, so this cast holds and the derived SaveEvz writes the copy
    // with its memory cleared, leaving this object unchanged.
    auto& unbound = static_cast<CVzMemoryBox&>(*copy);
    unbound.memIndex = -1;
    unbound.IsRef = false;
    unbound.RefIndex = -1;
    unbound.RefOffset = -1;
    unbound.SaveEvz(w);
}
