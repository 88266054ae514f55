#pragma once

#include <QObject>

#include "common/view/context.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace velmar::panels::view {

class Desk;

// The status frame "VELMAR OUT Status": the generator's timing, pattern, output format
// and HDCP state as last read or set, and Refresh.
class StatusFrame : public QObject {
    Q_OBJECT
  public:
    StatusFrame(common::view::Context& ctx, Desk& desk, QWidget* parent);

    // Refresh: reads the current timing, pattern, output format and HDCP state into the
    // labels, stopping at the first query that fails (its label then reads "Link Error"); a
    // timing or pattern number that names no row leaves its label empty. True when all four
    // were answered.
    bool cmd_refresh_Click();

    QGroupBox* fra_status = nullptr;
    QLabel* lab_timing = nullptr;
    QLabel* lab_pattern = nullptr;
    QLabel* lab_out = nullptr;
    QLabel* lab_hdcp = nullptr;
    QPushButton* cmd_refresh = nullptr;

  signals:
    // Refresh selected the current timing on Timing Select, or the current pattern on
    // Pattern Select: what a user's selection updates must follow.
    void timingSelected();
    void patternSelected();
    // Refresh read the output format or the HDCP state while Panel Control is open (the
    // HDCP value 254 after a failed query).
    void outRead(int v);
    void hdcpRead(int v);

  private:
    common::view::Context& ctx_;
    Desk& desk_;
};

}  // namespace velmar::panels::view
