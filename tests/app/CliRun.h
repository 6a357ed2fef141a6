#pragma once
// vizmo-cli run as a separate process by the tests of the programs: its exit code and
// both output streams.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace clitest {

inline QString dataPath(const char* name) { return QStringLiteral(VIZMO_TEST_DATA "/") + QLatin1String(name); }

struct CliRun {
    int exitCode = -1;  // -1 when the program crashed or hung
    QByteArray out;
    QString err;
};

// Runs vizmo-cli with args (in env when given) and waits up to a minute for it.
inline CliRun cli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment()) {
    QProcess p;
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.start(QStringLiteral(VIZMO_CLI), args);
    CliRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "vizmo-cli did not finish";
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace clitest
