#pragma once

#include <QObject>
#include <array>

#include "common/text.h"
#include "common/view/context.h"
#include "edid/view/held_text.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace velmar::edid::view {

class DiagReport;
class EdidWindows;

// The EDID Read/Write panel's traffic with the sink: the source choice, READ, WRITE,
// VERIFY, ERASE and COMPARE, and the result frame that shows their outcome. During a
// production run of the programmer dialog (diag_mode 2) WRITE and VERIFY report into the
// dialog instead.
class EdidTransfers : public QObject {
    Q_OBJECT
  public:
    // The controls are created as children of `parent`; the panel lays them out.
    EdidTransfers(common::view::Context& ctx, EdidWindows& windows, QWidget* parent);

    // The programmer dialog registers itself while it is open for production runs.
    void set_diag_report(DiagReport* report) { report_ = report; }

    // --- handlers and procedures ---
    void opt_edid_src_Click(int index);  // 1..3
    // The source command, "ERD001" and 256 raw bytes into read_buf; sets read_ok. A failure
    // appends its lines to the READ window and leaves read_buf as it was.
    void read_sink_edid();
    void cmd_read_Click();
    void cmd_write_Click();
    void cmd_verify_Click();
    void cmd_erase_Click();
    void cmd_compare_Click();
    void show_result(bool pass);
    void cmd_ok_Click();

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
    bool programmer_run() const;
    enum class Sent { Both, SourceFailed, WordFailed };
    // Sends the source command and then the transfer's `word`, the word with one attempt:
    // a generator that took it but answered late would take a repeat as transfer data.
    Sent select_and_send(const char* word);
    // Shows the result frame for an operation: its caption, OK disabled, no verdict yet,
    // the message text replaced by `first`.
    void open_result_frame(const char* caption, const common::Text& first);
    // A line of WRITE or VERIFY: into the programmer dialog during a run, else the frame.
    void add_message(const common::Text& text);

    common::view::Context& ctx_;
    EdidWindows& windows_;
    HeldText msg_;
    QButtonGroup* sources_ = nullptr;
    DiagReport* report_ = nullptr;
};

}  // namespace velmar::edid::view
