#include "cli/session.h"

namespace velmar::cli {

// The command line has no panels: every reply completes by the six-character rule, as on
// the EDID Read/Write panel outside a download.
Session::Session(Context& ctx)
    : ctx_(ctx),
      stop_(ctx.console),
      windows_(ctx.console),
      link_(windows_, [] { return link::CompletionContext{}; }) {
    link_.set_link_folder(ctx_.folders.data);
    // The port is opened once per command: a user whose port another program held runs
    // the command again.
    link_.set_retry_words(QStringLiteral("run the command again"));
    windows_.set_link(&link_);
}

Session::~Session() {
    // The port closes only once a raw block the generator may still be collecting has run
    // out, so that the next program on this port cannot write into the sink's EDID.
    link_.close_port();
    windows_.set_link(nullptr);
}

Status Session::open(const std::optional<PortChoice>& port) {
    const PortChoice p = port ? *port : PortChoice{ctx_.settings().com_port, {}};
    if (p.com == 0 && p.path.isEmpty()) {
        ctx_.console.say(QStringLiteral(
            "no port: give --port COMn or --port PATH, or choose one in the window"));
        return kUsage;
    }
    if (p.path.isEmpty()) {
        link_.set_com_port(p.com);
    } else {
        link_.set_port_path(p.path);
    }
    link_.set_comm();
    return link_.port_open() ? kOk : kFailed;
}

Status Session::end(Status s) {
    windows_.flush();
    // A command that told its failed exchange in its own line ("Link Error"): what to check
    // when the generator gave no byte at all.
    windows_.tell_silent_port();
    // The guard after a raw block runs here rather than in the destructor, so that a signal
    // that comes while it runs still decides the exit status.
    link_.close_port();
    if (!stopped()) return s;
    stop_.tell();
    return static_cast<Status>(stop_.status());
}

}  // namespace velmar::cli
