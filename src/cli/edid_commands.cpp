// The sub-command that transfers the sink's EDID through the generator: edid read, write,
// verify and erase.

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/edid_input.h"
#include "cli/edid_output.h"
#include "cli/session.h"
#include "common/clock.h"
#include "common/module.h"
#include "edid/session/transfers.h"

namespace velmar::cli {

namespace {

Status outcome(bool pass) {
    return pass ? kOk : kFailed;
}

}  // namespace

Status run_edid(const QStringList& args, Context& ctx) {
    const Parsed<EdidArgs> p = parse_edid(args);
    if (!p.args) return refuse(p.help, p.error, "edid", ctx);
    const EdidArgs& a = *p.args;
    namespace session = edid::session;

    // WRITE and VERIFY work on the image OPEN of the file gives, as the WRITE side holds it.
    common::Module module;
    if (a.action == EdidAction::Write || a.action == EdidAction::Verify) {
        const auto opened = open_edid(a.file, a.stdin_kind, ctx.console);
        if (!opened) return kFailed;
        module.write_buf = opened->image;
    }

    Session s(ctx);
    if (const Status opened = s.open(a.port)) return s.end(opened);
    link::Link& link = s.link();
    ConsoleWindows& windows = s.windows();
    switch (a.action) {
        case EdidAction::Read:
            if (!session::read_edid(link, a.source, module, windows)) return s.end(kFailed);
            windows.show_read_labels(module.read_buf);
            return s.end(write_out(a.file, image_file(module.read_buf, a.layout), ctx.console));
        case EdidAction::Write:
            if (!session::write_edid(link, a.source, module.write_buf, windows).pass)
                return s.end(kFailed);
            if (!a.verify || s.stopped()) return s.end(kOk);
            // As in a production run, the sink is given a moment to store the image before
            // it is read back.
            common::delay(1.0f);
            return s.end(outcome(session::verify_edid(link, a.source, module, windows).pass));
        case EdidAction::Verify:
            return s.end(outcome(session::verify_edid(link, a.source, module, windows).pass));
        case EdidAction::Erase: {
            const WaitLine waiting(ctx.console, QStringLiteral("ERASE"));
            return s.end(outcome(session::erase_edid(link, a.source, windows).pass));
        }
    }
    return s.end(kFailed);
}

}  // namespace velmar::cli
