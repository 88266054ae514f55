#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "common/view/colours.h"

namespace velmar::common::view {

// The button that started an exchange: red and disabled until the exchange ends. Each
// handler takes the steps in its own order (red(), disable()); whichever way it leaves,
// the button ends enabled again, in the button-face colour unless the handler said
// otherwise: finish(colour), finish_enabled() keeping the colour something else painted
// (a highlighter), or keep() leaving it red and disabled.
class BusyButton {
  public:
    explicit BusyButton(QWidget* button) : b_(button) {}
    ~BusyButton() {
        if (!done_) finish();
    }
    BusyButton(const BusyButton&) = delete;
    BusyButton& operator=(const BusyButton&) = delete;

    BusyButton& red() {
        if (b_) set_back_color(b_, kRed);
        return *this;
    }
    BusyButton& disable() {
        if (b_) b_->setEnabled(false);
        return *this;
    }
    void finish(const QColor& c = button_face()) {
        done_ = true;
        if (!b_) return;
        set_back_color(b_, c);
        b_->setEnabled(true);
    }
    void finish_enabled() {
        done_ = true;
        if (b_) b_->setEnabled(true);
    }
    void keep() { done_ = true; }

  private:
    QPointer<QWidget> b_;
    bool done_ = false;
};

}  // namespace velmar::common::view
