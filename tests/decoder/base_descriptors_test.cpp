/*
 * Tests how the decoder finds and prints the 18-byte descriptors of the base block and the first
 * extension. arrange_descriptor turns an image and a block number into a DescTable of seven kinded
 * slots and a base offset, whose tag_index gives where a slot's tag byte lies. show_monitor_desc
 * takes such a tag index and kind and writes that descriptor's text. Images come from the shared
 * fixture's image_with, kDtd and monitor, and many cases put offsets near or past the end of the
 * 256-byte image.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base_fixture.h"
#include "decoder/base_block.h"

namespace velmar::decoder {
namespace {

using test::image_with;

using test::kDtd;
using test::monitor;

// Block 0 has four slots from byte 54, 18 bytes apart, and slots 5 to 7 are none (0xE3); block 1
// starts at 128 plus byte 130, where 0 means no descriptors. A slot whose first two bytes are not
// both zero is a timing (0xE0). Otherwise its tag gives the kind, and tags such as 0xFB and 0x10
// come out as none.
TEST(BaseArrangeDescriptor, ClassifiesSlotsOfBothBlocks) {
    struct Case {
        const char* name;
        common::EdidImage img;
        int block;
        int desc_base;
        std::array<int, 7> kinds;
    };
    const Case cases[] = {
        {"four detailed timings",
         image_with({{54, kDtd}, {72, kDtd}, {90, kDtd}, {108, kDtd}}),
         0,
         54,
         {0xE0, 0xE0, 0xE0, 0xE0, 0xE3, 0xE3, 0xE3}},
        {"every monitor tag, colour point and dummy unknown",
         image_with(
             {{54, monitor(0xFC)}, {72, monitor(0xFB)}, {90, monitor(0x10)}, {108, monitor(0xFA)}}),
         0,
         54,
         {0xFC, 0xE3, 0xE3, 0xFA, 0xE3, 0xE3, 0xE3}},
        {"clock low byte 0, high byte set is a timing",
         image_with({{54, {0x00, 0x01, 0, 0xFF}},
                     {72, monitor(0xFF)},
                     {90, monitor(0xFE)},
                     {108, monitor(0xFD)}}),
         0,
         54,
         {0xE0, 0xFF, 0xFE, 0xFD, 0xE3, 0xE3, 0xE3}},
        {"byte 130 = 0: no descriptors",
         image_with({{128, {2, 3, 0}}, {132, kDtd}}),
         1,
         128,
         {0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3}},
        {"byte 130 = 4: six timings, slot 6 always none",
         image_with({{128, {2, 3, 4}},
                     {132, kDtd},
                     {150, kDtd},
                     {168, kDtd},
                     {186, kDtd},
                     {204, kDtd},
                     {222, kDtd},
                     {240, kDtd}}),
         1,
         132,
         {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE3}},
        {"byte 130 = 19: the start 237 is refused",
         image_with({{128, {2, 3, 19}},
                     {147, kDtd},
                     {165, monitor(0xFC)},
                     {183, kDtd},
                     {201, kDtd},
                     {219, kDtd},
                     {237, kDtd}}),
         1,
         147,
         {0xE0, 0xFC, 0xE0, 0xE0, 0xE0, 0xE3, 0xE3}},
        {"byte 130 = 2: starts inside the extension header",
         image_with({{128, {2, 3, 2, 0x01}}}),
         1,
         130,
         {0xE0, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3}},
        {"byte 130 = 109: no descriptor read",
         image_with({{128, {2, 3, 109}}, {237, kDtd}}),
         1,
         237,
         {0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3}},
        // A one-byte base would wrap 128 + 182 to 54 and read block 0's timings.
        {"byte 130 = 182 does not wrap into block 0",
         image_with({{54, kDtd}, {72, kDtd}, {128, {2, 3, 182}}}),
         1,
         310,
         {0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3}},
        {"byte 130 = 255",
         image_with({{54, kDtd}, {128, {2, 3, 255}}}),
         1,
         383,
         {0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3}},
    };
    // Worked starts: byte 130 = 4 gives 132, 150 and so on up to 222, and the seventh slot is none
    // even though 240 holds a timing. Byte 130 = 19 gives 147 to 237, and the slot at 237 is not
    // read. Values 182 and 255 put the base at 310 and 383, past the image, so nothing is read
    // there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DescTable t = arrange_descriptor(c.img, c.block);
        EXPECT_EQ(t.desc_base, c.desc_base);
        for (int s = 0; s < 7; ++s) {
            // Positions are 1-based, so slot s reports s + 1.
            EXPECT_EQ(t.slot[s].position, s + 1) << "slot " << s;
            EXPECT_EQ(static_cast<int>(t.slot[s].kind), c.kinds[s]) << "slot " << s;
        }
    }
}

// The tag is the fourth byte of a slot: 54 + 3 = 57 for position 1, and 108 + 3 = 111 for position
// 4.
TEST(BaseArrangeDescriptor, TagIndexesOfBlock0) {
    const DescTable t = arrange_descriptor(image_with({}), 0);
    EXPECT_EQ(t.tag_index(1), 57);
    EXPECT_EQ(t.tag_index(4), 111);
}

// Builds a descriptor with zero clock bytes, the tag at offset 3 and a zero after it, so the text
// begins two bytes past the tag index.
std::vector<uint8_t> text_payload(uint8_t tag, const std::string& s) {
    std::vector<uint8_t> d = {0, 0, 0, tag, 0};
    // One byte at a time: GCC 12 warns falsely about a range insert here.
    for (char c : s) d.push_back(static_cast<uint8_t>(c));
    return d;
}

// Names stop at a line feed or after 13 bytes, serials keep their blanks, and strings copy bytes
// raw, NUL included. Range limits read five counts from descriptor offset 5 and print the fifth
// times ten, so 0x11 gives 170 MHz. The next byte picks the formula line: 0 for none, 2 for the
// second curve, and anything else a question mark. An unknown kind prints the tag index in hex, 57
// as 0x39, with the tag byte.
TEST(BaseMonitorDesc, TextsOfEveryKind) {
    struct Case {
        const char* name;
        common::EdidImage img;
        int tag_index;
        int kind;
        std::string text;
    };
    const Case cases[] = {
        {"name ends at the line feed", image_with({{54, text_payload(0xFC, "ABC\n   xyzw ")}}), 57,
         0xFC, "Monitor Name = ABC"},
        {"name of 13 letters without line feed",
         image_with({{54, text_payload(0xFC, "ABCDEFGHIJKLMNOP")}}), 57, 0xFC,
         "Monitor Name = ABCDEFGHIJKLM"},
        {"serial keeps trailing blanks", image_with({{72, text_payload(0xFF, "12 ab        ")}}),
         75, 0xFF, "Monitor Serial Number = 12 ab        "},
        {"string bytes go in raw, NUL and high bytes included",
         image_with({{90, text_payload(0xFE, std::string("\xE9\x01\x00Z\n", 5))}}), 93, 0xFE,
         std::string("Monitor ASCII String = \xE9\x01\x00Z", 27)},
        {"range limits",
         image_with({{108, {0, 0, 0, 0xFD, 0, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x00}}}), 111, 0xFD,
         "--- Monitor Range Limits ---\r\n"
         "Min Vertical Rate = 56 Hz\r\n"
         "Max Vertical Rate = 76 Hz\r\n\r\n"
         "Min Horizontal Rate = 30 KHz\r\n"
         "Max Horizontal Rate = 83 KHz\r\n\r\n"
         "Max Pixel Clock Rate = 170 MHz\r\n"
         "2nd Timing Formula = Not supported"},
        {"range limits, secondary curve",
         image_with({{54, {0, 0, 0, 0xFD, 0, 0, 255, 0, 0, 255, 0x02}}}), 57, 0xFD,
         "--- Monitor Range Limits ---\r\n"
         "Min Vertical Rate = 0 Hz\r\n"
         "Max Vertical Rate = 255 Hz\r\n\r\n"
         "Min Horizontal Rate = 0 KHz\r\n"
         "Max Horizontal Rate = 0 KHz\r\n\r\n"
         "Max Pixel Clock Rate = 2550 MHz\r\n"
         "2nd Timing Formula = 2nd GTF curve supported"},
        {"range limits, other formula code",
         image_with({{54, {0, 0, 0, 0xFD, 0, 0, 0, 0, 0, 0, 0x04}}}), 57, 0xFD,
         "--- Monitor Range Limits ---\r\nMin Vertical Rate = 0 Hz\r\nMax Vertical Rate = 0 "
         "Hz\r\n\r\nMin Horizontal Rate = 0 KHz\r\nMax Horizontal Rate = 0 KHz\r\n\r\nMax Pixel "
         "Clock Rate = 0 MHz\r\n2nd Timing Formula = ?"},
        {"unknown tag 0xFB at position 1", image_with({{54, monitor(0xFB)}}), 57, 0xE3,
         "Unknown detail-timing or monitor descriptor.\r\nTag address = 0x39\r\nTag data = 0xFB"},
        {"standard timings 9 to 11",
         image_with({{54, {0, 0, 0, 0xFA, 0, 0xD1, 0xC0, 0x81, 0x80, 0xA0, 0xC0, 1, 1}}}), 57, 0xE1,
         "--- Standard Timing 9 ---\r\n"
         "Horizontal Active Pixel = 1920\r\nVertical Active Pixel = 1080\r\n"
         "Image Aspect Ratio = 16:9\r\nRefresh Rate = 60\r\n\r\n"
         "--- Standard Timing 10 ---\r\n"
         "Horizontal Active Pixel = 1280\r\nVertical Active Pixel = 1024\r\n"
         "Image Aspect Ratio = 5:4\r\nRefresh Rate = 60\r\n\r\n"
         "--- Standard Timing 11 ---\r\n"
         "Horizontal Active Pixel = 1528\r\nVertical Active Pixel = 859.5\r\n"
         "Image Aspect Ratio = 16:9\r\nRefresh Rate = 60"},
        {"standard timings 12 to 14: 14 is bytes 15-16",
         image_with(
             {{54, {0, 0, 0, 0xFA, 0, 1, 1, 1, 1, 1, 1, 0x61, 0x40, 0x81, 0x00, 0x81, 0x8F}}}),
         57, 0xE2,
         "--- Standard Timing 12 ---\r\n"
         "Horizontal Active Pixel = 1024\r\nVertical Active Pixel = 768\r\n"
         "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60\r\n\r\n"
         "--- Standard Timing 13 ---\r\n"
         "Horizontal Active Pixel = 1280\r\nVertical Active Pixel = 800\r\n"
         "Image Aspect Ratio = 16:10\r\nRefresh Rate = 60\r\n\r\n"
         "--- Standard Timing 14 ---\r\n"
         "Horizontal Active Pixel = 1280\r\nVertical Active Pixel = 1024\r\n"
         "Image Aspect Ratio = 5:4\r\nRefresh Rate = 75"},
        {"kind 0xE0 writes nothing", image_with({{54, kDtd}}), 57, 0xE0, ""},
        {"kind 0xFA writes nothing", image_with({{54, monitor(0xFA)}}), 57, 0xFA, ""},
    };
    // Kinds 0xE1 and 0xE2 print the six identifiers of a 0xFA descriptor three at a time: standard
    // timings 9 to 11 from descriptor bytes 5 to 10, and 12 to 14 from bytes 11 to 16. Kinds 0xE0
    // and 0xFA print nothing themselves.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text out;
        show_monitor_desc(c.img, c.tag_index, static_cast<DescKind>(c.kind), out);
        EXPECT_EQ(out, c.text);
    }
}

// A caller's tag index near or past the end of the image never reads beyond
// byte 255 (EdidImage throws if it did): texts stop where the image ends.
TEST(BaseMonitorDesc, TagIndexNearTheEndStaysInsideTheImage) {
    // Each kind is tried at indexes whose text would run past byte 255, and at indexes outside 0
    // to 255.
    common::EdidImage img(0x41);
    for (int kind : {0xFF, 0xFE, 0xFC, 0xFD, 0xE1, 0xE2, 0xE3}) {
        for (int t : {240, 250, 253, 255, 256, 300, -3}) {
            common::Text out;
            EXPECT_NO_THROW(show_monitor_desc(img, t, static_cast<DescKind>(kind), out))
                << kind << " at " << t;
        }
    }
    common::Text out;
    // Tag index 250 puts the text at 252, so only four bytes are left before the end of the image
    // and the name is cut there.
    show_monitor_desc(img, 250, DescKind::kName, out);
    EXPECT_EQ(out, "Monitor Name = AAAA");  // bytes 252 to 255
}

}  // namespace
}  // namespace velmar::decoder
