/*
 * Sets and reads the colours of buttons and labels. A button's back colour is stored in a dynamic
 * property and drawn through a style sheet, so back_color can return it later. Label text and
 * background colours go through the label's own palette.
 */
#include "common/view/colours.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace velmar::common::view {

namespace {

// The property set_back_color writes. back_color reads it instead of parsing the style sheet back.
constexpr const char* kBackProperty = "velmar_back_color";

}  // namespace

QColor button_face() {
    return QApplication::palette().color(QPalette::Button);
}

QColor back_color(const QWidget* w) {
    const QVariant v = w->property(kBackProperty);
    // An invalid variant means set_back_color never ran on this widget, so the palette's button
    // face stands in.
    return v.isValid() ? v.value<QColor>() : button_face();
}

void set_back_color(QWidget* w, const QColor& c) {
    w->setProperty(kBackProperty, c);
    // A style sheet with a border of its own makes the style draw the button flat,
    // in exactly this colour, whatever the application style would paint.
    w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                    " border: 1px solid #7a7a7a; border-radius: 3px;"
                                    " padding: 3px 6px; }"
                                    " QPushButton:pressed { border: 2px solid #505050; }"
                                    " QPushButton:disabled { color: #808080; }")
                         .arg(c.name()));
}

void set_text_color(QLabel* l, const QColor& c) {
    // The label's palette is copied, changed in one role and set back, so its other roles keep
    // their values.
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

QColor text_color(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

void set_label_back(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, c);
    l->setPalette(pal);
    // A label does not paint its Window role unless auto-fill is on, so without this the colour
    // would not show.
    l->setAutoFillBackground(true);
}

}  // namespace velmar::common::view
