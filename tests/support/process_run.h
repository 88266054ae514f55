#pragma once

// One of the project's programs run as a process by a test, to its end.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace velmar::test {

struct ProcessRun {
    int status = -1;  // the exit status; -1 when the process did not end normally
    QByteArray out;
    QByteArray err;
};

// Runs `program` with `args`, `input` on its standard input (closed at once when empty) and
// `env` as its environment (this process's when empty), and waits for its end.
inline ProcessRun run_process(const QString& program, const QStringList& args,
                              const QByteArray& input = {}, const QProcessEnvironment& env = {}) {
    QProcess p;
    if (!env.isEmpty()) p.setProcessEnvironment(env);
    p.setInputChannelMode(QProcess::ManagedInputChannel);
    p.start(program, args);
    if (!input.isEmpty()) p.write(input);
    p.closeWriteChannel();
    ProcessRun r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

}  // namespace velmar::test
