#pragma once

#include <cstdint>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::edid {

// Lines of the EDID hex text for img[first .. first+count-1], 8 bytes a line:
// "XX XX XX XX XX XX XX XX //<index of the line's last byte, upper-case hex, no leading 0>" CR LF.
// A range that does not end on a multiple of 8 ends with a shorter line; indexes outside the
// image are left out.
common::Text hex_lines(const common::EdidImage& img, int first, int count);

}  // namespace velmar::edid
