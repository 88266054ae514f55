#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::edid {

// Lines of the EDID hex text for img[first .. first+count-1], 8 bytes a line:
// "XX XX XX XX XX XX XX XX //<index of the line's last byte, upper-case hex, no leading 0>" CR LF.
// The "//" comment and CR LF follow each byte whose index is 7 mod 8, so a range that ends
// elsewhere leaves its last line open, as a file of 100 bytes shows four bytes on its last
// line. Indexes outside the image are left out.
common::Text hex_lines(const common::EdidImage& img, int first, int count);

// The hex text of a whole image as the READ and WRITE windows show it: 32 lines of eight
// bytes, an empty line between the blocks, CR LF after every line.
common::Text buf2win(const common::EdidImage& img);

// The window text of a byte sequence of any length, as the file loaders show it: the lines
// of hex_lines, the empty line after byte 127, and past byte 255 the index comments going
// on (//107, //10F, ...). The last line stays open when the count is no multiple of 8.
common::Text bytes_text(std::span<const uint8_t> bytes);

// The bytes of a hex text, walked by position as win2buff walks a window, at most
// max_bytes of them.
std::vector<uint8_t> walk_hex_text(const common::Text& text, std::size_t max_bytes);

// Parses hex text into img by position: two characters a byte, one separator after it,
// a "/" starts a comment that runs to the end of its line. At most 256 bytes are stored;
// when fill_rest is set the bytes after the last parsed one become FF, otherwise they keep
// their values. Returns the number of bytes stored (0 to 256).
std::size_t win2buff(const common::Text& text, common::EdidImage& img, bool fill_rest);

}  // namespace velmar::edid
