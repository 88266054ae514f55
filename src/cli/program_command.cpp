// The sub-command of the production line: program, the programmer dialog's serial-number
// runs, one monitor after another.

#include <QFileInfo>
#include <limits>

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/edid_input.h"
#include "cli/session.h"
#include "common/module.h"
#include "edid/production_log.h"
#include "edid/session/production_run.h"

namespace velmar::cli {

Status run_program(const QStringList& args, Context& ctx) {
    const Parsed<ProgramArgs> p = parse_program(args);
    if (!p.args) return refuse(p.help, p.error, "program", ctx);
    const ProgramArgs& a = *p.args;
    const auto opened = open_edid(a.file, a.stdin_kind, ctx.console);
    if (!opened) return kFailed;

    // The WRITE side after OPEN of the file, with the programmer options the settings file
    // stores: the log's checksum is the one SUM would show for that EEPROM.
    common::Module module;
    module.write_buf = opened->image;
    module.edid_file = logged_name(a.file);
    const common::Settings& stored = ctx.settings();
    module.eeprom_size_idx = stored.eeprom_size_idx;
    module.unused_fill = stored.unused_fill;
    module.sum_4digits = stored.sum_4digits;
    module.diag_mode = common::kDiagSerialRun;
    const std::optional<edid::ProductionLog> log =
        a.log ? std::optional(edid::ProductionLog(*a.log)) : std::nullopt;

    Session s(ctx);
    if (const Status st = s.open(a.port)) return s.end(st);

    uint32_t sn = a.sn;
    int passed = 0, failed = 0;
    bool all_logged = true;
    bool numbers_left = true;
    ProgressLine progress(ctx.console, QStringLiteral("program"), a.count);
    for (int i = 0; i < a.count; ++i) {
        if (i > 0 && a.wait) {
            // The next monitor is on the fixture when a line comes. On a terminal only an
            // Enter pressed at the prompt says so: one pressed twice, or early, while a run
            // went would put a second run onto the same monitor. A sequencer's lines on a
            // pipe are its signals, every one of them.
            if (ctx.console.in_is_terminal()) {
                s.discard_typed_input();
                ctx.console.err(QStringLiteral("Serial number %1 next: put the next monitor on "
                                               "the fixture and press Enter (Ctrl+D ends)")
                                    .arg(sn));
            }
            if (!s.read_line()) break;
        }
        if (s.stopped()) break;
        const edid::session::RunRequest request{true, a.verify, double(sn)};
        const edid::ProductionRun run = edid::session::production_run(
            s.link(), a.source, module, request, s.windows(), s.windows());
        s.windows().flush();
        ctx.console.out(std::to_string(sn) + (run.pass ? " PASS\n" : " FAIL\n"));
        if (log) {
            // The runs go on: the monitors are programmed, and each verdict is on standard
            // output all the same.
            if (const auto why = log->append(run)) {
                ctx.console.say(log->path() + QStringLiteral(": the run was not logged: ") + *why);
                all_logged = false;
            }
        }
        ++(run.pass ? passed : failed);
        progress.done(i + 1);
        // A generator that went away fails every run after it: that is no monitor's FAIL.
        // The port reports its loss through the event loop.
        s.link().process_events();
        if (!s.link().port_open()) {
            ctx.console.say(QStringLiteral("RS232 is disconnected !"));
            break;
        }
        if (!run.pass && !a.keep_going) break;
        // After a PASS the next number; after a FAIL the same one, for the next attempt.
        if (run.pass && i + 1 < a.count) {
            if (sn == std::numeric_limits<uint32_t>::max()) {
                ctx.console.say(QStringLiteral("Max number of Serial Number is 4294967295"));
                numbers_left = false;
                break;
            }
            ++sn;
        }
    }
    ctx.console.say(QStringLiteral("%1 PASS, %2 FAIL").arg(passed).arg(failed));
    return s.end(failed == 0 && all_logged && numbers_left ? kOk : kFailed);
}

}  // namespace velmar::cli
