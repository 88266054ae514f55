#pragma once

// Texts as the program keeps them (CR LF line ends, Windows-1252 bytes) and as
// widgets show them.

#include <QFont>
#include <QString>

#include "common/text.h"

class QLabel;

namespace velmar::common::view {

// A label's caption as the program keeps it: widgets show LF, the program's texts use CR LF.
QString caption(const QLabel* l);
void set_caption(QLabel* l, const QString& text);

// What a text box shows of a text the program keeps (Windows-1252 bytes, CR LF): Unicode,
// with LF alone as the line end. Every CR is dropped, so a CR LF pair split across two
// appends shows as one line end too.
QString shown_text(const Text& bytes);

// The fixed-pitch font of the hex windows, the decoded text and the columned labels.
QFont fixed_font();

// The main window's caption, for setWindowTitle: "VELMAR " alone, or followed by " - "
// and the current EDID file's path.
QString window_caption(const QString& edid_path = {});

}  // namespace velmar::common::view
