#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "common/view/context.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRect;
class QWidget;

namespace velmar::common::view {
class TimingPictureView;
}

namespace velmar::panels::view {

class Desk;
class StatusFrame;

// Timing Select: the timing list of the desk with the detail of the selected timing.
class TimingSelect : public QObject {
    Q_OBJECT
  public:
    TimingSelect(common::view::Context& ctx, Desk& desk, StatusFrame& status, QWidget* area);

    void cmd_timing_Click();
    void lstv_timing_Click();
    void lstv_timing_KeyUp(int key_code, int shift);
    // Fills the detail from the selected timing and shows it.
    void show_timing_detail();
    // The captions and units of the detail boxes, put in place at start-up.
    void set_fixed_texts();

    std::vector<QWidget*> controls() const;

    QGroupBox* fra_hori = nullptr;
    QGroupBox* fra_vert = nullptr;
    QLabel* lab_hori = nullptr;
    QLabel* lab_vert = nullptr;
    QLineEdit *txt_htotal_pix = nullptr, *txt_hactive_pix = nullptr, *txt_hdelay_pix = nullptr,
              *txt_hdelay_us = nullptr, *txt_hsw_pix = nullptr, *txt_hsw_us = nullptr,
              *txt_hpol = nullptr, *txt_hf = nullptr;
    QLineEdit *txt_vtotal_line = nullptr, *txt_vactive_line = nullptr, *txt_vdelay_line = nullptr,
              *txt_vdelay_ms = nullptr, *txt_vsw_line = nullptr, *txt_vsw_ms = nullptr,
              *txt_vpol = nullptr, *txt_vf = nullptr;
    QLabel* lab_pix_clock = nullptr;
    QLineEdit* txt_pix_f = nullptr;
    // The selected timing's line and frame drawn to scale, below the detail.
    common::view::TimingPictureView* pic_timing = nullptr;

  private:
    common::view::Context& ctx_;
    Desk& desk_;
    StatusFrame& status_;
};

// The unit captions beside the detail boxes (CR LF line ends, as the program keeps them).
QString lab_hori_text();
QString lab_vert_text();

}  // namespace velmar::panels::view
