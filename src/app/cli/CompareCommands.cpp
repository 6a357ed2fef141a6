// vizmo-cli diff and dump: two versions of a project compared, and a project as readable
// lines for version control.
#include "app/cli/CliCommands.h"

#include "core/CVzDoc.h"
#include "export/ProjectDiff.h"
#include "export/ProjectText.h"

#include <QDir>
#include <QJsonDocument>

#include <cstdio>

namespace CliCommands {

int Diff(const QStringList& args) {
    QStringList files;
    QString pngDir;
    bool json = false;
    // Options and the two files may be interleaved; --png takes the next argument as its folder.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--png")) {
            if (i + 1 >= args.size()) return UsageError(QStringLiteral("--png needs a folder"));
            pngDir = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return UsageError(QStringLiteral("unknown option %1").arg(a));
        } else {
            files << a;
        }
    }
    if (files.size() != 2) return UsageError(QStringLiteral("diff takes two project files"));

    // A project that does not load is a problem with what was asked, like a usage
    // error: exit 1 is kept for "the projects differ".
    CliUi ui;
    CVzDoc a, b;
    a.SetUi(&ui);
    b.SetUi(&ui);
    // The || short-circuits: when A fails to load, B is not tried, so only the first load error is
    // printed.
    if (!LoadProject(a, files[0]) || !LoadProject(b, files[1])) return Usage;

    const ProjectDiff::Result result = ProjectDiff::Compare(a, b);
    if (json) {
        QJsonObject o = result.Json();
        o.insert(QStringLiteral("a"), files[0]);
        o.insert(QStringLiteral("b"), files[1]);
        const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Indented);
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    } else {
        QString text;
        // One line per change; identical projects print nothing at all.
        for (const ProjectDiff::Change& c : result.changes) text += c.Text() + QLatin1Char('\n');
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
    }
    if (!pngDir.isEmpty()) {
        // mkpath also succeeds for an existing folder. A folder or image that cannot be written
        // returns Usage, not Failed, because exit 1 is kept for "different"; text already printed
        // stays.
        if (!QDir().mkpath(pngDir)) {
            PrintErr(QStringLiteral("%1: cannot make the folder").arg(pngDir));
            return Usage;
        }
        for (const int page : result.ChangedPages()) {
            const QString path = QDir(pngDir).filePath(QStringLiteral("page%1.png").arg(page));
            // The images are drawn from B with the result's marks, one per changed page, e.g.
            // page3.png for page 3.
            if (!ProjectDiff::MarkedPage(b, page, result).save(path, "PNG")) {
                PrintErr(QStringLiteral("%1: cannot write the image").arg(path));
                return Usage;
            }
        }
    }
    // Only the comparison decides the exit code here: 0 same, 1 different.
    return result.Same() ? Ok : Failed;
}

int Dump(const QStringList& args) {
    if (args.size() != 1) return UsageError(QStringLiteral("dump takes one project file"));
    return WithProject(args[0], [](CVzDoc& doc) {
        // The lines are joined with '\n' and one more is added, so the output always ends in a
        // newline.
        const QByteArray bytes = (ProjectText::Dump(doc).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return Ok;
    });
}

} // namespace CliCommands
