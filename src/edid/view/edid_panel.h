#pragma once

#include <QObject>
#include <vector>

#include "common/view/context.h"

class QGroupBox;
class QRect;
class QWidget;

namespace velmar::edid::view {

class EdidFiles;
class EdidTransfers;
class EdidWindows;
class PreviousFiles;

// EDID Read/Write: the READ and WRITE hex windows and the traffic with the sink.
class EdidPanel : public QObject {
    Q_OBJECT
  public:
    // `previous` is the previous-files frame, which the main window places over every panel.
    EdidPanel(common::view::Context& ctx, PreviousFiles& previous, QWidget* area);

    // The panel's opener: the shared opener steps, then the frame shown.
    void cmd_edid_Click();
    // The programmer dialog's openers: production runs, and the programmer checksum of the
    // WRITE or the READ image. Each returns when the dialog has closed.
    void cmd_w_auto_Click();
    void cmd_sum_write_Click();
    void cmd_sum_read_Click();

    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QGroupBox* fra_edid = nullptr;
    EdidWindows* edid_windows = nullptr;
    EdidTransfers* transfers = nullptr;
    EdidFiles* files = nullptr;

  private:
    void open_diag(int mode);

    common::view::Context& ctx_;
};

}  // namespace velmar::edid::view
