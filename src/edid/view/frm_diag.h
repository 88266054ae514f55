#pragma once

#include <QDialog>
#include <array>

#include "common/view/context.h"

class QCloseEvent;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace velmar::edid::view {

// The programmer dialog "EDID": created at each opening, laid out for diag_mode, and
// closed only through its OK (CANCEL, EXIT) button, which sets diag_mode back to idle:
// it has no close box, and Escape does not close it. Mode 1 chooses the layout of a
// ".hex" file being saved.
class FrmDiag : public QDialog {
    Q_OBJECT
  public:
    FrmDiag(common::view::Context& ctx, QWidget* owner);

    // Lays the dialog out for diag_mode; the constructor runs it.
    void Form_Load();
    // OK: finishes the mode (mode 1 stores hex_type) and closes the dialog.
    void cmd_ok_Click();

    // --- controls ---
    QGroupBox* fra_save_hex = nullptr;
    std::array<QRadioButton*, 2> opt_hex_type{};
    QPushButton* cmd_ok = nullptr;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Escape: nothing

  private:
    common::view::Context& ctx_;
    bool closing_ = false;
};

// Shows the programmer dialog modally over `owner` in `mode` and returns when it has
// closed.
void show_frm_diag(common::view::Context& ctx, int mode, QWidget* owner);

}  // namespace velmar::edid::view
