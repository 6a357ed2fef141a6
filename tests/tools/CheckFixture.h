#pragma once
// The small projects of the project check and of the memory uses: built in code from
// the real objects, so that each case changes one thing of a project that is clean.
#include "core/CVzDoc.h"
#include "core/CVzPageCollection.h"
#include "core/VzGlobals.h"
#include "memory/CVzIoAction.h"
#include "memory/CVzMemAction.h"
#include "shapes/CVzRect.h"
#include "widgets/CVzCounterBox.h"
#include "widgets/CVzIf.h"
#include "widgets/CVzSW.h"

#include <memory>

namespace checkfixture {

inline std::unique_ptr<CVzMemAction> counterAction(short dest, short opcode, const char* value) {
    auto a = std::make_unique<CVzMemAction>();
    a->memType = 1;
    a->DestType = CVzMemAction::DestMemory;
    a->DestMemIndex = dest;
    a->OPCODE = opcode;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = QString::fromUtf8(value);
    return a;
}

// MSdest = MSsrc
inline std::unique_ptr<CVzMemAction> copyAction(short dest, short src) {
    auto a = counterAction(dest, 0, "");
    a->SrcType = CVzMemAction::SrcMemory;
    a->SrcMemIndex = src;
    return a;
}

inline std::unique_ptr<CVzMemAction> jumpAction(int page) {
    auto a = std::make_unique<CVzMemAction>();
    a->memType = 1;
    a->DestType = CVzMemAction::DestPage;
    a->OPCODE = 0;
    a->SrcType = CVzMemAction::SrcConstant;
    a->Value = QString::number(page);
    return a;
}

template <class T> T* place(CVzDoc& doc, int page, std::unique_ptr<T> o, const QString& caption, double x, double y,
                            double w = 0, double h = 0) {
    doc.changepage(page);
    T* raw = o.get();
    o->setParent(&doc);
    if constexpr (requires { o->setCaption(caption); }) o->setCaption(caption);
    o->setLeft(x);
    o->setTop(y);
    if (w > 0) o->setWidth(w);
    if (h > 0) o->setHeight(h);
    doc.GetPage(page)->PageDATA.push_back(std::move(o));
    return raw;
}

inline CVzSW* addSwitch(CVzDoc& doc, int page, const QString& caption, double x, double y) {
    return place(doc, page, std::make_unique<CVzSW>(), caption, x, y, 60, 40);
}

inline CVzCounterBox* addCounter(CVzDoc& doc, int page, const QString& caption, short memory, double x, double y) {
    auto box = std::make_unique<CVzCounterBox>();
    box->memIndex = memory;
    return place(doc, page, std::move(box), caption, x, y);
}

// The clean project (model KSV850 with extended functions): page 1 has switch SW1,
// which adds 1 to MS001 and jumps to page 2, and counter box CB1 showing MS001; page 2
// has switch SW2, which jumps back to page 1. The check finds nothing in it.
struct Clean {
    CVzDoc doc;
    CVzSW* sw1 = nullptr;
    CVzCounterBox* cb1 = nullptr;
    CVzSW* sw2 = nullptr;

    Clean() {
        ResetVzGlobals();
        doc.SetKsvType(4);
        sw1 = addSwitch(doc, 1, QStringLiteral("SW1"), 10, 10);
        sw1->PressMA.Add(counterAction(1, 1, "1"));
        sw1->PressMA.Add(jumpAction(2));
        cb1 = addCounter(doc, 1, QStringLiteral("CB1"), 1, 100, 10);
        sw2 = addSwitch(doc, 2, QStringLiteral("SW2"), 10, 10);
        sw2->PressMA.Add(jumpAction(1));
        doc.changepage(1);
    }
    ~Clean() { ResetVzGlobals(); }
    CVzPageCollection& page(int n) {
        if (!doc.GetPage(n)) {
            const int current = doc.GetCurrentPage();
            doc.changepage(n);
            doc.changepage(current);
        }
        return *doc.GetPage(n);
    }
};

} // namespace checkfixture
