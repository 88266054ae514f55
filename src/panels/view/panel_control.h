#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <span>
#include <vector>

#include "common/view/context.h"
#include "panels/generator_words.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace velmar::panels::view {

class Desk;
class StatusFrame;

// Panel Control: the option rows that switch a setting of the generator at once, and
// Reset. A row's colours are its state: its highlighter lights the button of the value the
// generator confirmed, and no other code paints a row.
class PanelControl : public QObject {
    Q_OBJECT
  public:
    PanelControl(common::view::Context& ctx, Desk& desk, StatusFrame& status, QWidget* area);

    void cmd_setup_Click();
    // The hint and the row captions, put in place at start-up, with the rows beside them.
    void set_fixed_texts();

    // One handler per row, given the index of the pressed button.
    void cmd_out_Click(int index);
    void cmd_hdcp_Click(int index);
    void cmd_asc_Click(int index);
    void cmd_lpcm_Click(int index);
    void cmd_csc_Click(int index);
    void cmd_deep_Click(int index);
    void cmd_auto_go_Click(int index);
    void cmd_fav_Click(int index);

    // The highlighters: the button of value v lit green, the others button face; a value
    // outside the row (254, 999) lights none.
    void show_out_state(int v);
    void show_hdcp_state(int v);
    void show_asc_state(int v);
    void show_lpcm_state(int v);
    void show_csc_state(int v);
    void show_deep_state(int v);
    void show_auto_state(int v);
    void show_fav_state(int v);

    void cmd_reset_Click();
    // Download on this panel: Refresh, then every option state.
    void download();

    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QGroupBox* fra_setup = nullptr;
    QLabel* lab_setup = nullptr;
    std::array<QPushButton*, 4> cmd_out{};
    std::array<QPushButton*, 2> cmd_hdcp{};
    std::array<QPushButton*, 3> cmd_asc{};
    std::array<QPushButton*, 3> cmd_lpcm{};
    std::array<QPushButton*, 3> cmd_csc{};
    std::array<QPushButton*, 3> cmd_deep{};
    std::array<QPushButton*, 2> cmd_auto_go{};
    std::array<QPushButton*, 2> cmd_fav{};
    QPushButton* cmd_reset = nullptr;

  private:
    std::span<QPushButton* const> buttons(OptionRow row) const;
    void press(OptionRow row, int index);
    void highlight(OptionRow row, int v);
    void place_rows();

    common::view::Context& ctx_;
    Desk& desk_;
    StatusFrame& status_;
};

// The hint and row captions of Panel Control (CR LF line ends).
QString lab_setup_text();

}  // namespace velmar::panels::view
