/*
 * Watches the stop signals and reads standard input line by line without waiting past a signal.
 * The signal pipe records which signal came and calls tell, which prints one notice per object.
 * read_line keeps unread bytes in pending_ across calls, so one read that brings several lines
 * serves them one call at a time. discard_typed_input drops both that buffer and the terminal's
 * typed-ahead input.
 */
#include "cli/stop_signals.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velmar::cli {

namespace {

QString signal_name(int sig) {
    switch (sig) {
        case SIGINT:
            return QStringLiteral("SIGINT");
        case SIGTERM:
            return QStringLiteral("SIGTERM");
        case SIGHUP:
            return QStringLiteral("SIGHUP");
        case SIGQUIT:
            return QStringLiteral("SIGQUIT");
        case SIGPIPE:
            return QStringLiteral("SIGPIPE");
        default:
            return QStringLiteral("signal %1").arg(sig);
    }
}

}  // namespace

StopSignals::StopSignals(Console& console)
    : console_(console), pipe_({SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}, [this] { tell(); }) {}

int StopSignals::caught() const {
    return pipe_.caught();
}

void StopSignals::tell() {
    // told_ keeps the notice to a single line when tell runs both from the pipe's callback and
    // again from Session::end.
    if (told_ || caught() == 0) return;
    told_ = true;
    console_.say(signal_name(caught()) + QStringLiteral(": stopping after the running exchange"));
}

void StopSignals::discard_typed_input() {
    if (!console_.in_is_terminal()) return;
    pending_.clear();
    console_.discard_typed_input();
}

std::optional<std::string> StopSignals::read_line() {
    for (;;) {
        // A caught signal ends reading before any buffered line is handed out, so no further run
        // starts.
        if (caught()) return std::nullopt;
        if (const std::size_t nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            // A line ending in CRLF, such as "42\r\n", comes back as "42".
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (input_ended_) {
            if (pending_.empty()) return std::nullopt;
            return std::exchange(pending_, std::string());  // a last line without its end
        }
        // Standard input and the signals' socket at once: a signal ends the wait at once.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {pipe_.wake_fd(), POLLIN, 0}};
        // Without a working signal pipe only standard input is polled; EINTR polls again, and any
        // other error ends input.
        if (::poll(fds, pipe_.ok() ? 2 : 1, -1) < 0) {
            if (errno != EINTR) input_ended_ = true;
            continue;
        }
        if (fds[0].revents & POLLNVAL) {
            input_ended_ = true;  // no standard input at all
        } else if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[4096];
            const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
            if (got > 0) {
                pending_.append(buf, std::size_t(got));
            } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
                input_ended_ = true;
            }
        }
    }
}

}  // namespace velmar::cli
