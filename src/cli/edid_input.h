#pragma once

// An EDID input of the command line, loaded as OPEN loads it into the WRITE window and
// write_buf: a file, or standard input for "-".

#include <QString>
#include <optional>

#include "cli/console.h"
#include "edid/edid_files.h"
#include "edid/edid_load.h"

namespace velmar::cli {

// The word that names standard input as an EDID input.
inline constexpr const char* kStdinName = "-";

// The load of `name`: the file of that name, or for "-" standard input (at most
// kMaxLoadSize bytes) as an EDID of `stdin_kind`. Nothing when it gives no usable data,
// told on the console as command-line tools tell it: "velmar-cli: NAME: " and the
// system's reason, "not a regular file", or the window's words for the data.
std::optional<edid::EdidLoad> open_edid(const QString& name, edid::FileKind stdin_kind,
                                        Console& console);

// The EDID file a production log names for the input `name`: its absolute path, or none
// for standard input.
QString logged_name(const QString& name);

}  // namespace velmar::cli
