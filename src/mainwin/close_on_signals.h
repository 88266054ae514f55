#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "common/signal_pipe.h"

namespace velmar::mainwin {

// SIGTERM, SIGINT, SIGHUP and SIGQUIT (a logout, a service stop, Ctrl+C or Ctrl+\ in the
// terminal, the terminal closed) close `window` as its close box does, so the shut-down
// runs and the settings file is written. The handler only writes a byte to a socket pair;
// the close runs from the event loop. A close asked during an exchange with the generator
// is held until the exchange is over, as any close is. Once the window has closed, dialogs
// still open over it (the report window, the programmer dialog, a message box) are hidden,
// which answers them as cancelled, and `closed` is emitted: main ends the event loops
// there. One object at a time; the previous handlers come back when it goes.
class CloseOnSignals : public QObject {
    Q_OBJECT
  public:
    explicit CloseOnSignals(QWidget& window);
    ~CloseOnSignals() override;
    CloseOnSignals(const CloseOnSignals&) = delete;
    CloseOnSignals& operator=(const CloseOnSignals&) = delete;

    // False when the socket pair or the handlers could not be set up: signals then end the
    // program as they would without this object.
    bool ok() const { return pipe_.ok(); }

  signals:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void on_signal();
    void finish();

    QPointer<QWidget> window_;
    common::SignalPipe pipe_;
    bool asked_ = false;
};

}  // namespace velmar::mainwin
