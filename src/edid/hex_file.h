#pragma once

// The ".hex" EDID file: reading its lines of hexadecimal tokens, and writing a window's
// hex text in the simple or the C-language layout.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text.h"

namespace velmar::edid {

// The bytes of one line. A "/" starts a comment up to the line's end. Digits 0-9 and A-F
// (either case) gather into tokens of at most two digits; any other character ends a
// token, a one-digit token being a byte with a leading 0; "0x" and "0X" are a prefix.
// Nothing when the line holds an "X" that does not follow a lone "0" ("x12", "10x5"):
// the line, and the file, are then invalid.
std::optional<std::vector<uint8_t>> read_hex_line(std::string_view line);

struct HexFile {
    std::vector<uint8_t> bytes;  // the bytes of the valid lines, in order
    bool ok = true;              // false: reading stopped at an invalid line
};

// The bytes of a whole file. A line ends at CR LF, at a lone CR or at a lone LF (the
// common line end here). Reading stops at the first invalid line; the lines before it
// keep their bytes.
HexFile read_hex_file(std::string_view file);

// The simple layout: the window text as it is, then CR LF.
common::Text simple_hex_file(const common::Text& window);

// The C-language layout, walked by position like the window parse: every byte as "0x",
// its two digits and ","; a "//" comment as " //" and its text; each window line a line of
// its own with CR LF (an empty window line stays empty).
common::Text c_hex_file(const common::Text& window);

}  // namespace velmar::edid
