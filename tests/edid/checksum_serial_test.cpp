/*
 * Tests EDID block checksums, their labels, checksum repair and the serial number over EdidImage.
 * make_block builds a 128-byte block whose first 127 bytes sum to a chosen value, so each expected
 * checksum follows from the table.
 */
#include <gtest/gtest.h>

#include "edid/checksum.h"
#include "edid/serial.h"

using velmar::common::EdidImage;
using namespace velmar::edid;

namespace {

// A block whose first 127 bytes add up to sum (at most 127 * 255) and whose last byte is last.
void make_block(EdidImage& img, int block, unsigned sum, uint8_t last) {
    // Fills bytes greedily with 255 until the sum is used up. For example 0x1A5 (421) gives 255,
    // 166, then zeros; a sum above 127 * 255 leaves the rest unplaced.
    const int start = block * 128;
    for (int i = start; i < start + 127; ++i) {
        const unsigned b = sum > 255 ? 255 : sum;
        img[i] = uint8_t(b);
        sum -= b;
    }
    img[start + 127] = last;
}

}  // namespace

// 0x1A5 + 0x5B = 0x200, so 0x5B is correct and 0x5A shows "Error" with the expected 5B. Block 1:
// 0x3FD + 3 = 0x400. The value is printed without a leading zero.
TEST(BlockChecksum, LabelTable) {
    struct Case {
        int block;
        unsigned sum;
        uint8_t last;
        const char* text;
        Rgb colour;
    } cases[] = {
        {0, 0x000, 0x00, "BK0=0 Correct.", kLabelBlack},
        {0, 0x1A5, 0x5B, "BK0=5B Correct.", kLabelBlack},
        {0, 0x1A5, 0x5A, "BK0=5B Error.", kLabelDarkRed},
        {1, 0x3FD, 0x03, "BK1=3 Correct.", kLabelBlack},
        {1, 0x300, 0xFF, "BK1=0 Error.", kLabelDarkRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Every byte outside the block is 0x77, so reading the wrong block would change the
        // checksum.
        EdidImage img(0x77);  // the other block must not count
        make_block(img, c.block, c.sum, c.last);
        const uint8_t expected = block_checksum(img, c.block);
        const BlockLabel label = checksum_label(c.block, expected, img[c.block * 128 + 127]);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.colour, c.colour);
        EXPECT_EQ(block_correct(img, c.block), c.colour == kLabelBlack);
    }
}

TEST(BlockChecksum, ModifiedLabelShowsTheValueWithoutLeadingZero) {
    EXPECT_EQ(modified_label(0, 0x05).text, "BK0=5 Modified.");
    EXPECT_EQ(modified_label(1, 0xC4).text, "BK1=C4 Modified.");
    EXPECT_EQ(modified_label(1, 0xC4).colour, kLabelBlack);
}

// All-zero bytes need a checksum of 0, overwriting 0x33. With 0x11 everywhere, byte 127 becomes
// 0x91, since 127 * 0x11 = 0x86F and 0x100 - 0x6F = 0x91.
TEST(BlockChecksum, CalChecksumFixesBlockZeroOnly) {
    EdidImage zeros;
    zeros[127] = 0x33;
    cal_checksum(zeros);
    EXPECT_EQ(zeros[127], 0x00);

    EdidImage img(0x11);
    cal_checksum(img);
    EXPECT_TRUE(block_correct(img, 0));
    EXPECT_EQ(img[255], 0x11);  // block 1 is never recomputed
}

TEST(SerialNumber, SetStoresLowByteFirstAndKeepsBlockZeroCorrect) {
    struct Case {
        const char* name;
        uint32_t sn;
        uint8_t bytes[4];
    } cases[] = {
        {"zero", 0u, {0x00, 0x00, 0x00, 0x00}},
        {"largest", 4294967295u, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"mixed", 0x12345678u, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EdidImage img;
        // i * 7 + 3 makes the bytes differ, so an unexpected write anywhere shows. Only bytes 12
        // to 15 and the checksum at 127 may change.
        for (int i = 0; i < EdidImage::kSize; ++i) img[i] = uint8_t(i * 7 + 3);
        const EdidImage before = img;

        set_sn(img, c.sn);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(img[12 + i], c.bytes[i]) << 12 + i;
        EXPECT_TRUE(block_correct(img, 0));
        EXPECT_EQ(get_sn(img), c.sn);
        for (int i = 0; i < EdidImage::kSize; ++i) {
            const bool changes = (i >= 12 && i <= 15) || i == 127;
            EXPECT_TRUE(changes || img[i] == before[i]) << i;
        }
    }
}
