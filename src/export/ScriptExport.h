#pragma once

class CVzDoc;
class ProgressSink;
class ScriptOut;

// Chooses the document's exporter for its model and runs it: the one entry used by the
// file export, the upload and the checksum pass.
namespace ScriptExport {

enum class Kind { Ksv730, Ksv850, Ksv740, Ksv850DEMO };

// Model code 0 KSV730, 2 KSV740, 3 demonstration unit, 1/4/5 (and anything else) KSV850.
Kind KindForModel(short ksvType);
// The progress maximum of that export.
long Size(CVzDoc& doc, Kind kind);
// Writes the whole script. Throws EvzError when the output refuses bytes.
void Write(CVzDoc& doc, Kind kind, ScriptOut& out, ProgressSink& progress);

} // namespace ScriptExport
