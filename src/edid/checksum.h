#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "common/edid_image.h"

namespace velmar::edid {

// The byte that makes a 128-byte block add up to a multiple of 256:
// (256 - (sum of its first 127 bytes mod 256)) mod 256. block is 0 or 1.
uint8_t block_checksum(const common::EdidImage& img, int block);

// The same for a block's first 127 bytes as given (a file's bytes, before any image).
uint8_t checksum_of(std::span<const uint8_t> first_127);

// True when the block's last byte (127 or 255) equals block_checksum().
bool block_correct(const common::EdidImage& img, int block);

// Sets byte 127 so that block 0 is correct; block 1 is never recomputed.
void cal_checksum(common::EdidImage& img);

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kLabelBlack{0, 0, 0};
inline constexpr Rgb kLabelDarkRed{192, 0, 0};

struct BlockLabel {
    std::string text;
    Rgb colour;
    bool correct = false;
};

// "BK<b>=<expected, hex without leading zeros> Correct." in black, or "... Error." in dark red.
BlockLabel checksum_label(int block, uint8_t expected, uint8_t last_byte);

// The label of a block that nothing judged, as at start: "BK<b>" in black.
BlockLabel plain_label(int block);

// The label after a repair: "BK<b>=<good_sum, hex without leading zeros> Modified." in black.
BlockLabel modified_label(int block, uint8_t good_sum);

}  // namespace velmar::edid
