#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/module.h"
#include "common/text.h"
#include "common/view/context.h"
#include "edid/checksum.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmar::edid::view {

// The READ and WRITE hex windows of the EDID Read/Write panel with their block checksum
// labels, the repair buttons, the two CLEAR buttons and the WRITE-side buttons that
// set_write_buttons enables. Each window's text is held here as a CR LF byte string; the
// read-only widget only shows a copy, because a Qt text box hands back LF line ends and
// the positional parse depends on CR LF. Parse, repair, save and compare use the held text.
class EdidWindows : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWriteWindow = 1;  // any other window number is the READ window

    explicit EdidWindows(common::view::Context& ctx, QWidget* parent = nullptr);

    // --- the held window texts ---
    const common::Text& window_text(int window) const;
    const common::Text& read_text() const { return window_text(0); }
    const common::Text& write_text() const { return window_text(kWriteWindow); }
    void set_window_text(int window, common::Text text);
    void append_window_text(int window, const common::Text& piece);

    // --- procedures ---
    // Shows image `id` as hex text in `window` and judges both blocks.
    void buf2win(int id, int window);
    // Parses the WRITE window (id 1) or the READ window (any other id) into image `id`;
    // for id 1 the bytes after the parsed ones become FF. Returns the bytes parsed.
    std::size_t win2buff(int id);
    // serial_no from bytes 12 to 15 of image `id`.
    void get_sn(int id);
    // serial_no into bytes 12 to 15 of image `id`, then its byte 127 recomputed.
    void set_sn(int id);
    void cal_checksum(int id);
    void set_write_buttons(bool on);
    // Sets block `block`'s label of `window` from its expected and actual last byte; in the
    // WRITE window a wrong block stores good_sum and shows its repair button, a correct one
    // hides the button. The file loaders call this as they reach bytes 127 and 255.
    void judge_block(int window, int block, uint8_t expected, uint8_t last_byte);
    // Sets a block label's text and colour without any repair effect.
    void set_block_label(int window, int block, const edid::BlockLabel& label);

    // --- handlers ---
    void cmd_recover_Click(int index);
    void cmd_clear_file_Click();
    void cmd_clear_read_Click();

    // The correct last byte of WRITE block 0 and 1, kept for the repair.
    std::array<uint8_t, 2> good_sum{};

    // --- controls ---
    QPlainTextEdit* txt_read = nullptr;
    QPlainTextEdit* txt_write = nullptr;
    QLabel* lab_read_caption = nullptr;   // "Checksum"
    QLabel* lab_write_caption = nullptr;  // "Checksum"
    std::array<QLabel*, 2> lab_read_checksum{};
    std::array<QLabel*, 2> lab_write_checksum{};
    std::array<QPushButton*, 2> cmd_recover{};
    QPushButton* cmd_clear_read = nullptr;
    QPushButton* cmd_clear_file = nullptr;
    QPushButton* cmd_write = nullptr;
    QPushButton* cmd_verify = nullptr;
    QPushButton* cmd_w_auto = nullptr;
    QPushButton* cmd_write_translate = nullptr;
    QPushButton* cmd_sum_write = nullptr;
    QPushButton* cmd_read_translate = nullptr;
    QPushButton* cmd_sum_read = nullptr;

  private:
    QPlainTextEdit* window_edit(int window) const;
    common::Text& held(int window);

    common::view::Context& ctx_;
    common::Module& module_;
    common::Text read_text_;
    common::Text write_text_;
};

}  // namespace velmar::edid::view
