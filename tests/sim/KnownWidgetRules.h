#pragma once
// Where the rules of the widget rows of KnownDifferences.h apply on a page: the dots of
// a widget the editor shows with sample data or looks the terminal cannot know.
#include "KnownDifferences.h"

#include "core/CVzDoc.h"
#include "core/CVzObject.h"
#include "memory/CVzCounterMemory.h"
#include "memory/CVzTextMemory.h"
#include "widgets/CVzCounterBox.h"
#include "shapes/CVzGroup.h"
#include "widgets/CVzLamp.h"
#include "widgets/CVzMemoryBox.h"
#include "widgets/CVzMeter.h"
#include "widgets/CVzSW.h"
#include "widgets/CVzTextBox.h"

#include <QRect>

#include <vector>

namespace KnownWidgetRules {

inline bool IsWidgetRule(KnownRule r) {
    return r == KnownRule::SampleBox || r == KnownRule::SwitchFrameCorners || r == KnownRule::LampTrueLook ||
           r == KnownRule::CounterSample || r == KnownRule::TextSample || r == KnownRule::GuideDots ||
           r == KnownRule::WarningMark;
}

// The start value of a counter memory as the script sends it; nullopt-like false when the
// reference is indirect or unset.
inline bool startValue(const CVzDoc& doc, short memIndex, bool isRef, qint64* out) {
    if (isRef || memIndex < 0) return false;
    const CVzCounterMemory* m = doc.vzCounterMEM.GetItem(memIndex);
    if (!m) return false;
    *out = m->Value();
    return true;
}

// The boxes a widget rule leaves out of the comparison (none when the widget shows what
// the terminal shows). box is the object's box as the editor keeps it.
inline std::vector<QRect> Boxes(const CVzDoc& doc, const CVzObject& o, KnownRule rule, const QRect& box, int model) {
    switch (rule) {
    case KnownRule::SampleBox:
        // Graph lines reach one dot beyond their box.
        return {box.adjusted(0, 0, 1, 1)};
    case KnownRule::SwitchFrameCorners: {
        const auto* sw = dynamic_cast<const CVzSW*>(&o);
        if (!sw || sw->FrameType != CVzSW::Frame3D) return {};
        return {QRect(box.right(), box.top(), 1, 1), QRect(box.left(), box.bottom(), 1, 1)};
    }
    case KnownRule::LampTrueLook: {
        const auto* lamp = dynamic_cast<const CVzLamp*>(&o);
        if (!lamp || lamp->ViewValue) return {box};
        qint64 v = 0;
        if (!startValue(doc, lamp->memIndex, lamp->IsRef, &v)) return {};  // no memory: the false look
        const qint64 c = lamp->cmpValue;
        const bool holds = lamp->CMPCODE == 0 ? v == c : lamp->CMPCODE == 1 ? v > c : lamp->CMPCODE == 2 ? v < c : v != c;
        if (!holds) return {};
        const auto boxOf = [](const CVzLabel& l) {
            return QRect(qRound(l.left()), qRound(l.top()), qRound(l.width()), qRound(l.height()));
        };
        return {box, boxOf(lamp->m_Label), boxOf(lamp->m_label2)};
    }
    case KnownRule::CounterSample: {
        const auto* cb = dynamic_cast<const CVzCounterBox*>(&o);
        qint64 v = 0;
        if (!cb) return {box};
        if (model == 1 && cb->IsWideFont == 2) {
            // Shown in half-width digits: the terminal's box may be larger than the editor's.
            const int fx = cb->size == 2 ? 2 : cb->size == 3 ? 3 : 1, fy = cb->size == 0 ? 1 : cb->size == 3 ? 3 : 2;
            const int n = cb->Colum;
            return {box, QRect(box.left(), box.top(), n * 8 * fx + cb->pitch * (n - 1), 16 * fy)};
        }
        if (cb->signType == 1 || (cb->IsWideFont == 1 && cb->signType != 0) || (cb->signType != 0 && model == 1))
            return {box};
        if (cb->memIndex < 0 && !cb->IsRef) return {};  // no memory: 0
        if (startValue(doc, cb->memIndex, cb->IsRef, &v) && v == 0) return {};
        return {box};
    }
    case KnownRule::TextSample: {
        const auto* tb = dynamic_cast<const CVzTextBox*>(&o);
        if (tb && !tb->IsRef && tb->memIndex >= 0) {
            const CVzTextMemory* m = doc.vzTextMEM.GetItem(tb->memIndex);
            if (m && m->Value() == tb->Caption()) return {};
        }
        return {box};
    }
    case KnownRule::GuideDots: {
        const auto* sw = dynamic_cast<const CVzSW*>(&o);
        return sw && sw->FrameType == CVzSW::FrameClear ? std::vector<QRect>{box} : std::vector<QRect>{};
    }
    case KnownRule::WarningMark: {
        const QRect mark(box.left() + 4, box.top() + 3, 4, 12);
        if (const auto* g = dynamic_cast<const CVzGroup*>(&o)) return g->ExType.isEmpty() ? std::vector<QRect>{} : std::vector<QRect>{mark};
        bool unbound = false;
        if (const auto* l = dynamic_cast<const CVzLamp*>(&o)) unbound = l->IsUnbound();
        if (const auto* m = dynamic_cast<const CVzMemoryBox*>(&o)) unbound = m->IsUnbound();
        if (const auto* m = dynamic_cast<const CVzMeter*>(&o)) unbound = m->IsUnbound();
        return unbound ? std::vector<QRect>{mark} : std::vector<QRect>{};
    }
    default: return {box};
    }
}

} // namespace KnownWidgetRules
