#include "edid/repair.h"

#include <gtest/gtest.h>

#include "edid/checksum.h"
#include "edid/hex_text.h"

using velmar::common::EdidImage;
using velmar::common::Text;
using namespace velmar::edid;

namespace {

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
        const auto out = recover_text(buf2win(img), block, 0x05);
        ASSERT_TRUE(out);
        EXPECT_EQ(*out, buf2win(fixed));
    }
}

TEST(Repair, BlockOneDropsWhatFollowsItsMarker) {
    const Text text = buf2win(sample()) + "01 02 //107\r\n";
    const auto out = recover_text(text, 1, 0xA0);
    ASSERT_TRUE(out);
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
