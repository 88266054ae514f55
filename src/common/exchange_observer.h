#pragma once

namespace velmar::common {

// The UI side of "one exchange at a time": told when the outermost exchange with the
// generator begins and when it has ended, so that it can hold off user input and a close
// meanwhile. The link calls it and knows nothing of windows.
class ExchangeObserver {
  public:
    virtual ~ExchangeObserver() = default;
    virtual void exchange_begins() = 0;
    virtual void exchange_ended() = 0;
};

}  // namespace velmar::common
