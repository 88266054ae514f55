#include "mainwin/close_on_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <cerrno>

namespace velmar::mainwin {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The write end for the handler, the read end for the notifier; -1 while no object lives.
int g_fds[2] = {-1, -1};
struct sigaction g_old[std::size(kSignals)];

extern "C" void on_close_signal(int) {
    const int saved = errno;  // the interrupted code may be about to read errno
    const char byte = 1;
    // A full socket already holds a wake-up: the byte may be dropped.
    [[maybe_unused]] const ssize_t n = ::write(g_fds[0], &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(QWidget& window) : window_(&window) {
    if (g_fds[0] != -1) return;  // another object owns the handlers
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_fds) != 0) {
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &CloseOnSignals::on_signal);
    struct sigaction sa = {};
    sa.sa_handler = on_close_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &sa, &g_old[i]);
    window.installEventFilter(this);
    ok_ = true;
}

CloseOnSignals::~CloseOnSignals() {
    if (!ok_) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_old[i], nullptr);
    notifier_.reset();
    ::close(g_fds[0]);
    ::close(g_fds[1]);
    g_fds[0] = g_fds[1] = -1;
}

void CloseOnSignals::on_signal() {
    char buf[64];
    while (::read(g_fds[1], buf, sizeof buf) > 0) {
    }
    if (!window_ || !window_->isVisible()) return;
    asked_ = true;
    window_->close();
}

bool CloseOnSignals::eventFilter(QObject* watched, QEvent* event) {
    // The window hides once its shut-down has run, at once or after a held close.
    if (asked_ && watched == window_ && event->type() == QEvent::Hide) {
        asked_ = false;
        QMetaObject::invokeMethod(this, &CloseOnSignals::finish, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void CloseOnSignals::finish() {
    // A modal window left open would keep its loop, and so the program, running.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window_ && w->isVisible()) w->hide();
    emit closed();
}

}  // namespace velmar::mainwin
