/*
 * Tests the base-block text helpers of the decoder against images built by image_with from offsets
 * and byte lists. cal_chroma formats a ten-bit chromaticity, and show_color_info writes the eight
 * coordinate lines. show_established returns which of 17 established-timing boxes are ticked,
 * while its text stays fixed. show_std_timing appends the four lines of one standard timing
 * identifier and stays inside the image for any index.
 */
#include <gtest/gtest.h>

#include <string>

#include "base_fixture.h"
#include "decoder/base_block.h"

namespace velmar::decoder {
namespace {

using test::image_with;

// The raw value is a fraction of 1024, rounded to three places with halves going up, and written
// without a leading zero or trailing zeros: 655 is 0.6396484375 and gives .64.
TEST(BaseColor, ChromaValueRoundsHalfwayUpInIntegers) {
    struct Case {
        const char* name;
        int raw;
        const char* text;
    };
    const Case cases[] = {
        {"0.0625 is exactly halfway", 64, ".063"},  // "%.3f" of a float gives .062
        {"0.3125 is exactly halfway", 320, ".313"},
        {"0.6396484375", 655, ".64"},
        {"1/1024", 1, ".001"},
        {"1023/1024", 1023, ".999"},
        {"0.5", 512, ".5"},
        {"0.3 with trailing zeros dropped", 307, ".3"},
        {"rounds to zero", 0, "0"},
        {"0.0048828125 rounds up to .005", 5, ".005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cal_chroma(c.raw), c.text);
    }
}

TEST(BaseColor, LinesOfTheStandardPrimaries) {
    struct Case {
        const char* name;
        common::EdidImage img;
        const char* text;
    };
    const Case cases[] = {
        {"sRGB", image_with({{25, {0xEE, 0x91, 0xA3, 0x54, 0x4C, 0x99, 0x26, 0x0F, 0x50, 0x54}}}),
         "Red x = 0.64\r\nRed y = 0.33\r\nGreen x = 0.3\r\nGreen y = 0.6\r\n"
         "Blue x = 0.15\r\nBlue y = 0.06\r\nWhite x = 0.313\r\nWhite y = 0.329\r\n"},
        {"all zero", image_with({}),
         "Red x = 00\r\nRed y = 00\r\nGreen x = 00\r\nGreen y = 00\r\n"
         "Blue x = 00\r\nBlue y = 00\r\nWhite x = 00\r\nWhite y = 00\r\n"},
        // Each coordinate takes its own two low bits: 1, 2, 3, 0 / 0, 3, 2, 1 over high bytes 0.
        {"low bits in their places", image_with({{25, {0x6C, 0x39}}}),
         "Red x = 0.001\r\nRed y = 0.002\r\nGreen x = 0.003\r\nGreen y = 00\r\n"
         "Blue x = 00\r\nBlue y = 0.003\r\nWhite x = 0.002\r\nWhite y = 0.001\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text out;
        show_color_info(c.img, out);
        EXPECT_EQ(out, c.text);
    }
}

// Returns a 17-entry array with only the listed boxes set, in the form show_established returns.
std::array<bool, 17> boxes(std::initializer_list<int> on) {
    std::array<bool, 17> b{};
    for (int k : on) b[static_cast<std::size_t>(k)] = true;
    return b;
}

// Box k is bit 7 - k % 8 of byte 35 + k / 8, so 0x08 in byte 36 ticks box 12; byte 37 gives only
// box 16, from its top bit. The text is the same whatever is ticked.
TEST(BaseEstablished, TicksAndFixedText) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;  // 35 to 37
        std::array<bool, 17> ticked;
    };
    const Case cases[] = {
        {"640x480@60 and 1024x768@60", {0x20, 0x08, 0x00}, boxes({2, 12})},
        {"all",
         {0xFF, 0xFF, 0x80},
         boxes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})},
        {"bits 6-0 of byte 37 not shown", {0x00, 0x00, 0x7F}, boxes({})},
        {"first and last of each byte", {0x81, 0x81, 0x80}, boxes({0, 7, 8, 15, 16})},
    };
    common::Text expected = "--- Established Timing I ---\r\n";
    for (int k = 0; k < 10; ++k) expected += "\r\n";
    expected += "--- Established Timing II ---\r\n";
    for (int k = 0; k < 10; ++k) expected += "\r\n";
    expected += "--- Manufacturer Timing ---\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text out;
        EXPECT_EQ(show_established(image_with({{35, c.bytes}}), out), c.ticked);
        EXPECT_EQ(out, expected);
    }
}

// Width is (b1 + 31) * 8, so 0xD1 gives 1920. The top two bits of b2 pick 16:10, 4:3, 5:4 or 16:9,
// and the low six are added to 60 for the rate, so 0x8F gives 75. Height is width over the ratio,
// printed with any fraction, as in 1528 * 9 / 16 = 859.5.
TEST(BaseStdTiming, Identifiers) {
    struct Case {
        const char* name;
        uint8_t b1, b2;
        const char *h, *v, *aspect, *rate;
    };
    const Case cases[] = {
        {"D1 C0", 0xD1, 0xC0, "1920", "1080", "16:9", "60"},
        {"81 80", 0x81, 0x80, "1280", "1024", "5:4", "60"},
        {"81 00", 0x81, 0x00, "1280", "800", "16:10", "60"},
        {"61 40", 0x61, 0x40, "1024", "768", "4:3", "60"},
        {"81 8F", 0x81, 0x8F, "1280", "1024", "5:4", "75"},
        {"A0 C0 fractional count", 0xA0, 0xC0, "1528", "859.5", "16:9", "60"},
        {"80 80 fractional count", 0x80, 0x80, "1272", "1017.6", "5:4", "60"},
        {"01 01 decoded like any other", 0x01, 0x01, "256", "160", "16:10", "61"},
        {"00 00", 0x00, 0x00, "248", "155", "16:10", "60"},
        {"FF FF", 0xFF, 0xFF, "2288", "1287", "16:9", "123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text out;
        show_std_timing(image_with({{38, {c.b1, c.b2}}}), 38, out);
        EXPECT_EQ(out, std::string("Horizontal Active Pixel = ") + c.h +
                           "\r\nVertical Active Pixel = " + c.v +
                           "\r\nImage Aspect Ratio = " + c.aspect + "\r\nRefresh Rate = " + c.rate);
    }
}

// Byte 254 of this image is 0x81, giving 1280; rfind at position 0 checks that the lines were
// appended after what out already held.
TEST(BaseStdTiming, AppendsAndStaysInsideTheImage) {
    const common::EdidImage img(0x81);
    common::Text out = "before";
    show_std_timing(img, 254, out);  // the last identifier that fits
    EXPECT_EQ(out.rfind("beforeHorizontal Active Pixel = 1280\r\n", 0), 0u);
    // An index whose two bytes do not both lie within bytes 0 to 255 writes nothing and does not
    // throw.
    for (int index : {255, 256, -1}) {
        common::Text none;
        EXPECT_NO_THROW(show_std_timing(img, index, none));
        EXPECT_TRUE(none.empty()) << index;
    }
}

}  // namespace
}  // namespace velmar::decoder
