#pragma once
#include <QString>

#include "core/EvzError.h"

#include <functional>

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

// What writes a script of a kind: Write, or a stand-in (tests give scripts that fail).
using Writer = std::function<void(CVzDoc&, Kind, ScriptOut&, ProgressSink&)>;

// The file itself could not be created or replaced (as against an export that failed).
class FileError : public EvzError {
public:
    using EvzError::EvzError;
};

struct FileOptions {
    // Add the maintenance line and CR LF when the maintenance settings are enabled.
    bool withMaintenance = true;
    // false: the file is replaced only when everything was written. true: a failed
    // export leaves what was written (the checksum scratch file is summed as it stands).
    bool keepPartial = false;
};

// The one script-file writer: the script of `kind` (by `writer`) into the file at path,
// the exporters' weights added to progress. Throws FileError when the file cannot be
// created or replaced, and passes on what the export throws.
void WriteScriptFile(CVzDoc& doc, const QString& path, Kind kind, ProgressSink& progress,
                     const FileOptions& options = {}, const Writer& writer = Write);
// "ファイルに出力": the script of the document's model, with the maintenance line.
void WriteScriptFile(CVzDoc& doc, const QString& path);

// The page-information checksum file "SUMTEMP.tmp" (per-user cache folder) and the
// script it holds: the terminal's data format with every bitmap, a KSV740 its own
// script (the one its upload sends), so that the sums compare like with like.
QString ChecksumFilePath();
Kind ChecksumKind(short ksvType);

// The user-defined character records of every gaiji code, as the terminal takes them.
void WriteGaijiFile(const QString& path);

} // namespace ScriptExport
