#pragma once

#include "common/text.h"

namespace velmar::edid::view {

// Where WRITE and VERIFY report during a production run of the programmer dialog, in place
// of the main window's result frame: the dialog's message box and its OK button.
class DiagReport {
  public:
    virtual ~DiagReport() = default;
    virtual void set_message(const common::Text& text) = 0;  // replaces what the box held
    virtual void append_message(const common::Text& text) = 0;
    virtual void set_ok_enabled(bool on) = 0;
};

}  // namespace velmar::edid::view
