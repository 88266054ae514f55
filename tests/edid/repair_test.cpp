/*
 * Checks the repair of EDID checksum bytes. recover_text rewrites a block's last byte in the
 * window text, found by the marker comment that ends the block. repair_wrong_blocks applies that
 * to each wrong block of a usable load and keeps the image, the text and the block labels in
 * agreement.
 */
#include "edid/repair.h"

#include <gtest/gtest.h>

#include "edid/checksum.h"
#include "edid/edid_load.h"
#include "edid/hex_text.h"

using velmar::common::EdidImage;
using velmar::common::Text;
using namespace velmar::edid;

namespace {

// Byte i holds i × 13 + 1, modulo 256; both checksum bytes are set to 0x3C so they are known.
EdidImage sample() {
    EdidImage img;
    for (int i = 0; i < EdidImage::kSize; ++i) img[i] = uint8_t(i * 13 + 1);
    img[127] = 0x3C;
    img[255] = 0x3C;
    return img;
}

}  // namespace

TEST(Repair, ReplacesOnlyTheBlocksLastByte) {
    const EdidImage img = sample();
    for (int block : {0, 1}) {
        SCOPED_TRACE(block);
        EdidImage fixed = img;
        fixed[block * 128 + 127] = 0x05;
        // Replaces byte 127 or 255 with 0x05; the result must equal the text of an image changed
        // in that byte alone.
        const auto out = recover_text(buf2win(img), block, 0x05);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, buf2win(fixed));
    }
}

TEST(Repair, BlockOneDropsWhatFollowsItsMarker) {
    // One extra line after block 1's "//FF" line.
    const Text text = buf2win(sample()) + "01 02 //107\r\n";
    const auto out = recover_text(text, 1, 0xA0);
    ASSERT_TRUE(out);
    // Byte 254 is 254 × 13 + 1 = 3303, which is 231 (0xE7) modulo 256, followed by the new 0xA0.
    // The extra line is gone, so the size matches the plain image's text.
    EXPECT_EQ(out->substr(out->size() - 12), "E7 A0 //FF\r\n");
    EXPECT_EQ(out->size(), buf2win(sample()).size());
}

TEST(Repair, NothingWithoutTheMarkerAndAByteBeforeIt) {
    struct Case {
        const char* name;
        Text text;
        int block;
    } cases[] = {
        {"emptied window", "", 0},
        {"blanks only", "   ", 1},
        {"block 0 only, block 1 asked", hex_lines(sample(), 0, 128), 1},
        {"marker at the start", "//7F\r\n", 0},
        {"marker after two characters", "3C//FF\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(recover_text(c.text, c.block, 0x05));
    }
}

// A load's wrong blocks repaired as their "R" buttons repair them: the text shows the right
// byte, the image holds what the text shows, the label says so; a right block, a block the
// file does not reach and an unusable load stay as they are.
TEST(Repair, TheWrongBlocksOfALoad) {
    EdidImage good = sample();
    // Real checksums make both blocks right before any of them is spoiled.
    good[127] = block_checksum(good, 0);
    good[255] = block_checksum(good, 1);
    const auto bytes = [](const EdidImage& img, int n) {
        std::vector<uint8_t> v;
        for (int i = 0; i < n; ++i) v.push_back(img[i]);
        return v;
    };
    EdidImage wrong0 = good, wrong_both = good;
    // XOR with 0x21 changes the checksum byte, so block 0 becomes wrong.
    wrong0[127] ^= 0x21;
    wrong_both[127] ^= 0x21;
    wrong_both[255] ^= 0x01;
    std::vector<uint8_t> long_file = bytes(wrong_both, 256);
    // Three bytes past the image, 259 in all; the case expects them gone after the repair.
    long_file.insert(long_file.end(), {0x11, 0x22, 0x33});
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::vector<uint8_t> repaired;  // the bytes the window shows afterwards
        bool modified0, modified1;
    } cases[] = {
        {"block 0 wrong", bytes(wrong0, 256), bytes(good, 256), true, false},
        {"both wrong", bytes(wrong_both, 256), bytes(good, 256), true, true},
        {"both wrong, bytes past the image dropped with block 1's line", long_file,
         bytes(good, 256), true, true},
        {"128 bytes, block 0 wrong", bytes(wrong0, 128), bytes(good, 128), true, false},
        {"both right", bytes(good, 256), bytes(good, 256), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EdidLoad load = load_edid(std::span<const uint8_t>(c.file), FileKind::Bin);
        ASSERT_TRUE(load.usable());
        repair_wrong_blocks(load);
        // The window shows exactly the bytes of the good image, cut to the file's length.
        EXPECT_EQ(*load.window.text, bytes_text(c.repaired));
        EdidImage shown(0xFF);
        // Parsing the repaired text back must give the load's image, so the image holds what the
        // text shows.
        win2buff(*load.window.text, shown, true);
        EXPECT_EQ(load.image, shown);
        // A repaired block has the modified label; a block that was right has the checksum label
        // with equal right and stored values.
        EXPECT_EQ(load.window.blocks[0].label(0).text,
                  c.modified0 ? modified_label(0, good[127]).text
                              : checksum_label(0, good[127], good[127]).text);
        // Block 1's label is checked only when the file reached 256 bytes.
        if (c.file.size() >= 256) {
            EXPECT_EQ(load.window.blocks[1].label(1).text,
                      c.modified1 ? modified_label(1, good[255]).text
                                  : checksum_label(1, good[255], good[255]).text);
        }
        // No block is wrong afterwards, including block 1 of the 128-byte file.
        EXPECT_FALSE(load.window.blocks[0].wrong() || load.window.blocks[1].wrong());
    }

    // An empty Bin load is unusable; the repair leaves its failure, and the image stays all 0xFF.
    EdidLoad bad = load_edid(std::span<const uint8_t>(), FileKind::Bin);
    repair_wrong_blocks(bad);
    EXPECT_EQ(bad.failure, LoadFailure::DataError);
    EXPECT_EQ(bad.image, EdidImage(0xFF));
}
