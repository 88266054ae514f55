#pragma once

#include "common/text.h"

namespace velmar::edid::session {

// Where WRITE and VERIFY report during a production run, in place of the result frame: the
// programmer dialog's message box and its OK button, or what a front end without them
// makes of their lines.
class DiagReport {
  public:
    virtual ~DiagReport() = default;
    virtual void set_message(const common::Text& text) = 0;  // replaces what the box held
    virtual void append_message(const common::Text& text) = 0;
    virtual void set_ok_enabled(bool on) = 0;
    // A run's WRITE is about to send the image: the window keeps its WRITE button red and
    // disabled from here until the programmer dialog closes.
    virtual void write_begins() {}
};

}  // namespace velmar::edid::session
