#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "common/view/context.h"
#include "edid/session/diag_report.h"
#include "edid/view/held_text.h"

class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmar::edid::view {

class EdidTransfers;
class EdidWindows;

// The programmer dialog "EDID": created at each opening, laid out for diag_mode, and closed
// only through its OK / CANCEL / EXIT button, which sets diag_mode back to idle: it has no
// close box, and Escape does not close it. Mode 1 chooses the layout of a ".hex" file being
// saved, mode 2 runs production: serial number, WRITE, VERIFY, PASS or FAIL (the main
// window's WRITE and VERIFY report here), modes 5 and 6 show the checksum an EEPROM
// programmer would show for the WRITE or the READ image. Every run of mode 2 that runs a
// step adds its line to the production log in the settings file's folder.
class frm_diag : public QDialog, public session::DiagReport {
    Q_OBJECT
  public:
    frm_diag(common::view::Context& ctx, EdidWindows& windows, EdidTransfers& transfers,
             QWidget* owner);
    ~frm_diag() override;

    // Lays the dialog out for diag_mode; the constructor runs it.
    void Form_Load();

    // --- handlers ---
    void cbo_eeprom_Click(int index);
    void opt_unused_Click(int index);
    void chk_4digits_Click(bool checked);
    void cmd_checksum_Click();
    void cmd_add_Click();
    void cmd_sub_Click();
    void cmd_run_Click();
    // "Log…": the production log's folder in the desktop's file manager.
    void cmd_log_Click();
    // OK, CANCEL or EXIT: finishes the mode and closes the dialog.
    void cmd_ok_Click();

    // --- DiagReport: the main window's WRITE and VERIFY during a run ---
    void set_message(const common::Text& text) override;
    void append_message(const common::Text& text) override;
    void set_ok_enabled(bool on) override;
    void write_begins() override;
    const common::Text& auto_msg_text() const { return auto_msg_.text(); }

    // The production log: production_log.csv in the settings file's folder.
    QString log_path() const;
    // Opens a folder with the desktop's file manager; false when it could not be started.
    // Tests put their own in its place, so that no file manager starts.
    std::function<bool(const QString& folder)> open_folder;

    // --- controls ---
    QGroupBox* fra_save_hex = nullptr;
    std::array<QRadioButton*, 2> opt_hex_type{};
    QGroupBox* fra_auto = nullptr;
    QCheckBox* chk_write = nullptr;
    QCheckBox* chk_verify = nullptr;
    QCheckBox* chk_auto_sn = nullptr;
    QLabel* lab_sn = nullptr;
    QLineEdit* txt_sn = nullptr;
    QPushButton* cmd_add = nullptr;
    QPushButton* cmd_sub = nullptr;
    QPushButton* cmd_run = nullptr;
    QPlainTextEdit* txt_auto_msg = nullptr;
    QLabel* lab_pass = nullptr;
    QLabel* lab_pass_sn = nullptr;
    QLabel* lab_runs = nullptr;  // "Runs: P passed, F failed" of this opening
    QPushButton* cmd_log = nullptr;
    QGroupBox* fra_sum = nullptr;
    QLabel* lab_eeprom = nullptr;
    QComboBox* cbo_eeprom = nullptr;
    QLabel* lab_unused = nullptr;
    std::array<QRadioButton*, 2> opt_unused{};
    QCheckBox* chk_4digits = nullptr;
    QPushButton* cmd_checksum = nullptr;
    QLabel* lab_checksum = nullptr;
    QPushButton* cmd_ok = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Escape: nothing

  private:
    void build_hex_frame();
    void build_auto_frame();
    void build_sum_frame();
    // Sets a programmer option the settings file keeps, and tells of a change.
    void store_option(int& option, int value);
    // The box's number after a "+" or "-" step, or the limit's message.
    void step_serial(bool up);
    void show_runs();

    common::view::Context& ctx_;
    EdidWindows& windows_;
    EdidTransfers& transfers_;
    HeldText auto_msg_;
    QButtonGroup* unused_group_ = nullptr;
    bool closing_ = false;
    int runs_passed_ = 0;
    int runs_failed_ = 0;
    bool log_failure_told_ = false;  // a failed append is told once per opening
};

// Shows the programmer dialog modally over `owner` in `mode` and returns when it has
// closed.
void show_frm_diag(common::view::Context& ctx, EdidWindows& windows, EdidTransfers& transfers,
                   int mode, QWidget* owner);

}  // namespace velmar::edid::view
