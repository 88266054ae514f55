#pragma once

#include <cstdint>
#include <optional>

#include "common/text.h"
#include "edid/checksum.h"

namespace velmar::edid {

struct EdidLoad;

// The WRITE window's text after the checksum repair of block 0 or 1: the two digits before
// "//7F" (block 0) or "//FF" (block 1) become good_sum as two upper-case hex digits; for
// block 1 the text ends with " //FF" CR LF. Blanks around the text are trimmed first.
// Returns nothing when the marker with a byte before it is not in the text (an emptied
// window): the caller then leaves the window as it is.
std::optional<common::Text> recover_text(const common::Text& text, int block, uint8_t good_sum);

// The repair of block 0 or 1 of the WRITE window, as its "R" button makes it.
struct BlockRepair {
    common::Text text;  // the window's text, the block's last byte now good_sum
    BlockLabel label;   // "BK<b>=<good_sum> Modified."
    int offset;         // the byte of the image that takes good_sum: 127 or 255
};
// Nothing when the window holds no such byte (see recover_text).
std::optional<BlockRepair> repair_block(const common::Text& text, int block, uint8_t good_sum);

// Every block of a usable load that was judged wrong, repaired as its "R" button repairs
// it: the window's text, the block's label and the image's byte.
void repair_wrong_blocks(EdidLoad& load);

}  // namespace velmar::edid
