#pragma once

// An online sub-command's hold on the generator: the port opened as the window opens one,
// the link over it telling its boxes and the transfers' texts on the console, and the stop
// signals held off until the running exchange is over.

#include <optional>

#include "cli/args.h"
#include "cli/cli.h"
#include "cli/console_windows.h"
#include "cli/stop_signals.h"
#include "link/link.h"

namespace velmar::cli {

class Session {
  public:
    explicit Session(Context& ctx);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens `port` at 19200 baud, 8N1, as the window does; without one, the port the
    // settings file stores. kOk when it is open; kFailed when it did not open (told as the
    // window's box, with the reason); kUsage when no port is chosen at all.
    Status open(const std::optional<PortChoice>& port);

    link::Link& link() { return link_; }
    ConsoleWindows& windows() { return windows_; }

    // A stop signal arrived: no further exchange is to start.
    bool stopped() const { return stop_.caught() != 0; }
    // One line of standard input (see StopSignals::read_line).
    std::optional<std::string> read_line() { return stop_.read_line(); }
    // Drops what was typed ahead on a terminal (see StopSignals::discard_typed_input).
    void discard_typed_input() { stop_.discard_typed_input(); }
    // Ends the session: tells a failed exchange that got no byte at all, if not yet told;
    // closes the port (once a raw block the generator may be collecting has run out) and
    // gives the sub-command's exit status: `s`, or after a stop signal, also one that came
    // while the port closed, 128 + the signal, as a shell tells a process that the signal
    // ended.
    Status end(Status s);

  private:
    Context& ctx_;
    // Destroyed in reverse: the port closes first, the handlers go last.
    StopSignals stop_;
    ConsoleWindows windows_;
    link::Link link_;
};

}  // namespace velmar::cli
