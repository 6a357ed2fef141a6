#include "export/ScriptExport.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "core/ScriptOut.h"
#include "core/Vizmo_Define.h"

#include <QSaveFile>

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

bool HasPictures(const CVzDoc& doc) { return doc.vzImageList.lines().contains(QStringLiteral("PICTURE")); }

// Only complete sets are saved, each under its "SETNO".
bool HasFontSets(const CVzDoc& doc) { return doc.vzBmpFont.lines().contains(QStringLiteral("SETNO")); }

bool LeavesOutBitmapData(const CVzDoc& doc, Kind kind) {
    const bool bitmaps = doc.IsExportBitmap;
    const bool extended = doc.KSVTYPE == 2 || doc.KSVTYPE == 4 || doc.KSVTYPE == 5;
    switch (kind) {
    case Kind::Ksv730: return HasPictures(doc);
    case Kind::Ksv740: return bitmaps && (HasPictures(doc) || HasFontSets(doc));
    case Kind::Ksv850DEMO: return bitmaps && HasPictures(doc);
    default: return bitmaps && (HasPictures(doc) || (extended && HasFontSets(doc)));
    }
}

void WriteScriptFile(CVzDoc& doc, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EvzError(0, QStringLiteral("ファイルが作成できません (%1)").arg(file.errorString()));
    {
        DeviceScriptOut out(&file);
        ProgressSink progress;
        Write(doc, KindForModel(doc.KSVTYPE), out, progress);
        if (doc.Maintenance.Enable)
            Vizmo_Define::WriteText(doc.Maintenance.getExport() + QStringLiteral("\r\n"), out);
        out.flush();
    }
    if (!file.commit())
        throw EvzError(0, QStringLiteral("書き出しに失敗しました (%1)").arg(file.errorString()));
}

} // namespace ScriptExport
