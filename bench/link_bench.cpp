// velmar-bench link: the serial link against velmar-sim with line pacing on.
// Median send_wait time of a six-character word and of the "ATS999" bulk reply, and the
// processor time of a 5 s silent wait, each beside the wire time of its bytes.

#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench.h"
#include "common/clock.h"
#include "common/ui.h"
#include "link/link.h"

namespace velmar::bench {
namespace {

// Boxes go to stderr: a benchmark has no one to answer them.
class PrintUi : public common::Ui {
  public:
    common::Answer message(const QString& text, common::MsgIcon, common::MsgButtons) override {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return common::Answer::Ok;
    }
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec&) override {
        return std::nullopt;
    }
};

double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
    double median_ms = 0;
    int failed = 0;
};

Run time_send_wait(link::Link& l, const QByteArray& cmd, int runs) {
    std::vector<double> ms;
    Run r;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        l.send_wait(cmd);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (!l.rx_done()) ++r.failed;
    }
    r.median_ms = median(ms);
    return r;
}

int run_link(const QStringList& args) {
    int runs = 20;
    const int at = static_cast<int>(args.indexOf(QStringLiteral("--runs")));
    if (at >= 0 && at + 1 < args.size()) runs = std::max(1, args[at + 1].toInt());

    QProcess sim;
    sim.start(QStringLiteral(VELMAR_SIM_PATH), {});  // pacing on: a 19200-baud line
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "velmar-bench: cannot start %s\n", VELMAR_SIM_PATH);
        return 1;
    }
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::link(device, folder.filePath(QStringLiteral("COM1")))) {
        std::fprintf(stderr, "velmar-bench: cannot make the COM1 link\n");
        return 1;
    }

    PrintUi ui;
    link::CompletionContext ctx;
    link::Link l(ui, [&ctx] { return ctx; });
    l.set_link_folder(folder.path());
    l.set_com_port(1);
    l.set_comm();
    if (!l.port_open()) return 1;

    std::printf("%-34s %10s %10s %8s\n", "velmar-bench link (paced sim)", "median ms", "wire ms",
                "failed");
    const Run word = time_send_wait(l, "TIM023", runs);
    std::printf("%-34s %10.2f %10.2f %5d/%d\n", "send_wait TIM023 (6 out, 6 in)", word.median_ms,
                link::wire_time_ms(12), word.failed, runs);

    ctx.panel = 5;  // Autorun Config during a download: complete at 768 characters
    ctx.bulk_update = true;
    const Run bulk = time_send_wait(l, "ATS999", runs);
    std::printf("%-34s %10.2f %10.2f %5d/%d\n", "send_wait ATS999 (6 out, 768 in)", bulk.median_ms,
                link::wire_time_ms(6 + 768), bulk.failed, runs);
    ctx = {};

    // A wait that gets nothing: the receive timer polls and delay(0.001) loops, as in the
    // longest waits of an erase.
    QElapsedTimer wall;
    const double cpu0 = cpu_ms();
    wall.start();
    l.wait_final_reply(98, 0.05f);  // 98 delays of at least 51 ms: about 5 s
    const double cpu = cpu_ms() - cpu0;
    const double wall_ms = static_cast<double>(wall.elapsed());
    std::printf("%-34s %10.1f %10s  (%.1f %% of one core over %.0f ms)\n",
                "silent wait ~5 s: process CPU ms", cpu, "-", 100.0 * cpu / wall_ms, wall_ms);

    l.cmd_disconn_Click();
    sim.terminate();
    sim.waitForFinished(3000);
    return word.failed || bulk.failed ? 1 : 0;
}

}  // namespace

VELMAR_BENCH("link", "send_wait medians and silent-wait CPU against velmar-sim [--runs N]",
             run_link);

}  // namespace velmar::bench
