/*
 * Turns what the window would show during exchanges with the generator into lines on the console.
 * READ and result text gathers in partial_, and add() sends out each finished line. A box, a
 * verdict or the checksum labels first flush() any unended rest, so lines keep their order. A
 * question gets the reply that changes nothing.
 */
#include "cli/console_windows.h"

#include <QStringList>

#include "edid/checksum.h"
#include "link/link.h"

namespace velmar::cli {

common::Answer ConsoleWindows::message(const QString& text, common::MsgIcon,
                                       common::MsgButtons buttons, const QString& informative) {
    flush();
    QStringList lines = text.split(u'\n');
    if (!informative.isEmpty()) lines += informative.split(u'\n');
    for (const QString& line : lines) console_.say(line);
    switch (buttons) {
        case common::MsgButtons::Ok:
            return common::Answer::Ok;
        case common::MsgButtons::YesNo:
            return common::Answer::No;
        case common::MsgButtons::YesNoCancel:
            break;
    }
    return common::Answer::Cancel;
}

void ConsoleWindows::show_result(bool pass) {
    flush();
    const char* verdict = pass ? "PASS" : "FAIL";
    // With caption "WRITE" and pass this prints "WRITE PASS"; an empty caption leaves the bare
    // verdict.
    console_.text_line(caption_.empty() ? verdict : caption_ + ' ' + verdict);
}

void ConsoleWindows::show_read_labels(const common::EdidImage& image) {
    flush();
    // Both blocks: each block's computed checksum beside its last byte, the stored one.
    for (int b = 0; b < 2; ++b)
        console_.text_line(edid::checksum_label(b, edid::block_checksum(image, b),
                                                image[b * common::EdidImage::kBlockSize + 127])
                               .text);
}

void ConsoleWindows::tell_silent_port() {
    if (!link_) return;
    const QString note = link_->silent_port_note();
    if (!note.isEmpty()) console_.say(note);
}

void ConsoleWindows::flush() {
    if (!partial_.empty()) console_.text_line(partial_);
    partial_.clear();
}

void ConsoleWindows::add(Box box, const common::Text& text, bool fresh) {
    // The window keeps the READ window and the result frame apart; so do the lines here.
    if (fresh || box != box_) flush();
    box_ = box;
    partial_ += text;
    std::size_t start = 0;
    for (std::size_t end; (end = partial_.find('\n', start)) != common::Text::npos;
         start = end + 1) {
        std::size_t stop = end;
        // A CRLF ending loses its CR too, so "PASS\r\n" gives "PASS"; empty lines are skipped
        // below.
        if (stop > start && partial_[stop - 1] == '\r') --stop;
        if (stop <= start) continue;
        const common::Text line = partial_.substr(start, stop - start);
        console_.text_line(line);
        // Only this exact line text brings the link's note.
        if (line == "Link Error !") tell_silent_port();
    }
    // Drops the lines written; an unended tail stays for the next text.
    partial_.erase(0, start);
}

}  // namespace velmar::cli
