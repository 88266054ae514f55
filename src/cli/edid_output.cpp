/*
 * Writes EDID images as files: image_file renders an image through buf2win into hex text in the
 * chosen layout, and write_out saves it whole or reports why not.
 */
#include "cli/edid_output.h"

#include "common/save_file.h"
#include "edid/hex_text.h"

namespace velmar::cli {

Status write_out(const QString& path, const common::Text& bytes, Console& console) {
    const common::SaveResult saved = common::save_whole_text(path, bytes);
    if (saved.ok) return kOk;
    console.say(common::cannot_write_text(path, saved));
    return kFailed;
}

common::Text image_file(const common::EdidImage& img, edid::SaveLayout layout) {
    return edid::saved_bytes(edid::buf2win(img), layout);
}

}  // namespace velmar::cli
