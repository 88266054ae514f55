/*
 * Checks build_report, which turns a module's decode_buf and a ReportStamp into CRLF text, against
 * exact expected text assembled with the fixture's crlf, between, tail and hex_lines helpers. Each
 * test starts from plain_module or cea_module, changes a few bytes, and compares one slice of the
 * report. Besides the text, the tests check what build_report leaves in the module: block1_is_cea
 * ends false for a block 1 that is no CEA-861 extension and true for one that is, and serial_no is
 * filled from a good block but kept when the header fails.
 */
#include "report/build_report.h"

#include <gtest/gtest.h>

#include "edid/hex_text.h"
#include "report_fixture.h"

namespace velmar::test {
namespace {

using common::Text;
using report::build_report;

// The whole report of a plain base block without an extension, character by
// character: every heading, empty line and missing line end of the layout.
TEST(BuildReport, PlainBaseBlockWholeText) {
    common::Module m = plain_module();
    // The flag is set beforehand so the check below shows that build_report clears it for this
    // block 1.
    m.block1_is_cea = true;
    EXPECT_EQ(build_report(m, kStamp), plain_report());
    // The serial number is written into the module by build_report, not only into the text.
    EXPECT_EQ(m.serial_no, 305419896u);
    EXPECT_FALSE(m.block1_is_cea);
}

// An image that is no EDID gives the title and the header bytes only, and
// leaves the module's block-1 flag and serial number as they were.
TEST(BuildReport, FailedHeaderGivesShortReport) {
    struct Case {
        const char* name;
        const char* header;
        const char* line;
    } cases[] = {
        {"byte 0 is 01", "01 FF FF FF FF FF FF 00", "Header = 01 FF FF FF FF FF FF 00 "},
        {"byte 7 differs", "00 FF FF FF FF FF FF 01", "Header = 00 FF FF FF FF FF FF 01 "},
        {"all zero", "00 00 00 00 00 00 00 00", "Header = 00 00 00 00 00 00 00 00 "},
    };
    for (const Case& c : cases) {
        common::Module m = plain_module();
        put_hex(m.decode_buf, 0, c.header);
        // Block 1 gets tag 2, the tag the CEA tests report as a CEA 861 Extension, and the flag
        // and serial number get known values; the checks below then show that a failed header
        // stops before either is touched.
        m.decode_buf[128] = 2;
        m.block1_is_cea = false;
        m.serial_no = 7;
        // The header line ends with a space after the last byte and has no line end, so the report
        // stops mid-line.
        EXPECT_EQ(build_report(m, kStamp),
                  kTitle + crlf("Block 0: NOT VESA Basic Block\n") + c.line)
            << c.name;
        EXPECT_FALSE(m.block1_is_cea) << c.name;
        EXPECT_EQ(m.serial_no, 7u) << c.name;
    }
}

// The decimal separator is the system's and reaches the pixel clock lines.
TEST(BuildReport, DecimalSeparatorIsPassedToTheTimings) {
    common::Module m = plain_module();
    report::ReportStamp comma = kStamp;
    // Only the separator changes; the clock of 148.5 MHz is printed with three decimals, so it
    // reads 148,500, and the second check shows no line kept the dot.
    comma.dec_sep = ',';
    const Text r = build_report(m, comma);
    EXPECT_NE(r.find("Pixel Clock(MHz) = 148,500\r\n"), Text::npos);
    EXPECT_EQ(r.find("148.500"), Text::npos);
}

// Bytes 35 and 36 fill the two established timing sections bit by bit, and byte 37 fills the
// manufacturer section, where only bit 7 has a box; so 0x7F in byte 37 leaves every box empty.
TEST(BuildReport, EstablishedTimingMarksLineUp) {
    struct Case {
        const char* name;
        uint8_t b35, b36, b37;
        const char* mark;  // the mark of every box
    } cases[] = {
        {"all set", 0xFF, 0xFF, 0x80, "[v]"},
        {"none set", 0x00, 0x00, 0x00, "[ ]"},
        {"bits 6-0 of byte 37 not shown", 0x00, 0x00, 0x7F, "[ ]"},
    };
    // Each '#' becomes the case's mark; the first column is padded to a fixed width, which is why
    // the lone manufacturer entry keeps two trailing spaces.
    const std::string layout =
        "\n"
        "--- Established Timing I ---\n"
        "#720x400@70   #720x400@88\n"
        "#640x480@60   #640x480@67\n"
        "#640x480@72   #640x480@75\n"
        "#800x600@56   #800x600@60\n"
        "\n"
        "--- Established Timing II ---\n"
        "#800x600@72   #800x600@75\n"
        "#832x624@75   #1024x768@87\n"
        "#1024x768@60  #1024x768@70\n"
        "#1024x768@75  #1280x1024@75\n"
        "\n"
        "--- Manufacturer Timing ---\n"
        "#1152x870@75  \n"
        "\n";
    for (const Case& c : cases) {
        common::Module m = plain_module();
        m.decode_buf[35] = c.b35;
        m.decode_buf[36] = c.b36;
        m.decode_buf[37] = c.b37;
        std::string want;
        for (char ch : layout) want += ch == '#' ? std::string(c.mark) : std::string(1, ch);
        const Text r = build_report(m, kStamp);
        // The slice starts at the first marker and stops before the second, so the expected text
        // opens with the line end before the first heading and ends with an empty line.
        EXPECT_EQ(between(r, "\r\n--- Established Timing I", "--- Standard Timing 1 ---"),
                  crlf(want))
            << c.name;
    }
}

// Block 0 descriptors: an 0xFA descriptor, a dummy (unknown) descriptor and two
// ASCII strings, each written once in slot order.
TEST(BuildReport, StandardTimingUnknownAndStringDescriptors) {
    common::Module m = plain_module();
    // Descriptors sit at 54, 72, 90 and 108, with their tag in byte 3: FA, 10, FE, FE. For the FA
    // one, the first code D1 C0 gives (0xD1 + 31) * 8 = 1920 pixels and refresh 0 + 60; 81 8F
    // gives refresh 15 + 60 = 75; A0 C0 gives (160 + 31) * 8 = 1528 wide and, at 16:9, 859.5 high.
    // The unknown descriptor's tag is at 72 + 3 = 75, printed as 0x4B.
    put_hex(m.decode_buf, 54,
            "00 00 00 FA 00 D1 C0 81 80 81 00 61 40 81 8F A0 C0 0A\n"
            "00 00 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
            "00 00 00 FE 00 46 49 52 53 54 0A 20 20 20 20 20 20 20\n"
            "00 00 00 FE 00 53 45 43 4F 4E 44 0A 20 20 20 20 20 20\n");
    const Text r = build_report(m, kStamp);
    // The descriptors follow Standard Timing 14 without an empty line, and the slice ends at the
    // last string with no line end.
    EXPECT_EQ(between(r, "*** Detail Timings/Monitor Descriptors ***", "\r\n\r\nBlock 1"),
              crlf("*** Detail Timings/Monitor Descriptors ***\n"
                   "\n"
                   "*** Additional Standard Timings 9 ~ 14 ***\n"
                   "--- Standard Timing 9 ---\n"
                   "Horizontal Active Pixel = 1920\n"
                   "Vertical Active Pixel = 1080\n"
                   "Image Aspect Ratio = 16:9\n"
                   "Refresh Rate = 60\n"
                   "\n"
                   "--- Standard Timing 10 ---\n"
                   "Horizontal Active Pixel = 1280\n"
                   "Vertical Active Pixel = 1024\n"
                   "Image Aspect Ratio = 5:4\n"
                   "Refresh Rate = 60\n"
                   "\n"
                   "--- Standard Timing 11 ---\n"
                   "Horizontal Active Pixel = 1280\n"
                   "Vertical Active Pixel = 800\n"
                   "Image Aspect Ratio = 16:10\n"
                   "Refresh Rate = 60\n"
                   "\n"
                   "--- Standard Timing 12 ---\n"
                   "Horizontal Active Pixel = 1024\n"
                   "Vertical Active Pixel = 768\n"
                   "Image Aspect Ratio = 4:3\n"
                   "Refresh Rate = 60\n"
                   "\n"
                   "--- Standard Timing 13 ---\n"
                   "Horizontal Active Pixel = 1280\n"
                   "Vertical Active Pixel = 1024\n"
                   "Image Aspect Ratio = 5:4\n"
                   "Refresh Rate = 75\n"
                   "\n"
                   "--- Standard Timing 14 ---\n"
                   "Horizontal Active Pixel = 1528\n"
                   "Vertical Active Pixel = 859.5\n"
                   "Image Aspect Ratio = 16:9\n"
                   "Refresh Rate = 60\n"
                   "Unknown detail-timing or monitor descriptor.\n"
                   "Tag address = 0x4B\n"
                   "Tag data = 0x10\n"
                   "Monitor ASCII String = FIRST\n"
                   "Monitor ASCII String = SECOND"));
}

// Block 1 that is no CEA-861 extension: heading, tag line, the name line of
// the known tags, the dump and the end, with no CEA section.
TEST(BuildReport, OtherExtensionTags) {
    struct Case {
        const char* name;
        uint8_t tag;
        const char* lines;
    } cases[] = {
        {"no extension", 0x00, "Block Tag = 0x00\n"},
        {"block map", 0xF0, "Block Tag = 0xF0\nBlock 1: Block Map Block\n"},
        {"LCD timings", 0x01, "Block Tag = 0x01\nBlock 1: LCD Timings Block\n"},
        {"colour information", 0x30, "Block Tag = 0x30\nBlock 1: Color Infomation Type 0 Block\n"},
        {"manufacturer", 0xFF, "Block Tag = 0xFF\nBlock 1: Manufacturer Defined Block\n"},
        {"unnamed tag", 0x70, "Block Tag = 0x70\n"},
    };
    for (const Case& c : cases) {
        common::Module m = plain_module();
        m.decode_buf[128] = c.tag;
        m.decode_buf[130] = 4;  // would mean something in a CEA-861 block only
        // The flag is set first so that the check after the report shows it cleared for each of
        // these tags.
        m.block1_is_cea = true;
        const Text r = build_report(m, kStamp);
        // The expected tail is the heading, the tag line and, for a known tag only, its name line,
        // then the hex dump of bytes 128 to 255 and END; tag 0x70 shows that an unnamed tag gets
        // the tag line alone.
        EXPECT_EQ(tail(r, "\r\n\r\nBlock 1"),
                  crlf(std::string("\n\nBlock 1: NOT CEA 861 Block\n") + c.lines) +
                      edid::hex_lines(m.decode_buf, 128, 128) + crlf("\n\nEND."))
            << c.name;
        EXPECT_FALSE(m.block1_is_cea) << c.name;
    }
}

// The lines printed after the dump in every CEA case; they stay the same across the offsets tested
// below.
const char* const kCeaHeaderSection =
    "\n"
    "--- DTV Monitor Support ---\n"
    "Block Tag = 2, CEA 861 Extension\n"
    "Revision = 3\n"
    "Underscan = Supported\n"
    "Basic Audio = Supported\n"
    "RGB/YCbCr444 = Supported\n"
    "RGB/YCbCr422 = Supported\n"
    "Native Format Number = 2\n";

// The collections line and the audio section of the LPCM descriptor 23 09 07 07.
const char* const kCollectionsWithAudio =
    "\n*** Data Block Collections ***\n"
    "\n--- Audio Data Block ---\n"
    "Audio Format = Linear PCM\n"
    "Sampling Rate(KHz) = 32/44.1/48\n"
    "Max number of channels = 2\n"
    "Bit per Sample(bit) = 16/20/24\n"
    "\n";

// Builds the expected tail of a CEA block 1: heading, tag line, the dump of block 1 as it stands
// after the report, the header section, then the case's own text.
Text cea_tail(const common::Module& m, const std::string& after_header) {
    return crlf("\n\n______ Block 1: CEA 861 Block ______\nBlock Tag = 2\n") +
           edid::hex_lines(m.decode_buf, 128, 128) + crlf(kCeaHeaderSection + after_header);
}

// d is the offset of the detail timings within block 1; data blocks are read from byte 4 up to d.
TEST(BuildReport, CeaExtensionByDtdOffset) {
    const std::string bk1 = std::string("\n\n--- BK1.Detail Timing1 ---\n") + kDtd1080Text +
                            "\n\n--- BK1.Detail Timing2 ---\n" + kDtd1080Text;
    struct Case {
        const char* name;
        uint8_t d;
        std::string from132;
        std::string after_header;
    } cases[] = {
        {"offset 0: no blocks, no timings", 0, std::string(kDtd1080) + " " + kDtd1080,
         "\nThere are no data blocks.\n\n\nEND."},
        {"offset 4: timings only", 4, std::string(kDtd1080) + " " + kDtd1080,
         "\nThere are no data blocks.\n" + bk1 + "\n\nEND."},
        {"audio, video and HDMI blocks in another order", 19,
         "67 03 0C 00 10 00 B8 2D  42 90 04  23 09 07 07 " + std::string(kDtd1080) + " " + kDtd1080,
         std::string(kCollectionsWithAudio) +
             "\n--- Video Data Block ---\n"
             "16 1920x1080p 59/60 16:9 is Native\n"
             " 4 1280x720p  59/60 16:9\n"
             "\n--- Vendor Specific Data Block ---\n"
             "VSDB block size = 7\n"
             "IEEE Registration Id = 0x000C03\n"
             "CEC Physical Address A.B.C.D =\n"
             "    1 . 0 . 0 . 0\n"
             "Supports_AI = Supported\n"
             "Deep Color(bit) = 36/30\n"
             "YCbCr444 Deep Color = Supported\n"
             "DVI Dual Link = Not Supported\n"
             "Max TMDS Clock = 225 MHz\n" +
             bk1 + "\n\nEND."},
        {"audio and a block of another kind", 11, "23 09 07 07  E2 06 00",
         std::string(kCollectionsWithAudio) + "\n--- Unknwon Data Block ---\n"
                                              "Tag address = 0x88\n"
                                              "Tag data = 0xE2\n\nEND."},
        {"speaker, capability and colorimetry sections end as their writers leave them", 15,
         "83 05 00 00  E2 00 4A  E3 05 03 00",
         "\n*** Data Block Collections ***\n"
         "\n--- Speaker Allocation Data Block ---\n"
         "Speaker Allocation =\n"
         " FL/FR  FC  \n"
         "\n--- Video Capability Data Block ---\n"
         "CE Scan Behavior=Always Underscan\n"
         "IT Scan Behavior=Always Underscan\n"
         "PT Scan Behavior=Not Supported\n"
         "\n"
         "Quantization Range = Selectable"
         "\n--- Colorimetry Data Block ---\n"
         "Colorimetry Support=xvYCC601/xvYCC709\n\nEND."},
    };
    for (const Case& c : cases) {
        common::Module m = cea_module(c.d, c.from132.c_str());
        // Cleared beforehand so the check below shows build_report sets it for a CEA block.
        m.block1_is_cea = false;
        const Text r = build_report(m, kStamp);
        EXPECT_EQ(tail(r, "\r\n\r\n______ Block 1"), cea_tail(m, c.after_header)) << c.name;
        EXPECT_TRUE(m.block1_is_cea) << c.name;
    }
}

// Offsets 1 to 3 leave no room for a data block: the collection line stands
// with no data block section after it.
TEST(BuildReport, CeaOffsetsBelowFourWalkNoBlock) {
    for (uint8_t d : {1, 2, 3}) {
        // The same audio and video bytes follow the header, but with d below 4 the range from byte
        // 4 up to d is empty, so none of them is reported.
        common::Module m = cea_module(d, "23 09 07 07 42 90 04");
        const Text r = build_report(m, kStamp);
        const Text after = tail(r, "*** Data Block Collections ***\r\n");
        // An empty rest stops the case before substr below asks for the last four characters.
        ASSERT_FALSE(after.empty()) << int(d);
        EXPECT_EQ(after.find("Data Block ---"), Text::npos) << int(d);
        EXPECT_EQ(after.substr(after.size() - 4), "END.") << int(d);
    }
}

}  // namespace
}  // namespace velmar::test
