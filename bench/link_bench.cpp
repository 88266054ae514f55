// velmar-bench link: the serial link against velmar-sim with line pacing on.
// Median send_wait time of a six-character word and of the "ATS999" bulk reply, and the
// processor time of a 5 s silent wait, each beside the wire time of its bytes.

#include <sys/resource.h>

#include <QElapsedTimer>
#include <cstdio>

#include "bench.h"
#include "common/clock.h"
#include "link/link.h"
#include "sim_link.h"

namespace velmar::bench {
namespace {

double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

Run time_send_wait(link::Link& l, const QByteArray& cmd, int runs) {
    return timed_runs(
        runs, [&] { l.send_wait(cmd); }, [&] { return l.rx_done(); });
}

int run_link(const QStringList& args) {
    const int runs = runs_arg(args, 20);

    PacedSim sim;
    if (!sim.ok()) return 1;
    PrintUi ui;
    link::CompletionContext ctx;
    link::Link l(ui, [&ctx] { return ctx; });
    if (!sim.open(l)) return 1;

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
    return word.failed || bulk.failed ? 1 : 0;
}

}  // namespace

VELMAR_BENCH("link", "send_wait medians and silent-wait CPU against velmar-sim [--runs N]",
             run_link);

}  // namespace velmar::bench
