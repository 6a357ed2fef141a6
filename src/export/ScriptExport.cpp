/*
 * Maps a model code to one of four exporters and runs it into a file. WriteScriptFile is the path
 * every script file takes: writeFile opens the output through openOutput, wraps it in a
 * DeviceScriptOut, runs the fill, flushes, then commits or cancels. With keepPartial false a
 * failed export leaves the existing file untouched; with it true the partial output stays. The
 * checksum and gaiji helpers reuse the same writer.
 */
#include "export/ScriptExport.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/UserFolders.h"
#include "core/Vizmo_Define.h"

#include "media/GAIJI.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>

namespace ScriptExport {

Kind KindForModel(short ksvType) {
    switch (ksvType) {
    case 0: return Kind::Ksv730;
    case 2: return Kind::Ksv740;
    case 3: return Kind::Ksv850DEMO;
    default: return Kind::Ksv850;
    }
}

long Size(CVzDoc& doc, Kind kind) {
    switch (kind) {
    case Kind::Ksv730: return doc.ExportSizeKsv730();
    case Kind::Ksv740: return doc.ExportSizeKsv740();
    case Kind::Ksv850DEMO: return doc.ExportSizeKsv850DEMO();
    default: return doc.ExportSizeKsv850();
    }
}

void Write(CVzDoc& doc, Kind kind, ScriptOut& out, ProgressSink& progress) {
    switch (kind) {
    case Kind::Ksv730: doc.ExportKsv730(out, progress); break;
    case Kind::Ksv740: doc.ExportKsv740(out, progress); break;
    case Kind::Ksv850DEMO: doc.ExportKsv850DEMO(out, progress); break;
    default: doc.ExportKsv850(out, progress); break;
    }
}

namespace {

// Opens path for writing: a QSaveFile that replaces the file only on commit, or a plain
// file that keeps whatever was written.
std::unique_ptr<QFileDevice> openOutput(const QString& path, bool keepPartial) {
    std::unique_ptr<QFileDevice> file;
    if (keepPartial) file = std::make_unique<QFile>(path);
    else file = std::make_unique<QSaveFile>(path);
    // The plain file is truncated so a shorter export leaves no tail of an older one; a QSaveFile
    // writes to a new temporary file and needs no flag.
    if (!file->open(QIODevice::WriteOnly | (keepPartial ? QIODevice::Truncate : QIODevice::OpenMode())))
        throw FileError(0, QStringLiteral("ファイルが作成できません (%1)").arg(file->errorString()));
    return file;
}

// Writes through fill into path; a QSaveFile is committed only when fill returned.
template <typename Fill>
void writeFile(const QString& path, bool keepPartial, Fill fill) {
    const std::unique_ptr<QFileDevice> file = openOutput(path, keepPartial);
    // Null when keepPartial chose a plain QFile; then nothing is committed or cancelled and
    // whatever was written remains.
    auto* saveFile = dynamic_cast<QSaveFile*>(file.get());
    try {
        DeviceScriptOut out(file.get());
        fill(out);
        out.flush();
    } catch (...) {
        // The temporary file is discarded before any exception, of whatever type, is passed on
        // unchanged.
        if (saveFile) saveFile->cancelWriting();
        throw;
    }
    // A failed commit becomes a FileError, distinct from what the fill itself threw.
    if (saveFile && !saveFile->commit())
        throw FileError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(saveFile->errorString()));
}

} // namespace

void WriteScriptFile(CVzDoc& doc, const QString& path, Kind kind, ProgressSink& progress,
                     const FileOptions& options, const Writer& writer) {
    writeFile(path, options.keepPartial, [&](DeviceScriptOut& out) {
        writer(doc, kind, out, progress);
        // The maintenance line is written inside the same fill, so a failure there also cancels
        // the whole file.
        if (options.withMaintenance && doc.Maintenance.Enable)
            Vizmo_Define::WriteText(doc.Maintenance.getExport() + QStringLiteral("\r\n"), out);
    });
}

void WriteScriptFile(CVzDoc& doc, const QString& path) {
    ProgressSink progress;
    WriteScriptFile(doc, path, KindForModel(doc.KSVTYPE), progress);
}

QString ChecksumFilePath() {
    const QString folder = UserFolders::CacheFolder();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("SUMTEMP.tmp"));
}

// Only model code 2 sums its own KSV740 script; every other code sums the Ksv850 format, including
// codes that KindForModel maps to Ksv730 or the demonstration kind.
Kind ChecksumKind(short ksvType) { return ksvType == 2 ? Kind::Ksv740 : Kind::Ksv850; }

void WriteGaijiFile(const QString& path) {
    writeFile(path, false, [](DeviceScriptOut& out) { GAIJI::WriteGaijiFile(out); });
}

} // namespace ScriptExport
