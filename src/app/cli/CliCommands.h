#pragma once
#include <QStringList>

class CVzDoc;

// The subcommands of vizmo-cli. Each takes the arguments after its name and returns the
// exit code: 0 success, 1 failure (reported on stderr), 2 usage error.
namespace CliCommands {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

int Resave(const QStringList& args);
int Info(const QStringList& args);
int Render(const QStringList& args);
// script IN.evz OUT.txt [--bitmaps]
int Script(const QStringList& args);

// False (with a message naming the file) when the loaded project held objects this
// version cannot read: writing anything from it would silently leave them out.
bool RefuseUnreadObjects(const CVzDoc& doc, const QString& path, const QString& what);

// The usage text, printed on a usage error.
QString UsageText();

} // namespace CliCommands
