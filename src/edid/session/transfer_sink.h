#pragma once

#include "common/text.h"

namespace velmar::edid::session {

// Where READ, WRITE, VERIFY, ERASE and COMPARE tell what they do: the main window shows the
// texts in its READ window and its result frame, the command line writes them out. The
// texts are the sequences' own; a sink only shows them.
class TransferSink {
  public:
    virtual ~TransferSink() = default;
    // The READ window: a READ begins, and `text` replaces what it showed.
    virtual void set_read_text(const common::Text& text) = 0;
    // The READ window: a failed read's lines, below what it shows.
    virtual void append_read_text(const common::Text& text) = 0;
    // The result frame, shown for an operation: its caption ("WRITE", "VERIFY", "ERASE",
    // "COMPARE"), no verdict yet, its OK disabled, and `first` as its only text.
    virtual void open_result(const char* caption, const common::Text& first) = 0;
    // A further line of the result frame.
    virtual void append_result(const common::Text& text) = 0;
    // The verdict, "PASS" or "FAIL", and the frame's OK enabled.
    virtual void show_result(bool pass) = 0;
};

}  // namespace velmar::edid::session
