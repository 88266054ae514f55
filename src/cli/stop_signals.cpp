#include "cli/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <iterator>

namespace velmar::cli {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGPIPE};

// The write end for the handler, the read end for the notifier and read_line; -1 while no
// object lives.
int g_fds[2] = {-1, -1};
volatile sig_atomic_t g_caught = 0;
struct sigaction g_old[std::size(kSignals)];

extern "C" void on_stop_signal(int sig) {
    const int saved = errno;  // the interrupted code may be about to read errno
    if (g_caught == 0) g_caught = sig;
    const char byte = 1;
    // A full socket already holds a wake-up: the byte may be dropped.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

QString signal_name(int sig) {
    switch (sig) {
        case SIGINT:
            return QStringLiteral("SIGINT");
        case SIGTERM:
            return QStringLiteral("SIGTERM");
        case SIGPIPE:
            return QStringLiteral("SIGPIPE");
        default:
            return QStringLiteral("signal %1").arg(sig);
    }
}

}  // namespace

StopSignals::StopSignals(Console& console) : console_(console) {
    if (g_fds[0] != -1) return;  // another object owns the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_fds) != 0) {
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    g_caught = 0;
    notifier_ = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char buf[64];
        while (::read(g_fds[1], buf, sizeof buf) > 0) {
        }
        tell();
    });
    struct sigaction sa = {};
    sa.sa_handler = on_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &g_old[i]);
    ok_ = true;
}

StopSignals::~StopSignals() {
    if (!ok_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_old[i], nullptr);
    notifier_.reset();
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

int StopSignals::caught() const {
    return ok_ ? int(g_caught) : 0;
}

void StopSignals::tell() {
    if (told_ || caught() == 0) return;
    told_ = true;
    console_.say(signal_name(caught()) + QStringLiteral(": stopping after the running exchange"));
}

std::optional<std::string> StopSignals::read_line() {
    for (;;) {
        if (caught()) return std::nullopt;
        if (const std::size_t nl = pending_.find('\n'); nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (input_ended_) {
            if (pending_.empty()) return std::nullopt;
            return std::exchange(pending_, std::string());  // a last line without its end
        }
        // Standard input and the signals' socket at once: a signal ends the wait at once.
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_fds[1], POLLIN, 0}};
        if (::poll(fds, ok_ ? 2 : 1, -1) < 0) {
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
