#pragma once

#include <cstdint>
#include <optional>

#include "common/text.h"

namespace velmar::edid {

// The WRITE window's text after the checksum repair of block 0 or 1: the two digits before
// "//7F" (block 0) or "//FF" (block 1) become good_sum as two upper-case hex digits; for
// block 1 the text ends with " //FF" CR LF. Blanks around the text are trimmed first.
// Returns nothing when the marker with a byte before it is not in the text (an emptied
// window): the caller then leaves the window as it is.
std::optional<common::Text> recover_text(const common::Text& text, int block, uint8_t good_sum);

}  // namespace velmar::edid
