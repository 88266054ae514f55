#include "edid/view/held_text.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include "common/cp1252.h"
#include "common/view/caption.h"

namespace velmar::edid::view {

namespace {

// The copy a widget shows: Unicode, and LF alone as the line end (a CR is dropped, also
// when a CR LF pair arrives in two appends).
QString shown_copy(const common::Text& t) {
    QString s;
    s.reserve(qsizetype(t.size()));
    for (const char ch : t) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r') continue;
        s += common::cp1252_char(b);
    }
    return s;
}

}  // namespace

void HeldText::set(common::Text text) {
    text_ = std::move(text);
    edit_->setPlainText(shown_copy(text_));
}

void HeldText::append(const common::Text& piece) {
    text_ += piece;
    QTextCursor end(edit_->document());
    end.movePosition(QTextCursor::End);
    end.insertText(shown_copy(piece));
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
