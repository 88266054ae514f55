#pragma once

// Decoders of the EDID base block (block 0) and of the block-1 descriptors.
// Each one is a pure function of the image: it appends its text (Windows-1252,
// CR LF) to `out` and returns any side output as a value.

#include <array>
#include <cstdint>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::decoder {

// One 18-byte descriptor slot of a block: its position (1..7, 0 = unused) and
// its kind (0xE0 a detailed timing; 0xFF, 0xFE, 0xFD, 0xFC or 0xFA the monitor
// descriptor's tag; 0xE3 no descriptor here, or any other tag).
struct DescSlot {
    int position = 0;
    int kind = 0xE3;
};

struct DescTable {
    int desc_base = 54;  // image index of the block's first descriptor
    // Not "slots": Qt defines that word as a macro in every file that includes QObject.
    std::array<DescSlot, 7> slot{};
    int tag_index(int position) const { return desc_base + 18 * (position - 1) + 3; }
};

// The descriptor slots of block 0 or block 1.
DescTable arrange_descriptor(const common::EdidImage& img, int block);

void show_monitor_desc(const common::EdidImage& img, int tag_index, int kind, common::Text& out);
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
// The standard timing whose two bytes start at `index`.
void show_std_timing(const common::EdidImage& img, int index, common::Text& out);

}  // namespace velmar::decoder
