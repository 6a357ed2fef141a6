#pragma once
#include "core/CVzUi.h"

#include <QStringList>

#include <functional>

class CVzDoc;
class EvzError;

// The subcommands of vizmo-cli. Each takes the arguments after its name and returns the
// exit code: 0 success, 1 failure (reported on stderr), 2 usage error.
namespace CliCommands {

enum ExitCode { Ok = 0, Failed = 1, Usage = 2 };

int Resave(const QStringList& args);
int Info(const QStringList& args);
int Render(const QStringList& args);
// script IN.evz OUT.txt [--bitmaps]
int Script(const QStringList& args);
// csv IN.evz [OUTDIR]
int Csv(const QStringList& args);
// html IN.evz OUT.html
int Html(const QStringList& args);
// c IN.evz OUT.c: OUT.c, OUT.h, OUTButtons.c, OUTButtons.h
int CSource(const QStringList& args);
// simulate SCRIPT.txt PAGE OUT.png [--model N] [--portrait] [--touch X,Y]... [--memory NAME=VALUE]... [--dump]
// simulate --serve [--model N] [--portrait] [--png OUT.png] [--once]
int Simulate(const QStringList& args);
// check IN.evz [--json]: 0 no error, 1 an error found, 2 usage or load error
int Check(const QStringList& args);
// refs IN.evz MEMORY [--json]
int Refs(const QStringList& args);
// rebind IN.evz OUT.evz FROM TO [--page N]
int Rebind(const QStringList& args);

// diff A.evz B.evz [--json] [--png DIR]: 0 the same, 1 different, 2 usage or load error
int Diff(const QStringList& args);
// dump IN.evz: the project as readable lines on stdout
int Dump(const QStringList& args);

// One line (UTF-8, line end added) to standard output or standard error, flushed.
void PrintOut(const QString& text);
void PrintErr(const QString& text);

// The program runs unattended: questions are answered Yes and echoed on stderr with the
// answer; information notices go to stdout, warnings and errors to stderr.
class CliUi : public CVzUi {
public:
    Answer Question(const QString& text, bool allowCancel) override;
    void Message(const QString& text, const QString& caption) override;
    bool EditProperties(CVzObject&) override { return false; }
    void SetClipboardImage(const QImage&) override {}
};

// Loads a project; on failure reports "file:line: message" and returns false.
bool LoadProject(CVzDoc& doc, const QString& path);

// Loads the project at path (questions and notices through CliUi) and runs work on it.
// Failed when the project does not load or work throws EvzError (reported with
// describe, or the error's own message, which names the file); otherwise what work
// returns.
int WithProject(const QString& path, const std::function<int(CVzDoc&)>& work,
                const std::function<QString(const EvzError&)>& describe = {});

// Reports a usage problem ("vizmo-cli: " + problem, then the usage text); returns Usage.
int UsageError(const QString& problem);

// The usage text, printed on a usage error.
QString UsageText();

} // namespace CliCommands
