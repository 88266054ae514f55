#pragma once

#include <QObject>
#include <array>

#include "common/text.h"
#include "common/view/context.h"
#include "edid/session/transfer_sink.h"
#include "edid/view/held_text.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velmar::edid::view {

class EdidWindows;

// The EDID Read/Write panel's traffic with the sink: the source choice, READ, WRITE,
// VERIFY, ERASE and COMPARE, and the result frame that shows their outcome. The sequences
// themselves are the session's; this is their sink (a production run's READ window too).
class EdidTransfers : public QObject, public session::TransferSink {
    Q_OBJECT
  public:
    // The controls are created as children of `parent`; the panel lays them out.
    EdidTransfers(common::view::Context& ctx, EdidWindows& windows, QWidget* parent);

    // --- handlers and procedures ---
    void opt_edid_src_Click(int index);  // 1..3
    void cmd_read_Click();
    void cmd_write_Click();
    void cmd_verify_Click();
    void cmd_erase_Click();
    void cmd_compare_Click();
    void cmd_ok_Click();
    // A production run keeps WRITE red and disabled until the programmer dialog closes.
    void keep_write_busy();
    // True, after the box "WRITE window is empty", when the WRITE side holds no image from
    // a usable load: WRITE, VERIFY and AUTO then send nothing.
    bool write_side_empty();

    // --- TransferSink: the READ window and the result frame ---
    void set_read_text(const common::Text& text) override;
    void append_read_text(const common::Text& text) override;
    void open_result(const char* caption, const common::Text& first) override;
    void append_result(const common::Text& text) override;
    void show_result(bool pass) override;

    // The result frame's message text as the program keeps it (CR LF line ends).
    const common::Text& msg_text() const { return msg_.text(); }

    // --- controls ---
    std::array<QRadioButton*, 3> opt_edid_src{};  // opt_edid_src(1..3) at [0..2]
    QPushButton* cmd_read = nullptr;
    QPushButton* cmd_erase = nullptr;
    QPushButton* cmd_compare = nullptr;
    QGroupBox* fra_compare = nullptr;
    QPlainTextEdit* txt_msg = nullptr;
    QLabel* lab_pass = nullptr;
    QPushButton* cmd_ok = nullptr;

  private:
    common::view::Context& ctx_;
    EdidWindows& windows_;
    HeldText msg_;
    QButtonGroup* sources_ = nullptr;
};

}  // namespace velmar::edid::view
