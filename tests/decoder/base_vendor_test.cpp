/*
 * Checks the texts of show_vendor_info, which covers bytes 8 to 20, and show_basic_params, which
 * covers bytes 21 to 24, over images built by image_with. Full-text cases fix the section
 * headings, labels and line ends. Case tables set single fields and look for the line each should
 * give. One test checks that show_vendor_info returns the serial number it prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "base_fixture.h"
#include "decoder/base_block.h"

// A false alarm of GCC 12 at -O3 (the Release build): the case tables below initialise
// every vector they hold, but for the cleanup after an exception part-way through a table
// it warns that the vectors may be uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace velmar::decoder {
namespace {

using test::image_with;

// Each helper renders into a fresh Text, so a case sees only one call's output.
common::Text vendor_text(const common::EdidImage& img) {
    common::Text out;
    show_vendor_info(img, out);
    return out;
}

common::Text basic_text(const common::EdidImage& img) {
    common::Text out;
    show_basic_params(img, out);
    return out;
}

// The maker word 0x0421 splits into three 5-bit codes of 1, each shown as 64 + 1, 'A'. Product
// bytes 0x34, 0x12 read least significant first as 0x1234 = 4660. Year byte 20 shows as 1990 + 20
// = 2010. Input byte 0x0E is analog, with bits 3 to 1 set and bit 0 clear.
TEST(BaseVendorInfo, FullTextOfAnAnalogInput) {
    const auto img =
        image_with({{8, {0x04, 0x21, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 12, 20, 1, 3, 0x0E}}});
    EXPECT_EQ(vendor_text(img),
              "--- Vendor/Product Identification ---\r\n"
              "Manufacturer Name = AAA\r\n"
              "Product Code = 4660\r\n"
              "Serial Number = 4294967295\r\n"
              "Week of Manufacture = 12\r\n"
              "Year of Manufacture = 2010\r\n"
              "EDID Version = 1.3\r\n"
              "\r\n"
              "--- Video Input Definition ---\r\n"
              "Signal Type = Analog\r\n"
              "Signal Level (Video/Sync)= 0.700/0.300\r\n"
              "Pedestal Setup = NO\r\n"
              "Seperate Sync = Supported\r\n"
              "Composite Sync = Supported\r\n"
              "Sync On Green = Supported\r\n"
              "Vs Serration = Not Required\r\n");
}

TEST(BaseVendorInfo, FieldLines) {
    struct Case {
        const char* name;
        test::Bytes bytes;
        std::string line;
    };
    // Bytes 8-9 form a big-endian word whose bits 14-10, 9-5 and 4-0 are the letters: 0x6B7F gives
    // 26, 27 and 31, shown as Z, [ and _. Version and revision show as the character 48 + byte, so
    // 10 is ':' and 207 is 0xFF; 208 and up show '?'. Analog byte 20 takes the signal level from
    // bits 6-5 and the pedestal from bit 4.
    const Case cases[] = {
        {"bit 15 of the maker word ignored", {8, {0x84, 0x21}}, "Manufacturer Name = AAA"},
        {"code 0 is the at sign", {8, {0x00, 0x00}}, "Manufacturer Name = @@@"},
        {"codes 26 and 27 to 31", {8, {0x6B, 0x7F}}, "Manufacturer Name = Z[_"},
        {"product code least significant byte first", {10, {0x00, 0x00}}, "Product Code = 0"},
        {"serial number least significant byte first",
         {12, {0x01, 0x02, 0x00, 0x00}},
         "Serial Number = 513"},
        {"year 255", {17, {255}}, "Year of Manufacture = 2245"},
        {"week 255 shown as it is", {16, {255}}, "Week of Manufacture = 255"},
        {"revision 10 is a colon", {18, {1, 10}}, "EDID Version = 1.:"},
        {"version 207 is the last character", {18, {207, 0}}, "EDID Version = \xFF.0"},
        {"version bytes of 208 and more have no character", {18, {208, 255}}, "EDID Version = ?.?"},
        {"analog level 01, pedestal",
         {20, {0x30}},
         "Signal Level (Video/Sync)= 0.714/0.286\r\n"
         "Pedestal Setup = YES"},
        {"analog level 10", {20, {0x40}}, "Signal Level (Video/Sync)= 1.000/0.400"},
        {"analog level 11", {20, {0x60}}, "Signal Level (Video/Sync)= 0.700/0.000"},
        {"analog, serration only",
         {20, {0x01}},
         "Seperate Sync = Not Supported\r\nComposite Sync = Not Supported\r\n"
         "Sync On Green = Not Supported\r\nVs Serration = Required\r\n"},
        {"digital, bits 6 to 1 ignored",
         {20, {0xFE}},
         "Signal Type = Digital\r\nDFP 1.x = Not Compatible\r\n"},
        {"digital compatible", {20, {0x81}}, "Signal Type = Digital\r\nDFP 1.x = Compatible\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::Text out = vendor_text(image_with({c.bytes}));
        EXPECT_NE(out.find(c.line), common::Text::npos) << out;
    }
    // The digital form has no analog lines and ends after the DFP line.
    const common::Text digital = vendor_text(image_with({{20, {0x81}}}));
    EXPECT_EQ(digital.find("Signal Level"), common::Text::npos);
    const std::string last = "\r\nDFP 1.x = Compatible\r\n";
    // Comparing the tail rather than searching is what proves nothing follows the DFP line.
    EXPECT_EQ(digital.substr(digital.size() - last.size()), last);
}

// The serial number shown is also handed back, for the caller to keep as the
// current one, on both the analog and the digital path.
TEST(BaseVendorInfo, ReturnsTheSerialNumberItShows) {
    struct Case {
        const char* name;
        common::EdidImage img;
        uint32_t serial_no;
    };
    // Bytes 12 to 15 read least significant first on both paths, which bit 7 of byte 20 selects.
    // 0x01 0x02 0x00 0x80 gives 0x80000201, whose top bit set shows the value is unsigned.
    const Case cases[] = {
        {"analog, all ones", image_with({{12, {0xFF, 0xFF, 0xFF, 0xFF}}}), 4294967295u},
        {"digital, least significant byte first",
         image_with({{12, {0x01, 0x02, 0x00, 0x80}}, {20, {0x81}}}), 0x80000201u},
        {"zero", image_with({}), 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text out;
        EXPECT_EQ(show_vendor_info(c.img, out), c.serial_no);
    }
}

// Gamma byte 120 shows as (120 + 100) / 100 = 2.20. Feature byte 0xEA sets bits 7 to 5 for the
// three power modes, 01 in bits 4-3 for RGB and bit 1 for the preferred timing. It leaves bit 2
// (alternate colour space) and bit 0 (GTF) clear.
TEST(BaseBasicParams, FullTextEndsWithoutLineEnd) {
    EXPECT_EQ(basic_text(image_with({{21, {52, 29, 120, 0xEA}}})),
              "--- Basic Display Parameters ---\r\n"
              "Max Horizontal Size(cm) = 52\r\n"
              "Max Vertical Size(cm) = 29\r\n"
              "Gamma Value = 2.20\r\n"
              "\r\n"
              "--- Display Features ---\r\n"
              "Standby Mode = Supported\r\n"
              "Suspend Mode = Supported\r\n"
              "Active Off Mode = Supported\r\n"
              "Display Type = RGB\r\n"
              "Color Space = Alternate\r\n"
              "Preferred Timing = 1st Detail\r\n"
              "GTF Timing = Not Supported");
}

TEST(BaseBasicParams, GammaAndFeatureLines) {
    struct Case {
        const char* name;
        test::Bytes bytes;
        std::string line;
    };
    // Gamma bytes 0 to 255 cover 1.00 to 3.55. Bits 4-3 of byte 24 pick the display type: 00 mono,
    // 10 non-RGB (0x15, which also sets bit 2 for standard colour and bit 0 for GTF), and 11
    // undefined (0x18).
    const Case cases[] = {
        {"gamma 80", {23, {80}}, "Gamma Value = 1.80\r\n"},
        {"gamma 105", {23, {105}}, "Gamma Value = 2.05\r\n"},
        {"gamma 0", {23, {0}}, "Gamma Value = 1.00\r\n"},
        {"gamma 255", {23, {255}}, "Gamma Value = 3.55\r\n"},
        {"sizes 0", {21, {0, 0}}, "Max Horizontal Size(cm) = 0\r\nMax Vertical Size(cm) = 0\r\n"},
        {"no features",
         {24, {0x00}},
         "Standby Mode = Not Supported\r\nSuspend Mode = Not Supported\r\n"
         "Active Off Mode = Not Supported\r\nDisplay Type = Mono/GrayScale\r\n"
         "Color Space = Alternate\r\nPreferred Timing = None\r\nGTF Timing = Not Supported"},
        {"non-RGB, standard colour, GTF",
         {24, {0x15}},
         "Display Type = Non-RGB Multicolor\r\nColor Space = Standard\r\n"
         "Preferred Timing = None\r\nGTF Timing = Supported"},
        {"display type 11", {24, {0x18}}, "Display Type = Undefined\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const common::Text out = basic_text(image_with({c.bytes}));
        EXPECT_NE(out.find(c.line), common::Text::npos) << out;
    }
}

}  // namespace
}  // namespace velmar::decoder
