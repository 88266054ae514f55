#pragma once

// The colours the program paints its controls with. A painted button shows a flat
// fill of exactly its colour (a style's gradient would show another one).

#include <QColor>

class QWidget;
class QLabel;

namespace velmar::common::view {

inline const QColor kRed(255, 0, 0);            // an exchange under way; FAIL; a failed port
inline const QColor kGreen(0, 255, 0);          // confirmed by the generator; PASS; port open
inline const QColor kLightCyan(128, 255, 255);  // the selector of the open panel
inline const QColor kDarkGreen(0, 160, 0);      // PASS of a production run
inline const QColor kDarkRed(192, 0, 0);        // FAIL of a production run, a wrong checksum
inline const QColor kDarkBlue(0, 0, 192);       // the programmer checksum
inline const QColor kBlue(0, 0, 255);           // the highlighted previous file
inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);

// The system's button-face colour.
QColor button_face();

// The back colour the program last gave a button (button face when it never gave one).
QColor back_color(const QWidget* w);
// Paints a button's background as a flat fill of `c`.
void set_back_color(QWidget* w, const QColor& c);

// A label's text colour, and its background as a flat fill.
void set_text_color(QLabel* l, const QColor& c);
QColor text_color(const QLabel* l);
void set_label_back(QLabel* l, const QColor& c);

}  // namespace velmar::common::view
