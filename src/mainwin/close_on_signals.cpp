#include "mainwin/close_on_signals.h"

#include <signal.h>

#include <QApplication>
#include <QEvent>

namespace velmar::mainwin {

CloseOnSignals::CloseOnSignals(QWidget& window)
    : window_(&window), pipe_({SIGTERM, SIGINT, SIGHUP, SIGQUIT}, [this] { on_signal(); }) {
    if (pipe_.ok()) window.installEventFilter(this);
}

CloseOnSignals::~CloseOnSignals() = default;

void CloseOnSignals::on_signal() {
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
