#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/module.h"
#include "common/text.h"
#include "common/view/context.h"
#include "edid/checksum.h"
#include "edid/view/held_text.h"

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmar::edid::view {

// The READ and WRITE hex windows of the EDID Read/Write panel with their block checksum
// labels, the repair buttons, the two CLEAR buttons and the WRITE-side buttons that
// set_write_buttons enables. Each window's text is held here as a CR LF byte string (see
// HeldText); parse, repair, save and compare use the held text.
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

    // True while the READ window shows an image that a READ brought: set by a good READ,
    // cleared when a READ starts and by CLEAR of the READ window. After a failed READ the
    // window holds only the reading text and the error lines while read_buf keeps an older
    // image, which COMPARE and SAVE must then not take for the one shown.
    bool read_shows_image() const { return read_shows_image_; }
    // Set once the READ window holds the image's text: what follows it later is the error
    // lines of a failed VERIFY read.
    void set_read_shows_image(bool on);
    // The READ window's text up to the end of its read image, without the error lines a
    // failed VERIFY read appended below it; empty when it shows no read image.
    common::Text read_image_text() const;

    // True from a file load that gave usable data until CLEAR of the WRITE window or a load
    // that gave none: write_buf then holds the image the WRITE window shows, and the WRITE
    // side may send it. set_write_buttons records it.
    bool write_image_valid() const { return write_image_valid_; }

    // --- the marks of COMPARE ---
    // True when `window` shows its image as the image is now: the READ window the text of
    // read_buf, the WRITE window a text that parses to write_buf. VERIFY reads read_buf
    // anew without redrawing the READ window, and a production run stores its serial
    // number into write_buf without changing the WRITE window: each may then show another
    // image.
    bool shows_image(int window) const;
    // Marks the bytes at which write_buf and read_buf differ in each window that shows its
    // image: a background behind the byte's two digits, and a tooltip with the offset and
    // both values. The texts stay exactly as they are.
    void mark_differences();
    // Takes the marks off both windows.
    void clear_marks();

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
    // on: the WRITE window shows a valid image; WRITE, VERIFY and AUTO are enabled. Off:
    // none; those three and the WRITE side's TRANS and SUM are disabled.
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

    // Two rows of buttons under each window, where the panel puts its own buttons in front
    // of these: row 0 ends in CLEAR, row 1 holds the TRANS and SUM buttons (after WRITE,
    // VERIFY and AUTO on the WRITE side).
    std::array<QHBoxLayout*, 2> read_rows{};
    std::array<QHBoxLayout*, 2> write_rows{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // the marks' tooltips

  private:
    HeldText& held(int window);
    const HeldText& held(int window) const;

    common::view::Context& ctx_;
    common::Module& module_;
    HeldText read_;
    HeldText write_;
    bool read_shows_image_ = false;
    bool write_image_valid_ = false;
    std::size_t read_image_size_ = 0;  // characters of the READ window that are its image
};

}  // namespace velmar::edid::view
