// vizmo-cli check, refs and rebind: the project check before a transfer, the uses of a
// memory, and moving those uses to another memory.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "core/EvzError.h"
#include "export/MemoryUses.h"
#include "transfer/UploadCheck.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace CliCommands {
namespace {

// Splits off --json; the rest are the positional arguments.
QStringList withoutJson(const QStringList& args, bool& json) {
    // json is only ever set, never cleared, so the caller starts it at false; --json may come more
    // than once and anywhere.
    QStringList rest;
    for (const QString& a : args) {
        if (a == QLatin1String("--json")) json = true;
        else rest << a;
    }
    return rest;
}

QString unknownOption(const QStringList& args) {
    // Returns the first argument starting with --, or an empty string. It runs after --json is
    // split off, so only other options are reported, and a positional argument starting with -- is
    // refused too.
    for (const QString& a : args)
        if (a.startsWith(QLatin1String("--"))) return a;
    return QString();
}

// trimmed() drops the trailing newline of the indented JSON.
void printJson(const QJsonArray& a) { PrintOut(QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented)).trimmed()); }

} // namespace

int Check(const QStringList& args) {
    bool json = false;
    const QStringList rest = withoutJson(args, json);
    // Options are checked before the count, so check a.evz --x reports the option rather than the
    // count.
    if (const QString o = unknownOption(rest); !o.isEmpty()) return UsageError(QStringLiteral("unknown option %1").arg(o));
    if (rest.size() != 1) return UsageError(QStringLiteral("check takes one project file"));
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    // A project that does not load ends with the Usage code.
    if (!LoadProject(doc, rest[0])) return Usage;
    const std::vector<CheckFinding> findings = UploadCheck::Run(doc);
    if (json) {
        printJson(ProjectCheck::Json(findings));
    } else {
        const QString file = QFileInfo(rest[0]).fileName();
        for (const CheckFinding& f : findings) PrintOut(ProjectCheck::Line(file, f));
    }
    // Only findings counted as errors fail the command; findings without errors still return Ok.
    return ProjectCheck::ErrorCount(findings) > 0 ? Failed : Ok;
}

int Refs(const QStringList& args) {
    bool json = false;
    const QStringList rest = withoutJson(args, json);
    if (const QString o = unknownOption(rest); !o.isEmpty()) return UsageError(QStringLiteral("unknown option %1").arg(o));
    if (rest.size() != 2) return UsageError(QStringLiteral("refs takes a project file and a memory"));
    MemoryUses::MemoryId id;
    // The memory is parsed before the project is loaded, so a bad name fails without reading the
    // file.
    if (!MemoryUses::MemoryId::Parse(rest[1], id))
        return UsageError(QStringLiteral("\"%1\" is no memory (MS005, MT003, MG02, MB1, MB1S, MB1C)").arg(rest[1]));
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, rest[0])) return Usage;
    const std::vector<MemoryUses::Use> uses = MemoryUses::Find(doc, id);
    if (json) {
        QJsonArray a;
        for (const MemoryUses::Use& u : uses) {
            QJsonObject o;
            o.insert(QStringLiteral("page"), u.site.page);
            o.insert(QStringLiteral("object"), u.site.name);
            o.insert(QStringLiteral("kind"), u.site.kind);
            o.insert(QStringLiteral("access"), u.write ? QStringLiteral("write") : QStringLiteral("read"));
            o.insert(QStringLiteral("role"), u.role);
            o.insert(QStringLiteral("reference"), u.reference);
            a.append(o);
        }
        printJson(a);
    } else {
        // The multi-argument arg() fills %2 to %6 in one pass, so a % sign inside a name or role
        // is not replaced again; the page goes in first, on its own, as a number.
        for (const MemoryUses::Use& u : uses)
            PrintOut(QStringLiteral("page %1: %2 (%3): %4: %5 %6")
                         .arg(u.site.page)
                         .arg(u.site.name, u.site.kind, u.write ? QStringLiteral("write") : QStringLiteral("read"),
                              u.role, u.reference));
    }
    // Ok even when no use is found.
    return Ok;
}

int Rebind(const QStringList& args) {
    QStringList rest;
    int page = 0;
    for (int i = 0; i < args.size(); ++i) {
        // --page takes the next argument, skipped by ++i. --page as the last argument leaves ok
        // false and is refused, as is any page outside 1 to MaxPage.
        if (args[i] == QLatin1String("--page")) {
            bool ok = false;
            page = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || page < 1 || page > CVzDoc::MaxPage) return UsageError(QStringLiteral("--page takes a page from 1 to 255"));
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return UsageError(QStringLiteral("unknown option %1").arg(args[i]));
        } else {
            rest << args[i];
        }
    }
    // Options may stand anywhere among the four positional arguments; page stays 0 unless --page
    // is given.
    if (rest.size() != 4) return UsageError(QStringLiteral("rebind takes IN.evz OUT.evz FROM TO"));
    MemoryUses::MemoryRange from;
    MemoryUses::MemoryRange to;
    if (!MemoryUses::MemoryRange::Parse(rest[2], from))
        return UsageError(QStringLiteral("\"%1\" is no memory or run of memories (MS010-MS019)").arg(rest[2]));
    if (!MemoryUses::MemoryRange::Parse(rest[3], to))
        return UsageError(QStringLiteral("\"%1\" is no memory or run of memories (MS110-MS119)").arg(rest[3]));
    // TO is one memory or a run as long as FROM: MS010-MS019 to MS110-MS119 or to MS110 passes,
    // and MS010-MS019 to MS110-MS114 is refused.
    if (to.count != 1 && to.count != from.count)
        return UsageError(QStringLiteral("%1 and %2 differ in length").arg(from.Text(), to.Text()));
    CliUi ui;
    CVzDoc doc;
    doc.SetUi(&ui);
    if (!LoadProject(doc, rest[0])) return Usage;
    QString why;
    // Only the first memory of TO is passed on.
    const int changed = MemoryUses::Rebind(doc, from, to.first, page, true, &why);
    // On a negative count the reason is printed and OUT is not written.
    if (changed < 0) {
        PrintErr(QStringLiteral("%1: %2 -> %3: %4").arg(rest[0], from.Text(), to.first.Text(), why));
        return Failed;
    }
    try {
        doc.SaveEvzFile(rest[1]);
    } catch (const EvzError& e) {
        PrintErr(e.describe(rest[1]));
        return Failed;
    }
    PrintErr(QStringLiteral("%1 uses changed").arg(changed));
    return Ok;
}

} // namespace CliCommands
