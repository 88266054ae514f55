#pragma once

// Decoders of the EDID base block (block 0) and of the block-1 descriptors.
// Each one is a pure function of the image: it appends its text (Windows-1252,
// CR LF) to `out` and returns any side output as a value.

#include <array>
#include <cstdint>

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/edid_facts.h"

namespace velmar::decoder {

// One 18-byte descriptor slot of a block: its position (1..7, 0 = unused) and
// its kind (a detailed timing, a monitor descriptor's tag, or none).
struct DescSlot {
    int position = 0;
    DescKind kind = DescKind::kNone;
};

struct DescTable {
    int desc_base = 54;  // image index of the block's first descriptor
    // Not "slots": Qt defines that word as a macro in every file that includes QObject.
    std::array<DescSlot, 7> slot{};
    int tag_index(int position) const { return desc_base + 18 * (position - 1) + 3; }
};

// The descriptor slots of block 0 or block 1.
DescTable arrange_descriptor(const common::EdidImage& img, int block);

// The text of the monitor descriptor whose tag byte is at `tag_index`, shown
// as `kind`; kinds that are no monitor text (detailed timing, 0xFA) write nothing.
void show_monitor_desc(const common::EdidImage& img, int tag_index, DescKind kind,
                       common::Text& out);
void show_detail_timing(const common::EdidImage& img, const DescTable& table, int position,
                        char dec_sep, common::Text& out);

// Returns the serial number of bytes 12 to 15 it showed, which the caller
// keeps as the current serial number.
uint32_t show_vendor_info(const common::EdidImage& img, common::Text& out);
void show_basic_params(const common::EdidImage& img, common::Text& out);

// The value text of one chromaticity coordinate from its raw 10-bit value
// (4 x high byte + the two low bits): raw / 1024 rounded to three decimals,
// halfway up, shortest form without the leading zero (".64", ".001"), "0"
// for a value that rounds to zero. The line labels end in "0" before it.
common::Text cal_chroma(int raw);
void show_color_info(const common::EdidImage& img, common::Text& out);
// Which of the 17 established-timing boxes are ticked.
std::array<bool, 17> show_established(const common::EdidImage& img, common::Text& out);
// The standard timing whose two bytes start at `index` (no line end after it).
void show_std_timing(const common::EdidImage& img, int index, common::Text& out);
// `count` standard timings numbered from `first_number`, the first at image
// index `first_index`, each under its std_timing_heading, one empty line
// between two; no line end after the last.
void show_std_timing_run(const common::EdidImage& img, int first_number, int first_index, int count,
                         common::Text& out);
// Standard timings `first` to `last` of the base block (1 to 8), as above.
inline void show_std_timings(const common::EdidImage& img, int first, int last, common::Text& out) {
    show_std_timing_run(img, first, std_timing_index(first), last - first + 1, out);
}

}  // namespace velmar::decoder
