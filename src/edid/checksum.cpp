/*
 * Computes the byte that completes a 128-byte EDID block's checksum, then checks it or sets it in
 * an image. It also builds the black or dark red labels that report each block's result; all
 * labels with a value share one formatting helper.
 */
#include "edid/checksum.h"

#include <cstdio>

namespace velmar::edid {

namespace {

// Any nonzero block number counts as block 1.
int block_start(int block) {
    return block ? common::EdidImage::kBlockSize : 0;
}

std::string label_text(int block, uint8_t value, const char* verdict) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "BK%d=%X %s", block ? 1 : 0, unsigned(value), verdict);
    return buf;
}

}  // namespace

uint8_t block_checksum(const common::EdidImage& img, int block) {
    return checksum_of(img.block(block).first(common::EdidImage::kBlockSize - 1));
}

uint8_t checksum_of(std::span<const uint8_t> first_127) {
    unsigned sum = 0;
    for (const uint8_t b : first_127) sum += b;
    // For bytes summing to 1022, 1022 mod 256 is 254 and 256 - 254 gives 2; a sum that is a
    // multiple of 256 gives 0.
    return uint8_t((256 - sum % 256) % 256);
}

bool block_correct(const common::EdidImage& img, int block) {
    return img[block_start(block) + common::EdidImage::kBlockSize - 1] ==
           block_checksum(img, block);
}

void cal_checksum(common::EdidImage& img) {
    img[127] = block_checksum(img, 0);
}

BlockLabel checksum_label(int block, uint8_t expected, uint8_t last_byte) {
    const bool ok = expected == last_byte;
    return {label_text(block, expected, ok ? "Correct." : "Error."),
            ok ? kLabelBlack : kLabelDarkRed, ok};
}

BlockLabel plain_label(int block) {
    return {block ? "BK1" : "BK0", kLabelBlack, true};
}

BlockLabel modified_label(int block, uint8_t good_sum) {
    return {label_text(block, good_sum, "Modified."), kLabelBlack, true};
}

}  // namespace velmar::edid
