#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "common/view/context.h"

class QGroupBox;
class QLabel;
class QRect;
class QWidget;

namespace velmar::panels {

class Desk;
class StatusFrame;

// Panel Control: the option rows that switch a setting of the generator at once, and
// Reset.
class PanelControl : public QObject {
    Q_OBJECT
  public:
    PanelControl(common::view::Context& ctx, Desk& desk, StatusFrame& status, QWidget* area);

    void cmd_setup_Click();
    // The hint and the row captions, put in place at start-up.
    void set_fixed_texts();

    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QGroupBox* fra_setup = nullptr;
    QLabel* lab_setup = nullptr;

  private:
    common::view::Context& ctx_;
    Desk& desk_;
    StatusFrame& status_;
};

// The hint and row captions of Panel Control (CR LF line ends).
QString lab_setup_text();

}  // namespace velmar::panels
