#pragma once

#include <QObject>

#include "common/view/context.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace velmar::panels {

// The status frame "VELMAR OUT Status": the generator's timing, pattern, output format
// and HDCP state as last read or set, and Refresh.
class StatusFrame : public QObject {
    Q_OBJECT
  public:
    StatusFrame(common::view::Context& ctx, QWidget* parent);

    QGroupBox* fra_status = nullptr;
    QLabel* lab_timing = nullptr;
    QLabel* lab_pattern = nullptr;
    QLabel* lab_out = nullptr;
    QLabel* lab_hdcp = nullptr;
    QPushButton* cmd_refresh = nullptr;

  private:
    common::view::Context& ctx_;
};

}  // namespace velmar::panels
