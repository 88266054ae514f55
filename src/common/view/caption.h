#pragma once

// Texts as the program keeps them (CR LF line ends, Windows-1252 bytes) and as
// widgets show them.

#include <QFont>
#include <QString>

class QLabel;

namespace velmar::common::view {

// A label's caption as the program keeps it: widgets show LF, the program's texts use CR LF.
QString caption(const QLabel* l);
void set_caption(QLabel* l, const QString& text);

// The fixed-pitch font of the hex windows, the decoded text and the columned labels.
QFont fixed_font();

// The main window's caption, for setWindowTitle: "VELMAR " alone, or followed by " - "
// and the current EDID file's path.
QString window_caption(const QString& edid_path = {});

}  // namespace velmar::common::view
