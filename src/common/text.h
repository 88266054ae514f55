#pragma once

#include <string>

namespace velmar::common {

// Decoded texts, reports and the hex windows' text are byte strings in the
// instrument program's one-byte character set (Windows-1252) with CR LF line
// ends. They are mapped to Unicode only when a widget shows them.
using Text = std::string;

inline constexpr const char* CRLF = "\r\n";

}  // namespace velmar::common
