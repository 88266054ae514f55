/*
 * Keeps the held text and the widget's copy in step: set replaces both, while append adds the
 * piece to the held bytes and inserts only that piece's shown form at the widget's end.
 */
#include "edid/view/held_text.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "common/view/caption.h"

namespace velmar::edid::view {

void HeldText::set(common::Text text) {
    text_ = std::move(text);
    edit_->setPlainText(common::view::shown_text(text_));
}

void HeldText::append(const common::Text& piece) {
    text_ += piece;
    // A separate cursor inserts at the end without moving the widget's own cursor.
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(common::view::shown_text(piece));
}

QPlainTextEdit* make_text_box(QWidget* parent, bool fixed) {
    auto* w = new QPlainTextEdit(parent);
    w->setReadOnly(true);
    if (fixed) {
        w->setLineWrapMode(QPlainTextEdit::NoWrap);
        w->setFont(common::view::fixed_font());
    }
    return w;
}

}  // namespace velmar::edid::view
