#pragma once

// An EDID file read as OPEN reads it into the WRITE window and write_buf.

#include <QString>
#include <optional>

#include "cli/console.h"
#include "common/edid_image.h"
#include "edid/edid_files.h"

namespace velmar::cli {

struct OpenedFile {
    edid::WindowLoad window;  // the WRITE window: its text and block labels
    common::EdidImage image;  // write_buf: the window parsed, the bytes after it FF
};

// OPEN of `path`. Nothing when the file is missing, cannot be read or gives no usable
// data, each told on the console with the window's text ("<path> dosen't exist !",
// "Wrong file format !", "Data Error !").
std::optional<OpenedFile> open_edid(const QString& path, Console& console);

}  // namespace velmar::cli
