#pragma once

// What the window shows during the exchanges with the generator, on the console: its
// message boxes, the READ window's and the result frame's lines, PASS and FAIL, and the
// programmer dialog's messages, each as lines on standard error.

#include "cli/console.h"
#include "common/edid_image.h"
#include "common/ui.h"
#include "edid/session/diag_report.h"
#include "edid/session/transfer_sink.h"

namespace velmar::link {
class Link;
}

namespace velmar::cli {

class ConsoleWindows : public common::Ui,
                       public edid::session::TransferSink,
                       public edid::session::DiagReport {
  public:
    explicit ConsoleWindows(Console& console) : console_(console) {}
    ~ConsoleWindows() override { flush(); }
    ConsoleWindows(const ConsoleWindows&) = delete;
    ConsoleWindows& operator=(const ConsoleWindows&) = delete;

    // A box: its text and the detail below it, each line a message of the program. Nobody
    // may be there to answer, so a question gets the answer that changes nothing: No (or
    // Cancel where the box offers it). No file dialog opens: each counts as cancelled.
    common::Answer message(const QString& text, common::MsgIcon icon, common::MsgButtons buttons,
                           const QString& informative) override;
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec&) override {
        return std::nullopt;
    }

    // The READ window and the result frame: their texts as lines, empty lines left out. A
    // text without a line end waits for the rest of its line, until the other box is
    // written to, a box or the verdict comes, or flush().
    void set_read_text(const common::Text& text) override { add(Box::Read, text, true); }
    void append_read_text(const common::Text& text) override { add(Box::Read, text, false); }
    void open_result(const char* caption, const common::Text& first) override {
        caption_ = caption;
        add(Box::Result, first, true);
    }
    void append_result(const common::Text& text) override { add(Box::Result, text, false); }
    // The verdict on a line of its own, behind the step it judges, as a script reads it:
    // "WRITE PASS", "VERIFY FAIL", "ERASE PASS".
    void show_result(bool pass) override;
    // The two block checksum labels the READ window shows with an image read from the sink.
    void show_read_labels(const common::EdidImage& image);
    // The link whose failed exchanges the lines tell: after the first line that tells one,
    // what to check when that exchange got no byte at all (once, see
    // Link::silent_port_note).
    void set_link(link::Link* link) { link_ = link; }
    void tell_silent_port();

    // The programmer dialog's message box, told as the result frame is.
    void set_message(const common::Text& text) override { add(Box::Result, text, true); }
    void append_message(const common::Text& text) override { add(Box::Result, text, false); }
    void set_ok_enabled(bool) override {}

    // Writes out a line still waiting for its end.
    void flush();

  private:
    enum class Box { Read, Result };
    void add(Box box, const common::Text& text, bool fresh);

    Console& console_;
    link::Link* link_ = nullptr;
    Box box_ = Box::Result;
    std::string caption_;   // of the result frame's last operation
    common::Text partial_;  // the start of a line, not yet ended
};

}  // namespace velmar::cli
