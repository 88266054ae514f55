#pragma once

// EDID files written by the command line: an image as SAVE writes the window showing it.

#include <QString>

#include "cli/console.h"
#include "common/edid_image.h"
#include "common/text.h"
#include "edid/edid_files.h"

namespace velmar::cli {

// Writes `bytes` as the whole file `path`; a failure is told with the system's reason.
Status write_out(const QString& path, const common::Text& bytes, Console& console);

// An image as a file's bytes: its hex text, as the READ and WRITE windows show an image,
// in the layout.
common::Text image_file(const common::EdidImage& img, edid::SaveLayout layout);

}  // namespace velmar::cli
