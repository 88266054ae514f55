#include "report/build_report.h"

#include <array>
#include <cstdio>

#include "decoder/base_block.h"
#include "decoder/cea.h"
#include "decoder/text_helpers.h"
#include "edid/hex_text.h"
#include "edid/serial.h"
#include "report/sections_base.h"
#include "report/sections_cea.h"

namespace velmar::report {

namespace {

using common::CRLF;
using common::EdidImage;
using common::Text;
using decoder::hex2;

constexpr std::array<uint8_t, 8> kEdidHeader = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};

constexpr int kDetailTiming = 0xE0;
constexpr int kStdTimingsFirstHalf = 0xE1;
constexpr int kStdTimingsSecondHalf = 0xE2;
constexpr int kNoDescriptor = 0xE3;
constexpr int kStdTimingsDesc = 0xFA;

// Established and manufacturer timings: the names in bit order, byte 35 bit 7
// first; the 17th is the manufacturer's 1152x870 (byte 37 bit 7).
constexpr std::array<const char*, 17> kEstablishedNames = {
    "720x400@70",   "720x400@88",  "640x480@60",  "640x480@67",  "640x480@72",
    "640x480@75",   "800x600@56",  "800x600@60",  "800x600@72",  "800x600@75",  // 10
    "832x624@75",   "1024x768@87", "1024x768@60", "1024x768@70", "1024x768@75",
    "1280x1024@75", "1152x870@75",
};

// Other kinds of extension block, by their tag byte.
struct ExtensionName {
    uint8_t tag;
    const char* line;
};
constexpr std::array<ExtensionName, 7> kExtensionNames = {{
    {0x01, "Block 1: LCD Timings Block"},
    {0x20, "Block 1: EDID 2.0 Extension Block"},
    {0x30, "Block 1: Color Infomation Type 0 Block"},
    {0x40, "Block 1: DVI Feature Data Block"},
    {0x50, "Block 1: Touch Screen Data Block"},
    {0xF0, "Block 1: Block Map Block"},
    {0xFF, "Block 1: Manufacturer Defined Block"},
}};

Text hex_bare(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%X", v & 0xFF);
    return buf;
}

Text numbered(const char* before, int n, const char* after) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%s", before, n, after);
    return buf;
}

bool header_ok(const EdidImage& img) {
    for (int i = 0; i < static_cast<int>(kEdidHeader.size()); ++i) {
        if (img[i] != kEdidHeader[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

void append_header_bytes(const EdidImage& img, Text& r) {
    for (int i = 0; i < 8; ++i) r += hex2(img[i]) + " ";
}

const char* mark(bool set) {
    return set ? "[v]" : "[ ]";
}

// One line of the established timings: each first name fills 13 columns, so
// the second marks line up, also on the manufacturer line that has none.
void append_established_line(const std::array<bool, 17>& ticks, std::size_t first, bool pair,
                             Text& r) {
    Text name = kEstablishedNames[first];
    name.resize(13, ' ');
    r += mark(ticks[first]);
    r += name;
    if (pair) {
        r += mark(ticks[first + 1]);
        r += kEstablishedNames[first + 1];
    }
    r += CRLF;
}

void append_established(const EdidImage& img, Text& r) {
    // The decoder's bit rule decides the ticks; its check-box scaffold text is
    // not the report's, so it goes to a scratch text.
    Text scaffold;
    const std::array<bool, 17> ticks = decoder::show_established(img, scaffold);
    r += CRLF;
    r += "--- Established Timing I ---";
    r += CRLF;
    for (std::size_t line = 0; line < 4; ++line) append_established_line(ticks, 2 * line, true, r);
    r += CRLF;
    r += "--- Established Timing II ---";
    r += CRLF;
    for (std::size_t line = 4; line < 8; ++line) append_established_line(ticks, 2 * line, true, r);
    r += CRLF;
    r += "--- Manufacturer Timing ---";
    r += CRLF;
    append_established_line(ticks, 16, false, r);
}

void append_standard_timings(const EdidImage& img, Text& r) {
    r += CRLF;
    r += "--- Standard Timing 1 ---";
    r += CRLF;
    report_std_timing(img, 38, r);
    for (int n = 2; n <= 8; ++n) {
        r += CRLF;
        r += CRLF;
        r += numbered("--- Standard Timing ", n, " ---");
        r += CRLF;
        report_std_timing(img, 36 + 2 * n, r);
    }
}

void append_block0_descriptors(const EdidImage& img, char dec_sep, Text& r) {
    r += CRLF;
    r += CRLF;
    r += "*** Detail Timings/Monitor Descriptors ***";
    r += CRLF;
    // arrange_descriptor is a pure function of the image, so one arrangement
    // serves every slot.
    const decoder::DescTable table = decoder::arrange_descriptor(img, 0);
    int timings = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        const decoder::DescSlot desc = table.slot[s];
        const int tag = table.tag_index(desc.position);
        switch (desc.kind) {
            case kDetailTiming:
                ++timings;
                r += CRLF;
                r += numbered("--- BK0.Detail Timing", timings, " ---");
                r += CRLF;
                report_detail_timing(img, table, desc.position, dec_sep, r);
                r += CRLF;
                break;
            case 0xFF:
            case 0xFE:
            case 0xFD:
            case 0xFC:
            case kNoDescriptor:
                r += CRLF;
                report_monitor_desc(img, tag, desc.kind, r);
                break;
            case kStdTimingsDesc:
                r += CRLF;
                r += "*** Additional Standard Timings 9 ~ 14 ***";
                r += CRLF;
                report_monitor_desc(img, tag, kStdTimingsFirstHalf, r);
                r += CRLF;
                r += CRLF;
                report_monitor_desc(img, tag, kStdTimingsSecondHalf, r);
                break;
            default:
                break;
        }
    }
}

void append_block1_heading(common::Module& module, Text& r) {
    const EdidImage& img = module.decode_buf;
    const int tag = img[128];
    r += CRLF;
    r += CRLF;
    if (decoder::block1_is_cea(img)) {
        r += "______ Block 1: CEA 861 Block ______";
        r += CRLF;
        r += "Block Tag = " + hex_bare(tag);
        r += CRLF;
        module.block1_is_cea = true;
        return;
    }
    r += "Block 1: NOT CEA 861 Block";
    r += CRLF;
    r += "Block Tag = 0x" + hex2(tag);
    r += CRLF;
    for (const ExtensionName& e : kExtensionNames) {
        if (e.tag == tag) {
            r += e.line;
            r += CRLF;
        }
    }
    module.block1_is_cea = false;
}

void append_cea_sections(const EdidImage& img, char dec_sep, Text& r) {
    report_cea_header(img, r);
    decoder::DbAddr db;
    decoder::arrange_data_block(img, db);
    // Byte 130 of 0 means no data blocks and no timings; 4 means timings only.
    if (db.dtd_offset != 0 && db.dtd_offset != 4) {
        r += CRLF;
        r += "*** Data Block Collections ***";
        r += CRLF;
        using Writer = void (*)(const EdidImage&, const decoder::DbAddr&, Text&);
        constexpr std::array<Writer, 6> writers = {
            report_audio_block,   report_video_block, report_vsdb,
            report_speaker_block, report_vcap_block,  report_colorimetry_block,
        };
        for (std::size_t k = 0; k < writers.size(); ++k) {
            if (db.addr[k] != 0) writers[k](img, db, r);
        }
        const int other = db.addr[decoder::kDbOther];
        if (other != 0 && EdidImage::has(other)) {
            r += CRLF;
            r += "--- Unknwon Data Block ---";
            r += CRLF;
            r += "Tag address = 0x" + hex2(other);
            r += CRLF;
            r += "Tag data = 0x" + hex2(img[other]);
        }
    } else {
        r += CRLF;
        r += "There are no data blocks.";
        r += CRLF;
    }
    if (db.dtd_offset == 0) return;
    const decoder::DescTable table = decoder::arrange_descriptor(img, 1);
    int timings = 0;
    for (const decoder::DescSlot& desc : table.slot) {
        if (desc.kind != kDetailTiming) continue;
        ++timings;
        r += CRLF;
        r += CRLF;
        r += numbered("--- BK1.Detail Timing", timings, " ---");
        r += CRLF;
        report_detail_timing(img, table, desc.position, dec_sep, r);
    }
}

}  // namespace

Text build_report(common::Module& module, const ReportStamp& stamp) {
    const EdidImage& img = module.decode_buf;
    Text r = "EDID Analysis Report ";
    r += CRLF;
    r += stamp.time + " " + stamp.date;
    r += CRLF;
    r += CRLF;

    if (!header_ok(img)) {
        r += "Block 0: NOT VESA Basic Block";
        r += CRLF;
        r += "Header = ";
        append_header_bytes(img, r);
        return r;
    }

    r += "______ Block 0: VESA Basic Block ______";
    r += CRLF;
    r += edid::hex_lines(img, 0, 128);

    module.serial_no = edid::get_sn(img);
    r += CRLF;
    decoder::show_vendor_info(img, r);
    r += CRLF;
    decoder::show_basic_params(img, r);
    r += CRLF;  // the features' last line ends here, in the report only

    r += CRLF;
    r += "--- Color Characteristics ---";
    r += CRLF;
    decoder::show_color_info(img, r);

    append_established(img, r);
    append_standard_timings(img, r);
    append_block0_descriptors(img, stamp.dec_sep, r);

    append_block1_heading(module, r);
    r += edid::hex_lines(img, 128, 128);
    if (module.block1_is_cea) append_cea_sections(img, stamp.dec_sep, r);

    r += CRLF;
    r += CRLF;
    r += "END.";
    return r;
}

}  // namespace velmar::report
