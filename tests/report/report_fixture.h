/*
 * Shared expectations for the report tests: helpers that fill an EDID image from commented hex
 * lines, a fixed time stamp with the title it gives, a plain base block with modules built from
 * it, and the complete report that block must produce. Expected texts are written with LF and
 * turned into the report's CR LF by crlf, so they compare byte for byte with build_report. between
 * and tail cut a section out of a built report for comparison.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "common/edid_image.h"
#include "common/module.h"
#include "common/text.h"
#include "report/build_report.h"

namespace velmar::test {

// Expected texts are written with "\n"; the report's lines end in CR LF.
inline common::Text crlf(const std::string& lf) {
    // Inserts a CR before every LF and leaves all other bytes, so "a\nb" becomes "a\r\nb". The
    // input must use LF only, since an existing CR LF would get a second CR.
    common::Text out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Fills img from `first` with the hex bytes of lines such as
// "00 FF FF FF FF FF FF 00 //7"; what follows "//" on a line is ignored.
inline void put_hex(common::EdidImage& img, int first, const std::string& text) {
    // Each token is parsed as base 16 and stored at the next index, so "F2 0A" from 131 sets bytes
    // 131 and 132, and a line may hold any number of bytes. A token that is not hex makes
    // std::stoi throw, and writing past the image is left to EdidImage's index operator.
    std::istringstream lines(text);
    std::string line;
    int i = first;
    while (std::getline(lines, line)) {
        // Cutting at "//" also works on a line without one: find returns npos and substr then
        // keeps the whole line.
        std::istringstream tokens(line.substr(0, line.find("//")));
        std::string tok;
        while (tokens >> tok) img[i++] = static_cast<uint8_t>(std::stoi(tok, nullptr, 16));
    }
}

// A fixed stamp makes every built report repeatable. kTitle is the title it must produce, already
// in CR LF.
inline const report::ReportStamp kStamp{"12:34:56", "2026-12-14", '.'};
inline const char* const kTitle = "EDID Analysis Report \r\n12:34:56 2026-12-14\r\n\r\n";

// The text between the first `from` and the following `to` (to excluded);
// empty when either is missing.
inline common::Text between(const common::Text& s, const common::Text& from,
                            const common::Text& to) {
    // Example: between("xAyBz", "A", "B") is "Ay". The search for `to` starts after `from`, so a
    // `to` inside `from` is never matched.
    const auto a = s.find(from);
    if (a == common::Text::npos) return {};
    const auto b = s.find(to, a + from.size());
    if (b == common::Text::npos) return {};
    return s.substr(a, b - a);
}

// The report's text from the first `from` to its end.
inline common::Text tail(const common::Text& s, const common::Text& from) {
    // Unlike between, the result starts at `from` and keeps everything to the end, up to the final
    // END.
    const auto a = s.find(from);
    return a == common::Text::npos ? common::Text{} : s.substr(a);
}

// A plain base block: vendor AAA, product 4660, serial 305419896, a 1080p
// detailed timing, range limits, a name "TEST" and a serial string "ABC123";
// byte 128 = 0 (no extension).
inline const char* const kPlainBlock0 =
    "00 FF FF FF FF FF FF 00 //7\n"
    "04 21 34 12 78 56 34 12 //F\n"
    "0A 14 01 03 81 34 20 78 //17\n"
    "EA EE 91 A3 54 4C 99 26 //1F\n"
    "0F 50 54 21 08 80 D1 C0 //27\n"
    "81 80 01 01 01 01 01 01 //2F\n"
    "01 01 01 01 01 01 02 3A //37\n"
    "80 18 71 38 2D 40 58 2C //3F\n"
    "45 00 FD 1E 11 00 00 1E //47\n"
    "00 00 00 FD 00 38 4C 1E //4F\n"
    "53 11 00 0A 20 20 20 20 //57\n"
    "20 20 00 00 00 FC 00 54 //5F\n"
    "45 53 54 0A 20 20 20 20 //67\n"
    "20 20 20 20 00 00 00 FF //6F\n"
    "00 41 42 43 31 32 33 0A //77\n"
    "20 20 20 20 20 20 00 00 //7F\n";

// Only the 128 bytes of block 0 are set. Bytes from 128 on keep what a default Module holds, which
// the expected report shows as an all-zero block 1 that is not CEA 861.
inline common::Module plain_module() {
    common::Module m;
    put_hex(m.decode_buf, 0, kPlainBlock0);
    return m;
}

// plain_module() with a CEA-861 extension (revision 3, byte 131 = F2) whose
// bytes from 132 on are `from132`, byte 130 = dtd_offset.
inline common::Module cea_module(uint8_t dtd_offset, const char* from132) {
    // Byte 130 counts from 128, so an offset of 4 + n ends a collection of n bytes right behind
    // it. Example: the seven-byte audio case gets offset 11.
    common::Module m = plain_module();
    put_hex(m.decode_buf, 128, "02 03");
    m.decode_buf[130] = dtd_offset;
    m.decode_buf[131] = 0xF2;
    put_hex(m.decode_buf, 132, from132);
    return m;
}

// The detailed timing of kPlainBlock0 as the report writes it (no line end after the last line).
inline const char* const kDtd1080 = "02 3A 80 18 71 38 2D 40 58 2C 45 00 FD 1E 11 00 00 1E";
// The lines the report writes for that timing, with LF ends and none after the last. plain_report
// adds the line ends that follow it.
inline const char* const kDtd1080Text =
    "Pixel Clock(MHz) = 148.500\n"
    "H/V Active = 1920 / 1080\n"
    "H/V Blanking = 280 / 45\n"
    "H/V Sync Offset = 88 / 4\n"
    "H/V Sync Width = 44 / 5\n"
    "H/V Image Size(mm) = 509 / 286\n"
    "Scanning Mode = Non interlace\n"
    "Stereo = Normal display no stereo\n"
    "Sync Type = Digital Seperate\n"
    "H/V Sync Polarity = Positve/Positive";

// Sixteen lines of eight zero bytes, the dump of an all-zero block 1 in the same hex-and-offset
// layout as the base block lines.
const char* const kZeroBlock1Dump =
    "00 00 00 00 00 00 00 00 //87\n00 00 00 00 00 00 00 00 //8F\n"
    "00 00 00 00 00 00 00 00 //97\n00 00 00 00 00 00 00 00 //9F\n"
    "00 00 00 00 00 00 00 00 //A7\n00 00 00 00 00 00 00 00 //AF\n"
    "00 00 00 00 00 00 00 00 //B7\n00 00 00 00 00 00 00 00 //BF\n"
    "00 00 00 00 00 00 00 00 //C7\n00 00 00 00 00 00 00 00 //CF\n"
    "00 00 00 00 00 00 00 00 //D7\n00 00 00 00 00 00 00 00 //DF\n"
    "00 00 00 00 00 00 00 00 //E7\n00 00 00 00 00 00 00 00 //EF\n"
    "00 00 00 00 00 00 00 00 //F7\n00 00 00 00 00 00 00 00 //FF\n";

// The whole report of plain_module(), character by character: every heading,
// empty line and missing line end of the layout.
inline common::Text plain_report() {
    // kTitle is already in CR LF and is prepended outside crlf; everything else goes through crlf
    // once. The block dump keeps its "//" offsets as written. The report ends with END. and no
    // line end, which is why saved adds one CR LF.
    return kTitle + crlf(std::string("______ Block 0: VESA Basic Block ______\n") + kPlainBlock0 +
                         "\n"
                         "--- Vendor/Product Identification ---\n"
                         "Manufacturer Name = AAA\n"
                         "Product Code = 4660\n"
                         "Serial Number = 305419896\n"
                         "Week of Manufacture = 10\n"
                         "Year of Manufacture = 2010\n"
                         "EDID Version = 1.3\n"
                         "\n"
                         "--- Video Input Definition ---\n"
                         "Signal Type = Digital\n"
                         "DFP 1.x = Compatible\n"
                         "\n"
                         "--- Basic Display Parameters ---\n"
                         "Max Horizontal Size(cm) = 52\n"
                         "Max Vertical Size(cm) = 32\n"
                         "Gamma Value = 2.20\n"
                         "\n"
                         "--- Display Features ---\n"
                         "Standby Mode = Supported\n"
                         "Suspend Mode = Supported\n"
                         "Active Off Mode = Supported\n"
                         "Display Type = RGB\n"
                         "Color Space = Alternate\n"
                         "Preferred Timing = 1st Detail\n"
                         "GTF Timing = Not Supported\n"
                         "\n"
                         "--- Color Characteristics ---\n"
                         "Red x = 0.64\n"
                         "Red y = 0.33\n"
                         "Green x = 0.3\n"
                         "Green y = 0.6\n"
                         "Blue x = 0.15\n"
                         "Blue y = 0.06\n"
                         "White x = 0.313\n"
                         "White y = 0.329\n"
                         "\n"
                         "--- Established Timing I ---\n"
                         "[ ]720x400@70   [ ]720x400@88\n"
                         "[v]640x480@60   [ ]640x480@67\n"
                         "[ ]640x480@72   [ ]640x480@75\n"
                         "[ ]800x600@56   [v]800x600@60\n"
                         "\n"
                         "--- Established Timing II ---\n"
                         "[ ]800x600@72   [ ]800x600@75\n"
                         "[ ]832x624@75   [ ]1024x768@87\n"
                         "[v]1024x768@60  [ ]1024x768@70\n"
                         "[ ]1024x768@75  [ ]1280x1024@75\n"
                         "\n"
                         "--- Manufacturer Timing ---\n"
                         "[v]1152x870@75  \n"
                         "\n"
                         "--- Standard Timing 1 ---\n"
                         "Horizontal Active Pixel = 1920\n"
                         "Vertical Active Pixel = 1080\n"
                         "Image Aspect Ratio = 16:9\n"
                         "Refresh Rate = 60\n"
                         "\n"
                         "--- Standard Timing 2 ---\n"
                         "Horizontal Active Pixel = 1280\n"
                         "Vertical Active Pixel = 1024\n"
                         "Image Aspect Ratio = 5:4\n"
                         "Refresh Rate = 60\n"
                         "\n"
                         "--- Standard Timing 3 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "--- Standard Timing 4 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "--- Standard Timing 5 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "--- Standard Timing 6 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "--- Standard Timing 7 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "--- Standard Timing 8 ---\n"
                         "Horizontal Active Pixel = 256\n"
                         "Vertical Active Pixel = 160\n"
                         "Image Aspect Ratio = 16:10\n"
                         "Refresh Rate = 61\n"
                         "\n"
                         "*** Detail Timings/Monitor Descriptors ***\n"
                         "\n"
                         "--- BK0.Detail Timing1 ---\n" +
                         kDtd1080Text +
                         "\n"
                         "\n"
                         "\n"
                         "--- Monitor Range Limits ---\n"
                         "Min Vertical Rate = 56 Hz\n"
                         "Max Vertical Rate = 76 Hz\n"
                         "\n"
                         "Min Horizontal Rate = 30 KHz\n"
                         "Max Horizontal Rate = 83 KHz\n"
                         "\n"
                         "Max Pixel Clock Rate = 170 MHz\n"
                         "2nd Timing Formula = Not supported\n"
                         "Monitor Name = TEST\n"
                         "Monitor Serial Number = ABC123\n"
                         "\n"
                         "Block 1: NOT CEA 861 Block\n"
                         "Block Tag = 0x00\n" +
                         kZeroBlock1Dump +
                         "\n"
                         "\n"
                         "END.");
}

}  // namespace velmar::test
