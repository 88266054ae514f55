#pragma once

// Checks that root would pass by, because root reads and writes through permission bits,
// run as the user "nobody": a test started by root runs itself again, alone, in a child
// process through runuser and takes the child's verdict. Header-only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace velmar::test {

struct NobodyRun {
    enum class Verdict { Passed, Failed, Skipped } verdict = Verdict::Skipped;
    QString output;  // the child's output, or why it could not run
};

// Runs the current test alone as "nobody" and reads its verdict from gtest's output. A
// child that could not start the test (no runuser, a binary nobody may not run) and one
// whose test skipped give Skipped.
inline NobodyRun run_current_test_as_nobody() {
    const QString runuser = QStandardPaths::findExecutable(
        QStringLiteral("runuser"), {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    if (runuser.isEmpty()) return {NobodyRun::Verdict::Skipped, "runuser is not available"};
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromLatin1(info->test_suite_name()) + '.' + QString::fromLatin1(info->name());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(runuser, {"-u", "nobody", "--", QCoreApplication::applicationFilePath(),
                          "--gtest_filter=" + name});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return {NobodyRun::Verdict::Failed, "the run as nobody did not end"};
    }
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (!out.contains("[ RUN      ] " + name))
        return {NobodyRun::Verdict::Skipped, "cannot run the test as nobody: " + out};
    if (out.contains("[  SKIPPED ] " + name)) return {NobodyRun::Verdict::Skipped, out};
    if (out.contains("[       OK ] " + name)) return {NobodyRun::Verdict::Passed, out};
    return {NobodyRun::Verdict::Failed, out};
}

}  // namespace velmar::test

// At the top of a test whose checks root would pass by: as root, runs the test as "nobody"
// and ends here with that run's verdict; as any other user the test goes on in this process.
#define RUN_AS_NOBODY_WHEN_ROOT()                                                              \
    if (::geteuid() == 0) {                                                                    \
        const ::velmar::test::NobodyRun nobody = ::velmar::test::run_current_test_as_nobody(); \
        if (nobody.verdict == ::velmar::test::NobodyRun::Verdict::Skipped)                     \
            GTEST_SKIP() << "as nobody: " << nobody.output.toStdString();                      \
        EXPECT_TRUE(nobody.verdict == ::velmar::test::NobodyRun::Verdict::Passed)              \
            << "as nobody: " << nobody.output.toStdString();                                   \
        return;                                                                                \
    }
