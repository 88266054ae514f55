#pragma once

#include <QString>

#include "common/text.h"

namespace velmar::report {

// The report is a byte text in Windows-1252; these map it to Unicode for a
// widget and back (a character outside the code page becomes "?").
QString from_cp1252(const common::Text& bytes);
common::Text to_cp1252(const QString& s);

}  // namespace velmar::report
