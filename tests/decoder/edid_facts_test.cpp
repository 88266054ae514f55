/*
 * Checks the fixed facts of an EDID image against expected values: the eight-byte header test and
 * the hex line that shows it, the name and tag line of block 1 by its tag byte, which established
 * timing names the bits of bytes 35 to 37 select, and the text of the standard timings split into
 * the groups the tree shows. Images come from image_with, which places byte runs at given indices.
 * Every text is compared whole, with CRLF line ends.
 */
#include "decoder/edid_facts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "decoder/base_block.h"

namespace velmar::decoder {
namespace {

using test::image_with;

TEST(EdidFacts, HeaderTest) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // 0 to 7
        bool ok;
        const char* shown;
    } cases[] = {
        {"the header",
         {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         true,
         "Header = 00 FF FF FF FF FF FF 00 "},
        {"byte 0 differs",
         {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
         false,
         "Header = 01 FF FF FF FF FF FF 00 "},
        {"byte 7 differs",
         {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         false,
         "Header = 00 FF FF FF FF FF FF FF "},
        {"a middle byte differs",
         {0x00, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00},
         false,
         "Header = 00 FF FF FE FF FF FF 00 "},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0}, false, "Header = 00 00 00 00 00 00 00 00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::EdidImage img(0xA5);
        for (int i = 0; i < 8; ++i) img[i] = c.bytes[static_cast<std::size_t>(i)];
        // has_edid_header holds only for 00 FF FF FF FF FF FF 00; one differing byte at either end
        // or in the middle fails it.
        EXPECT_EQ(has_edid_header(img), c.ok);
        // out starts as x, so the test shows that show_header_bytes appends; each byte is written
        // as two hex digits followed by a space, the last one included.
        common::Text out = "x";
        show_header_bytes(img, out);
        EXPECT_EQ(out, std::string("x") + c.shown);
    }
}

// Known tags map to a fixed name and unknown ones to nullptr; the tag line shows tag 2 in decimal
// but every other tag as 0x with two hex digits, unknown tags included.
TEST(EdidFacts, Block1NameAndTagLine) {
    struct Case {
        int tag;
        const char* name;  // nullptr: none
        const char* tag_line;
    } cases[] = {
        {0x02, "Block 1: CEA 861 Block", "Block Tag = 2"},
        {0x01, "Block 1: LCD Timings Block", "Block Tag = 0x01"},
        {0x20, "Block 1: EDID 2.0 Extension Block", "Block Tag = 0x20"},
        {0x30, "Block 1: Color Infomation Type 0 Block", "Block Tag = 0x30"},
        {0x40, "Block 1: DVI Feature Data Block", "Block Tag = 0x40"},
        {0x50, "Block 1: Touch Screen Data Block", "Block Tag = 0x50"},
        {0xF0, "Block 1: Block Map Block", "Block Tag = 0xF0"},
        {0xFF, "Block 1: Manufacturer Defined Block", "Block Tag = 0xFF"},
        {0x00, nullptr, "Block Tag = 0x00"},
        {0x70, nullptr, "Block Tag = 0x70"},
        {0x03, nullptr, "Block Tag = 0x03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        if (c.name) {
            EXPECT_STREQ(block1_name(c.tag), c.name);
        } else {
            EXPECT_EQ(block1_name(c.tag), nullptr);
        }
        common::EdidImage img;
        // Only byte 128 is set, as the tag line comes from block 1's first byte.
        img[128] = static_cast<uint8_t>(c.tag);
        common::Text out;
        show_block1_tag(img, out);
        EXPECT_EQ(out, c.tag_line);
    }
}

// Each timing's name goes with its own bit.
TEST(EdidFacts, EstablishedTimingNamesFollowTheirBits) {
    // Bit 7 of a byte is its first timing: 0x20 in byte 35 is bit 5 and selects 640x480@60, 0x08
    // in byte 36 is bit 3 and selects 1024x768@60, and in byte 37 only bit 7, 1152x870@75, has a
    // name.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // 35 to 37
        std::vector<std::string> ticked;
    } cases[] = {
        {"20 08 00", {0x20, 0x08, 0x00}, {"640x480@60", "1024x768@60"}},
        {"last bit of each byte",
         {0x01, 0x01, 0x80},
         {"800x600@60", "1280x1024@75", "1152x870@75"}},
        {"first bit of bytes 35 and 36", {0x80, 0x80, 0x00}, {"720x400@70", "800x600@72"}},
        {"bits 6-0 of byte 37 name nothing", {0x00, 0x00, 0x7F}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ticks = established_ticks(image_with({{35, c.bytes}}));
        std::vector<std::string> names;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            if (ticks[k]) names.push_back(kEstablishedTimings[k].name);
        EXPECT_EQ(names, c.ticked);
    }
}

// The tree's three groups, each timing from its own two bytes under its own number.
TEST(EdidFacts, StandardTimingGroups) {
    // Timing m has b1 = 0x40 + m: horizontal (0x40 + m + 31) x 8; 4:3 at 60 Hz.
    common::EdidImage img = image_with({});
    // Worked for m = 1: b1 = 0x41 = 65, (65 + 31) x 8 = 768 pixels and 4:3 gives 576 lines; b2 =
    // 0x40 has aspect bits 7-6 of 01 for 4:3 and refresh bits 5-0 of 0, shown as 60 Hz. For m = 8,
    // 0x48 gives 824 x 618.
    for (int m = 1; m <= kStdTimingCount; ++m) {
        img[std_timing_index(m)] = static_cast<uint8_t>(0x40 + m);
        img[std_timing_index(m) + 1] = 0x40;
    }
    // Groups hold timings 1-3, 4-6 and 7-8; timings within a group are split by an empty line, and
    // a group's text ends without CRLF.
    const char* const want[] = {
        "--- Standard Timing 1 ---\r\n"
        "Horizontal Active Pixel = 768\r\nVertical Active Pixel = 576\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
        "--- Standard Timing 2 ---\r\n"
        "Horizontal Active Pixel = 776\r\nVertical Active Pixel = 582\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
        "--- Standard Timing 3 ---\r\n"
        "Horizontal Active Pixel = 784\r\nVertical Active Pixel = 588\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60",
        "--- Standard Timing 4 ---\r\n"
        "Horizontal Active Pixel = 792\r\nVertical Active Pixel = 594\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
        "--- Standard Timing 5 ---\r\n"
        "Horizontal Active Pixel = 800\r\nVertical Active Pixel = 600\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
        "--- Standard Timing 6 ---\r\n"
        "Horizontal Active Pixel = 808\r\nVertical Active Pixel = 606\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60",
        "--- Standard Timing 7 ---\r\n"
        "Horizontal Active Pixel = 816\r\nVertical Active Pixel = 612\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
        "--- Standard Timing 8 ---\r\n"
        "Horizontal Active Pixel = 824\r\nVertical Active Pixel = 618\r\n"
        "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60",
    };
    // The number of groups must match the expected texts before both are indexed by g.
    ASSERT_EQ(kStdTimingGroups.size(), std::size(want));
    for (std::size_t g = 0; g < kStdTimingGroups.size(); ++g) {
        SCOPED_TRACE(g);
        common::Text out;
        show_std_timings(img, kStdTimingGroups[g].first, kStdTimingGroups[g].last, out);
        EXPECT_EQ(out, want[g]);
    }
}

}  // namespace
}  // namespace velmar::decoder
