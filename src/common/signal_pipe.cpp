#include "common/signal_pipe.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace velmar::common {

namespace {

constexpr std::size_t kMaxSignals = 8;

// The write end for the handler, the read end for the notifier; -1 while no object lives.
int g_fds[2] = {-1, -1};
volatile sig_atomic_t g_caught = 0;
struct sigaction g_old[kMaxSignals];

extern "C" void on_pipe_signal(int sig) {
    const int saved = errno;  // the interrupted code may be about to read errno
    if (g_caught == 0) g_caught = sig;
    const char byte = 1;
    // A full socket already holds a wake-up: the byte may be dropped.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

}  // namespace

SignalPipe::SignalPipe(std::initializer_list<int> which, std::function<void()> on_signal)
    : signals_(which), on_signal_(std::move(on_signal)) {
    if (g_fds[0] != -1 || signals_.size() > kMaxSignals) return;  // another object owns them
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
        if (on_signal_) on_signal_();
    });
    struct sigaction sa = {};
    sa.sa_handler = on_pipe_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < signals_.size(); ++i) ::sigaction(signals_[i], &sa, &g_old[i]);
    ok_ = true;
}

SignalPipe::~SignalPipe() {
    if (!ok_) return;
    for (std::size_t i = 0; i < signals_.size(); ++i) ::sigaction(signals_[i], &g_old[i], nullptr);
    notifier_.reset();
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

int SignalPipe::caught() const {
    return ok_ ? int(g_caught) : 0;
}

int SignalPipe::wake_fd() const {
    return ok_ ? g_fds[1] : -1;
}

}  // namespace velmar::common
