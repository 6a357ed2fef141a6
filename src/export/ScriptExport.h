#pragma once
#include <QString>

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

// The project has pictures / complete bitmap font sets (kept as read; this version does
// not write them into scripts yet).
bool HasPictures(const CVzDoc& doc);
bool HasFontSets(const CVzDoc& doc);
// True when the script of this kind should carry pictures or font sets of the project
// that this version leaves out: a terminal whose bitmap area were erased for it would
// get nothing back.
bool LeavesOutBitmapData(const CVzDoc& doc, Kind kind);

// "ファイルに出力": the model's script into a file, then the maintenance line and CR LF
// when the maintenance settings are enabled. The file is replaced only when everything
// was written. Throws EvzError (no line number) when the file cannot be written.
void WriteScriptFile(CVzDoc& doc, const QString& path);

} // namespace ScriptExport
