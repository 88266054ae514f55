/*
 * Checks the text show_detail_timing writes for one 18-byte detailed timing descriptor, found
 * through arrange_descriptor for block 0 or 1 and a slot position. One full-text case fixes the
 * layout and line ends. Two case tables set only the bytes a field draws from and search for the
 * one line it should give. A last case checks that positions with no descriptor inside the image
 * add nothing. In block 0, descriptors at bytes 54, 72 and 90 are positions 1, 2 and 3.
 */
#include <gtest/gtest.h>

#include <string>

#include "base_fixture.h"
#include "decoder/base_block.h"

namespace velmar::decoder {
namespace {

using test::image_with;

// 1920x1080 at 148.5 MHz, digital separate sync, both polarities positive.
const std::vector<uint8_t> k1080p = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                     0x2C, 0x45, 0x00, 0xC4, 0x8E, 0x21, 0x00, 0x00, 0x1E};

// Builds the descriptor table for the block and renders one slot into a fresh Text, so each call
// starts from empty output; dec_sep is the decimal mark used in the pixel clock.
common::Text detail_text(const common::EdidImage& img, int block, int position,
                         char dec_sep = '.') {
    common::Text out;
    show_detail_timing(img, arrange_descriptor(img, block), position, dec_sep, out);
    return out;
}

TEST(BaseDetailTiming, FullTextOf1080p) {
    const common::Text expected =
        "Pixel Clock(MHz) = 148.500\r\n"
        "H/V Active = 1920 / 1080\r\n"
        "H/V Blanking = 280 / 45\r\n"
        "H/V Sync Offset = 88 / 4\r\n"
        "H/V Sync Width = 44 / 5\r\n"
        "H/V Image Size(mm) = 708 / 398\r\n"
        "Scanning Mode = Non interlace\r\n"
        "Stereo = Normal display no stereo\r\n"
        "Sync Type = Digital Seperate\r\n"
        "H/V Sync Polarity = Positve/Positive";
    // Block 0's descriptors start at byte 54, so byte 72 is position 2. In the second image byte
    // 130 is 40, so block 1's descriptors start at 128 + 40 = 168 and position 2 is 168 + 18 =
    // 186.
    EXPECT_EQ(detail_text(image_with({{72, k1080p}}), 0, 2), expected);
    // The same descriptor in block 1, found through byte 130.
    EXPECT_EQ(detail_text(image_with({{128, {2, 3, 40}}, {168 + 18, k1080p}}), 1, 2), expected);
}

// The clock is least significant byte first in 10 kHz units: 0x08, 0xE8 is 0xE808 = 59400, shown
// as 594.000. Byte 11 holds the top bits of the four sync fields: with 0xCC, bits 7-6 add 768 to
// horizontal offset 1, giving 769, and bits 3-2 add 48 to byte 10's high nibble 15, giving 63.
// Byte 14's nibbles top the image size: 15 × 256 + 16 = 3856 and 3 × 256 + 32 = 800.
TEST(BaseDetailTiming, NumbersFromSplitBits) {
    struct Case {
        const char* name;
        std::vector<uint8_t> d;
        char sep;
        std::string line;
    };
    const Case cases[] = {
        {"clock with the system's comma", {0x02, 0x3A}, ',', "Pixel Clock(MHz) = 148,500"},
        {"clock above 327.67 MHz is unsigned", {0x08, 0xE8}, '.', "Pixel Clock(MHz) = 594.000"},
        {"largest clock", {0xFF, 0xFF}, '.', "Pixel Clock(MHz) = 655.350"},
        {"clock below 1 MHz keeps its leading 0", {0x05, 0x00}, '.', "Pixel Clock(MHz) = 0.050"},
        {"vertical sync width 21, offset 0",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x05, 0x01},
         '.',
         "H/V Sync Width = 0 / 21"},
        {"high bits of sync offsets",
         {1, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0xF0, 0xCC},
         '.',
         "H/V Sync Offset = 769 / 63"},
        {"high bits of sync widths",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x0F, 0x33},
         '.',
         "H/V Sync Width = 770 / 63"},
        {"largest active and blanking",
         {1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         '.',
         "H/V Active = 4095 / 4095\r\nH/V Blanking = 4095 / 4095"},
        {"image size high nibbles",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0x20, 0xF3},
         '.',
         "H/V Image Size(mm) = 3856 / 800"},
        {"interlaced",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80},
         '.',
         "Scanning Mode = Interlace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's descriptor is at byte 54, position 1. Requiring the trailing line end makes
        // the searched line match whole, so a longer value with the same start fails.
        const common::Text out = detail_text(image_with({{54, c.d}}), 0, 1, c.sep);
        EXPECT_NE(out.find(c.line + "\r\n"), common::Text::npos) << out;
    }
}

// In byte 17, bits 6-5 together with bit 0 form the stereo code (0x41 is code 5), and bits 4-3
// pick the sync type. Bits 2-1 then mean serration, sync location or polarity by type. For digital
// separate, bit 2 is the vertical polarity and bit 1 the horizontal one, as 0x1C and 0x1A show.
TEST(BaseDetailTiming, StereoAndSyncTexts) {
    struct Case {
        const char* name;
        uint8_t flags;
        std::string tail;  // from the stereo line to the end
    };
    const Case cases[] = {
        {"0x01 no stereo", 0x01,
         "Stereo = Normal display no stereo\r\nSync Type = Analog Composite\r\nSync Locate = SOG"},
        {"0x20 code 2", 0x20, "Stereo = Field sequence stereo right\r\n"},
        {"0x21 code 3", 0x21, "Stereo = 2 way int stereo right\r\n"},
        {"0x40 code 4", 0x40, "Stereo = Field sequence stereo left\r\n"},
        {"0x41 code 5", 0x41, "Stereo = 2 way int stereo left\r\n"},
        {"0x60 code 6", 0x60, "Stereo = 4 way int stereo\r\n"},
        {"0x61 code 7", 0x61, "Stereo = Side by side stereo\r\n"},
        {"analog composite with serration", 0x04,
         "Sync Type = Analog Composite\r\nSync Locate = SOG with Serration"},
        {"analog composite on all lines", 0x02,
         "Sync Type = Analog Composite\r\nSync Locate = Sync All"},
        {"bipolar analog", 0x0E,
         "Sync Type = Bipolar Analog Composite\r\nSync Locate = Sync All with Serration"},
        {"digital composite, serration, positive", 0x16,
         "Sync Type = Digital Composite\r\nSync Locate = with Serration\r\n"
         "Sync Polarity = Positve"},
        {"digital composite, negative", 0x10,
         "Sync Type = Digital Composite\r\nSync Polarity = Negative"},
        {"digital separate, negative/negative", 0x18,
         "Sync Type = Digital Seperate\r\nH/V Sync Polarity = Negative/Negative"},
        {"digital separate, negative/positive", 0x1C,
         "Sync Type = Digital Seperate\r\nH/V Sync Polarity = Negative/Positive"},
        {"digital separate, positive/negative", 0x1A,
         "Sync Type = Digital Seperate\r\nH/V Sync Polarity = Positve/Negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the clock byte and the flag byte are set. A non-zero clock byte is what classifies
        // the slot as a detailed timing, and byte 90 is position 3.
        std::vector<uint8_t> d(18, 0);
        d[0] = 1;
        d[17] = c.flags;
        const common::Text out = detail_text(image_with({{90, d}}), 0, 3);
        const auto at = out.find(c.tail);
        ASSERT_NE(at, common::Text::npos) << out;
        // Texts that show the sync part end the whole text, without a line end.
        if (c.tail.find("Sync Type") != std::string::npos) {
            EXPECT_EQ(at + c.tail.size(), out.size()) << out;
        }
    }
}

// A descriptor at 237 ends at 254 and is written. Position 2 would run from 255 to 272, and
// positions 7, 0 and -5 must likewise give no text and no exception.
TEST(BaseDetailTiming, PositionPastTheImageWritesNothing) {
    const common::EdidImage img(0xFF);
    DescTable t;
    t.desc_base = 237;  // 237 + 17 = 254: fits
    common::Text out;
    show_detail_timing(img, t, 1, '.', out);
    EXPECT_FALSE(out.empty());
    for (int position : {2, 7, 0, -5}) {
        out.clear();
        EXPECT_NO_THROW(show_detail_timing(img, t, position, '.', out));
        EXPECT_TRUE(out.empty()) << position;
    }
}

}  // namespace
}  // namespace velmar::decoder
