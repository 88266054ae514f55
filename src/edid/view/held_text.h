#pragma once

#include "common/text.h"

class QPlainTextEdit;
class QWidget;

namespace velmar::edid::view {

// A multi-line box that the user cannot edit, whose text the program keeps as bytes with
// CR LF line ends. The widget only shows a copy, because a Qt text box hands back LF line
// ends and the positional hex parse depends on CR LF; parse, repair, save and compare use
// the held text.
class HeldText {
  public:
    explicit HeldText(QPlainTextEdit* edit) : edit_(edit) {}

    const common::Text& text() const { return text_; }
    void set(common::Text text);
    void append(const common::Text& piece);
    QPlainTextEdit* edit() const { return edit_; }

  private:
    QPlainTextEdit* edit_;
    common::Text text_;
};

// A read-only box for HeldText, in the fixed-pitch font when `fixed`.
QPlainTextEdit* make_text_box(QWidget* parent, bool fixed);

}  // namespace velmar::edid::view
