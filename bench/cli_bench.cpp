// velmar-bench cli [--runs N]: velmar-cli report over every sample EDID in one process, as
// time per file, beside edid-decode started once per file on the same files, and their
// ratio; velmar-cli started once per file too, which shows what a process start costs.
// The medians of N runs (3 by default); standard output of both goes to the null device.

#include <QProcess>
#include <QStandardPaths>
#include <cstdio>

#include "bench.h"
#include "corpus.h"
#include "sim_link.h"

namespace velmar::bench {
namespace {

// Runs `program` to its end; true when it ended by itself with status 0.
bool run_to_end(const QString& program, const QStringList& args) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

int run_cli_bench(const QStringList& args) {
    const int runs = runs_arg(args, 3);
    const QStringList files = corpus_files();
    if (files.isEmpty()) {
        std::fprintf(stderr, "cli: no sample EDIDs under %s\n", VELMAR_SAMPLES_DIR);
        return 1;
    }
    const QString cli = QStringLiteral(VELMAR_CLI_PATH);
    const QStringList stamp{QStringLiteral("report"), QStringLiteral("--stamp"),
                            QStringLiteral("00:00:00 2000-01-01")};
    bool ok = true;
    const auto each_file = [&](const QString& program, const QStringList& before) {
        return [&, program, before] {
            for (const QString& f : files) ok = run_to_end(program, before + QStringList{f}) && ok;
        };
    };
    const auto all_ok = [&] { return std::exchange(ok, true); };

    const Run one = timed_runs(
        runs, [&] { ok = run_to_end(cli, stamp + files); }, all_ok);
    const Run per_file = timed_runs(runs, each_file(cli, stamp), all_ok);

    const double n = files.size();
    std::printf("velmar-bench cli: %d sample EDIDs, the median of %d runs\n", int(files.size()),
                runs);
    std::printf("%-36s %10s %12s %7s\n", "", "total ms", "ms per file", "failed");
    const auto row = [&](const char* name, const Run& r) {
        std::printf("%-36s %10.1f %12.3f %4d/%d\n", name, r.median_ms, r.median_ms / n, r.failed,
                    runs);
    };
    row("velmar-cli report, one process", one);
    row("velmar-cli report, a process a file", per_file);

    const QString decode = QStandardPaths::findExecutable(QStringLiteral("edid-decode"));
    if (decode.isEmpty()) {
        std::printf("edid-decode is not installed (Debian package edid-decode): no comparison\n");
        return one.failed ? 1 : 0;
    }
    const Run other = timed_runs(runs, each_file(decode, {}), all_ok);
    row("edid-decode, a process a file", other);
    std::printf("edid-decode per file / velmar-cli report per file in one process: %.1f\n",
                one.median_ms > 0 ? other.median_ms / one.median_ms : 0.0);
    return one.failed || other.failed ? 1 : 0;
}

}  // namespace

VELMAR_BENCH("cli",
             "velmar-cli report over the samples in one process beside edid-decode once per "
             "file [--runs N]",
             run_cli_bench);

}  // namespace velmar::bench
