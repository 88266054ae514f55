#pragma once

// SIGINT (Ctrl+C), SIGTERM, SIGHUP (the terminal closed, the ssh session lost), SIGQUIT
// (Ctrl+\) and SIGPIPE while the command line talks to the generator: none of them ends
// the process on the spot, where it could leave the generator in the middle of a raw
// block. The signal is noted; the sub-command stops once the running exchange is over and
// ends normally, which closes the port once the line has been quiet long enough. The
// handler only sets a flag and writes a byte to a socket pair; the message is written from
// the event loop, which the link's waits run.

#include <optional>
#include <string>

#include "cli/console.h"
#include "common/signal_pipe.h"

namespace velmar::cli {

class StopSignals {
  public:
    // Installs the handlers; the previous ones come back when the object goes. One object
    // at a time.
    explicit StopSignals(Console& console);
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first stop signal that arrived; 0 while none has.
    int caught() const;
    // The exit status of a process that a signal stopped: 128 + the signal, as a shell
    // reports a process the signal ended.
    int status() const { return 128 + caught(); }
    // Tells once that the program stops after the running exchange.
    void tell();

    // One line of standard input, without its line end; nothing at the end of input, on a
    // read error, or when a stop signal arrives while it waits.
    std::optional<std::string> read_line();
    // Drops what was typed on a terminal and not yet taken (see
    // Console::discard_typed_input), what this object read ahead of it included. Nothing is
    // dropped from input that is no terminal.
    void discard_typed_input();

  private:
    Console& console_;
    common::SignalPipe pipe_;
    std::string pending_;  // read beyond the last line taken
    bool input_ended_ = false;
    bool told_ = false;
};

}  // namespace velmar::cli
