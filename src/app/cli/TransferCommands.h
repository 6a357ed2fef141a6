#pragma once
#include <QString>
#include <QStringList>

// The serial-transfer subcommands of vizmo-cli. Each takes the arguments after its name
// and returns the exit code: 0 success, 1 failure (the message on stderr), 2 usage error.

// upload IN.evz --port DEVICE [--speed N] [--bitmaps] [--verify] [--font FILE.bdf]
int RunUpload(const QStringList& args);
// pageinfo IN.evz [--font FILE.bdf]
int RunPageInfo(const QStringList& args);
// gaiji OUT.txt [--font FILE.bdf]
int RunGaiji(const QStringList& args);

// The lines these commands add to vizmo-cli's usage text.
QString TransferUsageText();
