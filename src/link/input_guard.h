#pragma once

// While an exchange with the generator runs, the application takes no user input:
// clicks, keys, wheel turns and shortcuts to its windows are dropped (not queued, so
// nothing fires after the wait either), and a request to close a top-level window is
// held and re-issued once the exchange is over, so a shut-down never runs inside a
// wait. A modal dialog that opened during the exchange (a message box raised by it)
// works normally.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace velmar::link {

class InputGuard : public QObject {
  public:
    InputGuard();  // installs itself on the application and notes the windows open now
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
    bool installed_ = false;
};

}  // namespace velmar::link
