#pragma once

// Facts of the EDID layout that more than one view needs: the tree, its node
// texts and the report all take them from here, so each is written once.

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::decoder {

// True when bytes 0 to 7 are the EDID header; the test fails at the first byte
// that differs.
bool has_edid_header(const common::EdidImage& img);

// The name of block 0 by the header test.
inline constexpr const char* kBlock0Name = "Block 0: VESA Basic Block";
inline constexpr const char* kBlock0NotEdidName = "Block 0: NOT VESA Basic Block";

// Appends "Header = " and bytes 0 to 7, each as two hex digits and a blank
// (the text ends with that blank, no line end).
void show_header_bytes(const common::EdidImage& img, common::Text& out);

// What an 18-byte descriptor slot holds, by the kind code the descriptor
// table keeps: a detailed timing, one of the monitor descriptor tags, or
// nothing that is decoded. The two halves of an 0xFA descriptor are kinds of
// their own, passed to show_monitor_desc only.
enum class DescKind : uint8_t {
    kDetailTiming = 0xE0,
    kStdTimingsFirstHalf = 0xE1,   // standard timings 9, 10, 11 of an 0xFA descriptor
    kStdTimingsSecondHalf = 0xE2,  // standard timings 12, 13, 14
    kNone = 0xE3,                  // no descriptor, or any other tag (0xFB and 0x10 included)
    kStdTimings = 0xFA,
    kName = 0xFC,
    kRangeLimits = 0xFD,
    kAsciiString = 0xFE,
    kSerialNumber = 0xFF,
};

// The tag byte 128 gives a CEA-861 extension.
inline constexpr uint8_t kCeaExtensionTag = 0x02;

// The extension blocks that have a name of their own, by byte 128.
struct Block1Name {
    uint8_t tag;
    const char* text;
};
inline constexpr std::array<Block1Name, 8> kBlock1Names = {{
    {0x02, "Block 1: CEA 861 Block"},
    {0x01, "Block 1: LCD Timings Block"},
    {0x20, "Block 1: EDID 2.0 Extension Block"},
    {0x30, "Block 1: Color Infomation Type 0 Block"},
    {0x40, "Block 1: DVI Feature Data Block"},
    {0x50, "Block 1: Touch Screen Data Block"},
    {0xF0, "Block 1: Block Map Block"},
    {0xFF, "Block 1: Manufacturer Defined Block"},
}};

// The name of the extension with tag byte `tag`, or nullptr for a tag without one.
const char* block1_name(int tag);

// Appends the tag line of block 1 (no line end): "Block Tag = 2" for a
// CEA-861 extension, the hex digits without leading zero; "Block Tag = 0x"
// and two hex digits for any other tag ("Block Tag = 0xF0").
void show_block1_tag(const common::EdidImage& img, common::Text& out);

// The established timings I and II and the manufacturer's timing (bytes 35
// to 37), in the order the check boxes and the report lines show them.
struct EstablishedTiming {
    int byte;
    int bit;
    const char* name;
};
inline constexpr std::array<EstablishedTiming, 17> kEstablishedTimings = {{
    {35, 7, "720x400@70"},
    {35, 6, "720x400@88"},
    {35, 5, "640x480@60"},
    {35, 4, "640x480@67"},
    {35, 3, "640x480@72"},
    {35, 2, "640x480@75"},
    {35, 1, "800x600@56"},
    {35, 0, "800x600@60"},
    {36, 7, "800x600@72"},
    {36, 6, "800x600@75"},  // 10
    {36, 5, "832x624@75"},
    {36, 4, "1024x768@87"},
    {36, 3, "1024x768@60"},
    {36, 2, "1024x768@70"},
    {36, 1, "1024x768@75"},
    {36, 0, "1280x1024@75"},
    {37, 7, "1152x870@75"},  // the manufacturer's; bits 6-0 of byte 37 are not shown
}};

// The three groups of those timings, each under its heading: established
// timings I (byte 35), II (byte 36) and the manufacturer's timing.
struct EstablishedGroup {
    const char* heading;
    std::size_t first;  // index into kEstablishedTimings
    std::size_t count;
};
inline constexpr std::array<EstablishedGroup, 3> kEstablishedGroups = {{
    {"--- Established Timing I ---", 0, 8},
    {"--- Established Timing II ---", 8, 8},
    {"--- Manufacturer Timing ---", 16, 1},
}};

// Which of the 17 timings byte 35 to 37 mark.
std::array<bool, 17> established_ticks(const common::EdidImage& img);

// Standard timings 1 to 8 of the base block: timing m is the two bytes at
// image index 38 + 2(m - 1).
inline constexpr int kStdTimingCount = 8;
constexpr int std_timing_index(int m) {
    return 38 + 2 * (m - 1);
}

// The groups the tree shows them in: 1 to 3, 4 to 6, 7 and 8.
struct StdTimingGroup {
    int first;
    int last;
};
inline constexpr std::array<StdTimingGroup, 3> kStdTimingGroups = {{{1, 3}, {4, 6}, {7, 8}}};

// "--- Standard Timing m ---", the heading of standard timing m (1 to 14).
common::Text std_timing_heading(int m);

}  // namespace velmar::decoder
