// placeholder until the document exporters are written
#include "core/CVzDoc.h"
void CVzDoc::ExportKsv730(ScriptOut&, ProgressSink&) {}
void CVzDoc::ExportKsv740(ScriptOut&, ProgressSink&) {}
void CVzDoc::ExportKsv850(ScriptOut&, ProgressSink&) {}
void CVzDoc::ExportKsv850DEMO(ScriptOut&, ProgressSink&) {}
long CVzDoc::ExportSizeKsv730() { return 0; }
long CVzDoc::ExportSizeKsv740() { return 0; }
long CVzDoc::ExportSizeKsv850() { return 0; }
long CVzDoc::ExportSizeKsv850DEMO() { return 0; }
