// velmar-bench edid: READ and WRITE of the EDID Read/Write panel against velmar-sim with
// line pacing on. The median of a few runs of each, beside the wire time at 19200 baud of
// every byte the operation exchanges and the simulator's own pauses in it. The simulator
// paces only what it sends: the 256 bytes of a WRITE reach it faster than the wire would.

#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "bench.h"
#include "common/module.h"
#include "common/view/context.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "generator.h"
#include "link/link.h"
#include "sim_link.h"

namespace velmar::bench {
namespace {

struct Row {
    const char* name;
    Run run;
    int wire_bytes;
    int sim_pause_ms;
};

int run_edid(const QStringList& args) {
    const int runs = runs_arg(args, 5);
    PacedSim sim;
    if (!sim.ok()) return 1;
    PrintUi ui;
    common::Module module;
    common::GeneratorState gen;
    link::Link l(ui, [&gen] {
        link::CompletionContext c;
        c.panel = gen.panel;
        c.bulk_update = gen.bulk_update;
        return c;
    });
    if (!sim.open(l)) return 1;
    common::view::Context ctx{l, ui, module, gen, QString(), [&gen](int p) { gen.panel = p; }};
    QWidget frame;
    edid::view::EdidWindows windows(ctx, &frame);
    edid::view::EdidTransfers transfers(ctx, windows, &frame);

    // What the simulator adds of its own: its turn-around per word, and for READ the pause
    // before the image and the gaps between its bursts, for WRITE the time it takes to
    // store the image before the final reply.
    const sim::Delays d;
    const int chunks = (256 + d.read_chunk - 1) / d.read_chunk;
    const int read_pause = 2 * d.reply + d.read_pause + (chunks - 1) * d.read_gap;
    const int write_pause = 2 * d.reply + d.write;
    // Two words and their two replies, then the image; WRITE adds its final reply.
    const int read_bytes = 4 * 6 + 256;
    const int write_bytes = read_bytes + 6;

    const Row rows[] = {
        {"READ (ESC001, ERD001, 256 in)",
         timed_runs(
             runs, [&] { transfers.cmd_read_Click(); }, [&] { return module.read_ok; }),
         read_bytes, read_pause},
        {"WRITE (ESC001, EWR001, 256 out)",
         timed_runs(
             runs,
             [&] {
                 module.write_buf = module.read_buf;
                 transfers.cmd_write_Click();
             },
             [&] { return transfers.lab_pass->text() == QStringLiteral("PASS"); }),
         write_bytes, write_pause},
    };
    std::printf("%-34s %10s %10s %10s %8s\n", "velmar-bench edid (paced sim)", "median ms",
                "wire ms", "sim ms", "failed");
    int failed = 0;
    for (const Row& r : rows) {
        std::printf("%-34s %10.1f %10.1f %10d %5d/%d\n", r.name, r.run.median_ms,
                    link::wire_time_ms(r.wire_bytes), r.sim_pause_ms, r.run.failed, runs);
        failed += r.run.failed;
    }
    l.cmd_disconn_Click();
    return failed ? 1 : 0;
}

}  // namespace

VELMAR_BENCH("edid", "READ and WRITE medians against velmar-sim [--runs N]", run_edid);

}  // namespace velmar::bench
