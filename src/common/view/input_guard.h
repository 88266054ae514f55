#pragma once

// While an exchange with the generator runs, the application takes no user input:
// clicks, keys, wheel turns and shortcuts to its windows are dropped (not queued, so
// nothing fires after the wait either), and a request to close a top-level window is
// held and re-issued once the exchange is over, so a shut-down never runs inside a
// wait. A modal dialog that opened during the exchange (a message box raised by it)
// works normally, and so does a window marked with keep_input_during_exchanges (a
// dialog whose own controls stay usable while its runs exchange with the generator).
//
// The event passes a handler runs outside an exchange (process_events) keep input out of
// the running handler too, but hold it instead of dropping it: once no pass and no
// exchange is left, it is delivered in the order it came, so a key typed while a handler
// runs is not lost. Held input outlives an exchange that follows the pass; input that
// arrives during the exchange's own wait is dropped, as the wait cursor shows.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "common/exchange_observer.h"

namespace velmar::common::view {

class InputGuard : public QObject {
  public:
    // What becomes of the input kept out.
    enum class Kept { Dropped, Held };

    // Installs itself on the application and notes the windows open now.
    explicit InputGuard(Kept kept = Kept::Dropped);
    ~InputGuard() override;
    InputGuard(const InputGuard&) = delete;
    InputGuard& operator=(const InputGuard&) = delete;

    // Uninstalls the filter and queues the held close requests.
    void release();

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    bool opened_during(QObject* receiver) const;
    void hold_close(QObject* window);

    std::vector<QPointer<QWidget>> old_widgets_;
    std::vector<QPointer<QWindow>> old_windows_;
    std::vector<QPointer<QObject>> held_closes_;
    Kept kept_;
    bool installed_ = false;
};

// An event pass a handler runs: pending events are processed while user input stays out of
// the handler; outside an exchange it is held and delivered after the handler (see above).
void process_events();

// Marks a window whose controls keep taking input while exchanges run.
void keep_input_during_exchanges(QWidget* window, bool keep = true);

// The link's UI side: an InputGuard for each outermost exchange, and the wait cursor over
// the program's windows once an exchange has lasted longer than a moment, so that a user
// sees why a click does nothing.
class ExchangeGuard : public ExchangeObserver {
  public:
    static constexpr int kWaitCursorMs = 250;

    ExchangeGuard();
    ~ExchangeGuard() override;
    void exchange_begins() override;
    void exchange_ended() override;

  private:
    std::unique_ptr<InputGuard> guard_;
    QTimer cursor_timer_;
    bool cursor_shown_ = false;
};

}  // namespace velmar::common::view
