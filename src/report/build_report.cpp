#include "report/build_report.h"

#include <array>
#include <cstdio>

#include "decoder/base_block.h"
#include "decoder/cea.h"
#include "decoder/edid_facts.h"
#include "decoder/text_helpers.h"
#include "edid/hex_text.h"

namespace velmar::report {

namespace {

using common::CRLF;
using common::EdidImage;
using common::Text;
using decoder::DescKind;

Text numbered(const char* before, int n, const char* after) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d%s", before, n, after);
    return buf;
}

// A section of the CEA-861 part: CR LF and its heading on a line of its own,
// then the translate view's text of the block. Where the view leaves the last
// line open and the report does not, `end_line` ends it (a speaker block cut
// before its allocation byte already ends with its label line).
struct CeaSection {
    const char* heading;
    void (*body)(const EdidImage&, const decoder::DbAddr&, Text&);
    bool end_line;
};

constexpr CeaSection kHeaderSection = {
    "--- DTV Monitor Support ---",
    [](const EdidImage& img, const decoder::DbAddr&, Text& r) { decoder::show_cea_header(img, r); },
    true};

// One row per entry of the data block address table, in its order.
constexpr std::array<CeaSection, 7> kDataBlockSections = {{
    {"--- Audio Data Block ---", decoder::show_audio_block, false},
    {"--- Video Data Block ---", decoder::show_video_block, false},
    {"--- Vendor Specific Data Block ---", decoder::show_vsdb, false},
    // No diagram and no pictures in the report: the allocation lines only.
    {"--- Speaker Allocation Data Block ---",
     [](const EdidImage& img, const decoder::DbAddr& db, Text& r) {
         decoder::show_speaker_allocation(img, db, r);
     },
     true},
    {"--- Video Capability Data Block ---", decoder::show_vcap_block, false},
    {"--- Colorimetry Data Block ---", decoder::show_colorimetry_block, false},
    {"--- Unknwon Data Block ---", decoder::show_other_block, false},
}};

void append_section(const CeaSection& s, const EdidImage& img, const decoder::DbAddr& db, Text& r) {
    r += CRLF;
    r += s.heading;
    r += CRLF;
    s.body(img, db, r);
    if (s.end_line && !r.ends_with(CRLF)) r += CRLF;
}

const char* mark(bool set) {
    return set ? "[v]" : "[ ]";
}

// The established timings two to a line: each first name fills 13 columns, so
// the second marks line up, also on the manufacturer line that has none.
void append_established(const EdidImage& img, Text& r) {
    const std::array<bool, 17> ticks = decoder::established_ticks(img);
    for (const decoder::EstablishedGroup& g : decoder::kEstablishedGroups) {
        r += CRLF;
        r += g.heading;
        r += CRLF;
        for (std::size_t k = g.first; k < g.first + g.count; k += 2) {
            Text name = decoder::kEstablishedTimings[k].name;
            name.resize(13, ' ');
            r += mark(ticks[k]);
            r += name;
            if (k + 1 < g.first + g.count) {
                r += mark(ticks[k + 1]);
                r += decoder::kEstablishedTimings[k + 1].name;
            }
            r += CRLF;
        }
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
            case DescKind::kDetailTiming:
                ++timings;
                r += CRLF;
                r += numbered("--- BK0.Detail Timing", timings, " ---");
                r += CRLF;
                decoder::show_detail_timing(img, table, desc.position, dec_sep, r);
                r += CRLF;
                break;
            case DescKind::kRangeLimits:
                // In the report the range limits heading stands after an empty line.
                r += CRLF;
                r += CRLF;
                decoder::show_monitor_desc(img, tag, desc.kind, r);
                break;
            case DescKind::kSerialNumber:
            case DescKind::kAsciiString:
            case DescKind::kName:
            case DescKind::kNone:
                r += CRLF;
                decoder::show_monitor_desc(img, tag, desc.kind, r);
                break;
            case DescKind::kStdTimings:
                r += CRLF;
                r += "*** Additional Standard Timings 9 ~ 14 ***";
                r += CRLF;
                decoder::show_monitor_desc(img, tag, DescKind::kStdTimingsFirstHalf, r);
                r += CRLF;
                r += CRLF;
                decoder::show_monitor_desc(img, tag, DescKind::kStdTimingsSecondHalf, r);
                break;
            default:
                break;
        }
    }
}

void append_block1_heading(common::Module& module, Text& r) {
    const EdidImage& img = module.decode_buf;
    module.block1_is_cea = decoder::block1_is_cea(img);
    r += CRLF;
    r += CRLF;
    if (module.block1_is_cea) {
        r += "______ ";
        r += decoder::block1_name(decoder::kCeaExtensionTag);
        r += " ______";
        r += CRLF;
    } else {
        r += "Block 1: NOT CEA 861 Block";
        r += CRLF;
    }
    decoder::show_block1_tag(img, r);
    r += CRLF;
    if (module.block1_is_cea) return;
    if (const char* name = decoder::block1_name(img[128])) {
        r += name;
        r += CRLF;
    }
}

void append_cea_sections(const EdidImage& img, char dec_sep, Text& r) {
    decoder::DbAddr db;
    append_section(kHeaderSection, img, db, r);
    decoder::arrange_data_block(img, db);
    if (decoder::has_data_blocks(db.dtd_offset)) {
        r += CRLF;
        r += "*** Data Block Collections ***";
        r += CRLF;
        for (std::size_t k = 0; k < kDataBlockSections.size(); ++k) {
            if (db.addr[k] != 0) append_section(kDataBlockSections[k], img, db, r);
        }
    } else {
        r += CRLF;
        r += "There are no data blocks.";
        r += CRLF;
    }
    if (!decoder::has_block1_timings(db.dtd_offset)) return;
    const decoder::DescTable table = decoder::arrange_descriptor(img, 1);
    int timings = 0;
    for (const decoder::DescSlot& desc : table.slot) {
        if (desc.kind != DescKind::kDetailTiming) continue;
        ++timings;
        r += CRLF;
        r += CRLF;
        r += numbered("--- BK1.Detail Timing", timings, " ---");
        r += CRLF;
        decoder::show_detail_timing(img, table, desc.position, dec_sep, r);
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

    if (!decoder::has_edid_header(img)) {
        r += decoder::kBlock0NotEdidName;
        r += CRLF;
        decoder::show_header_bytes(img, r);
        return r;
    }

    r += "______ ";
    r += decoder::kBlock0Name;
    r += " ______";
    r += CRLF;
    r += edid::hex_lines(img, 0, 128);

    r += CRLF;
    module.serial_no = decoder::show_vendor_info(img, r);
    r += CRLF;
    decoder::show_basic_params(img, r);
    r += CRLF;  // the features' last line ends here, in the report only

    r += CRLF;
    r += "--- Color Characteristics ---";
    r += CRLF;
    decoder::show_color_info(img, r);

    append_established(img, r);
    r += CRLF;
    decoder::show_std_timings(img, 1, decoder::kStdTimingCount, r);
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
