#pragma once
#include "core/CVzObject.h"
#include "core/ScriptOut.h"

#include <QByteArray>

// What one object writes for a terminal model (or as C), and the progress it counts.
namespace ShapeScript {

enum Model { Ksv850, Ksv740, Ksv730, Demo, C };

inline BufferScriptOut Export(const CVzObject& o, Model m, long* steps = nullptr) {
    BufferScriptOut out;
    ProgressSink p;
    switch (m) {
    case Ksv850: o.ExportKsv850(out, p); break;
    case Ksv740: o.ExportKsv740(out, p); break;
    case Ksv730: o.ExportKsv730(out, p); break;
    case Demo: o.ExportKsv850DEMO(out, p); break;
    case C: o.ExportC(out); break;
    }
    if (steps) *steps = p.Value();
    return out;
}

} // namespace ShapeScript
