#pragma once
#include <QStringList>

// The subcommands of vizmo-cli. Each takes the arguments after its name and returns the
// exit code: 0 success, 1 failure (reported on stderr), 2 usage error.
namespace CliCommands {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

int Resave(const QStringList& args);
int Info(const QStringList& args);
int Render(const QStringList& args);
// script IN.evz OUT.txt [--bitmaps]
int Script(const QStringList& args);

// The usage text, printed on a usage error.
QString UsageText();

} // namespace CliCommands
