// The command line with odd files where it reads and writes its own: a settings file or a
// table that is no regular file counts as missing and is told, and a device as the output
// is written in place.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli/cli.h"
#include "cli_fixture.h"
#include "support/fifo.h"
#include "support/sim_process.h"

namespace velmar::test {
namespace {

// status without --port takes the settings file's port: such a file gives none, and says why.
TEST(CliDataFiles, AnOddSettingsFileCountsAsMissingAndIsTold) {
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.name);
        QTemporaryDir folder;
        const common::ProgramFolders folders = common::ProgramFolders::in(folder.path());
        ASSERT_TRUE(odd.make(folders.settings_path()));
        const QString why = "velmar-cli: " + folders.settings_path() + ": not a regular file";

        CapturedConsole console;
        cli::Context ctx{console, folders};
        const auto port =
            returns_at_once([&ctx] { return ctx.settings().com_port; }, folders.settings_path());
        ASSERT_TRUE(port) << "the settings file was waited on";
        EXPECT_EQ(*port, 0);
        EXPECT_EQ(console.err_lines, QStringList{why});

        CapturedConsole status_console;
        cli::Context status_ctx{status_console, folders};
        EXPECT_EQ(cli::run({"status"}, status_ctx), cli::kUsage);
        EXPECT_EQ(status_console.err_lines,
                  (QStringList{why,
                               "velmar-cli: no port: give --port COMn or --port PATH, or "
                               "choose one in the window"}));
    }
}

// The generator's state is told all the same, by number, after the table's problem and why.
TEST(CliDataFiles, AnOddTableCountsAsMissingAndIsTold) {
    SimProcess sim;
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.name);
        QTemporaryDir folder;
        const common::ProgramFolders folders = common::ProgramFolders::in(folder.path());
        ASSERT_TRUE(odd.make(folders.table));
        CapturedConsole console;
        cli::Context ctx{console, folders};
        EXPECT_EQ(cli::run({"status", "--port", sim.path()}, ctx), cli::kOk);
        EXPECT_EQ(console.err_lines,
                  (QStringList{"velmar-cli: " + folders.table + ": not a regular file",
                               "velmar-cli: The timing and pattern table " + folders.table +
                                   " cannot be read: the timing and pattern lists are empty."}));
        EXPECT_TRUE(QString::fromStdString(console.out_text).startsWith("timing="));
    }
}

// The output named as /dev/stdout, which is a pipe here, is written in place: the bytes
// arrive on standard output.
TEST(CliDataFiles, ConvertToStandardOutputThroughItsName) {
    const QString in = sample_path("real/SAM-0D90-5fe41f5c.bin");
    const CliRun r = run_cli({"convert", "--layout", "bin", in, "/dev/stdout"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, read_file(in));
    EXPECT_EQ(r.err, QByteArray());
}

}  // namespace
}  // namespace velmar::test
