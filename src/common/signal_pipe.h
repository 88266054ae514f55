#pragma once

// Unix signals turned into events: the handler only notes the signal and writes a byte to a
// socket pair, and the owner's callback runs from the event loop. What a signal then does
// (close a window, stop after the running exchange) is the owner's business.

#include <QObject>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QSocketNotifier;

namespace velmar::common {

class SignalPipe : public QObject {
  public:
    // Installs handlers for `which`; the previous handlers come back when the object goes.
    // One object at a time: a second one installs nothing and is not ok().
    SignalPipe(std::initializer_list<int> which, std::function<void()> on_signal);
    ~SignalPipe() override;
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    // False when the socket pair or the handlers could not be set up: the signals then act
    // as they would without this object.
    bool ok() const { return ok_; }
    // The first signal that arrived; 0 while none has.
    int caught() const;
    // The end to poll beside another descriptor: readable once a signal arrived. -1 when
    // not ok().
    int wake_fd() const;

  private:
    std::vector<int> signals_;
    std::function<void()> on_signal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool ok_ = false;
};

}  // namespace velmar::common
