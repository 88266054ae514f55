#pragma once

#include <QString>

#include "common/save_file.h"
#include "common/text.h"

namespace velmar::report {

// The name a report is written under: a name ending in ".txt" (any case) as
// chosen; a name ending in a dot and three other characters gets ".txt" in
// their place (edid.doc is written as edid.txt); any other name gets ".txt"
// appended, so a report is never written without its extension.
QString report_file_name(const QString& chosen);

// A report file's bytes: the report and one CR LF, one byte per character.
common::Text report_file_text(const common::Text& report_text);

// Writes report_file_text as a whole file (common::save_whole_text).
common::SaveResult write_report_file(const QString& path, const common::Text& report_text);

}  // namespace velmar::report
