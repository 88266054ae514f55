#include "common/edid_image.h"
#include "decoder/base_block.h"
#include "decoder/text_helpers.h"

namespace velmar::decoder {

namespace {

// Block 1 holds at most six descriptors; a start past 236 is refused even
// though an 18-byte descriptor at 237 would still end inside the image.
constexpr int kLastBlock1Start = 236;

DescKind classify(const common::EdidImage& img, int start) {
    // A pixel clock that is not zero makes a detailed timing.
    if (img[start] != 0 || img[start + 1] != 0) return DescKind::kDetailTiming;
    switch (const auto tag = static_cast<DescKind>(img[start + 3])) {
        case DescKind::kSerialNumber:
        case DescKind::kAsciiString:
        case DescKind::kRangeLimits:
        case DescKind::kName:
        case DescKind::kStdTimings:
            return tag;
        default:
            return DescKind::kNone;  // colour point, dummy and manufacturer tags included
    }
}

// Descriptor text of 13 bytes at most, ended early by a line feed. Bytes go in
// raw (Windows-1252), trailing blanks included.
void append_desc_text(const common::EdidImage& img, int first, common::Text& out) {
    for (int k = 0; k < 13 && common::EdidImage::has(first + k); ++k) {
        const uint8_t c = img[first + k];
        if (c == 0x0A) break;
        out += static_cast<char>(c);
    }
}

void append_range_limits(const common::EdidImage& img, int t, common::Text& out) {
    if (!fits(t + 2, 6)) return;
    out += "--- Monitor Range Limits ---\r\n";
    out += "Min Vertical Rate =" + num(img[t + 2]) + " Hz\r\n";
    out += "Max Vertical Rate =" + num(img[t + 3]) + " Hz\r\n\r\n";
    out += "Min Horizontal Rate =" + num(img[t + 4]) + " KHz\r\n";
    out += "Max Horizontal Rate =" + num(img[t + 5]) + " KHz\r\n\r\n";
    out += "Max Pixel Clock Rate =" + num(10 * img[t + 6]) + " MHz\r\n";
    out += "2nd Timing Formula = ";
    switch (img[t + 7]) {
        case 0:
            out += "Not supported";
            break;
        case 2:
            out += "2nd GTF curve supported";
            break;
        default:
            out += "?";
    }
}

}  // namespace

DescTable arrange_descriptor(const common::EdidImage& img, int block) {
    DescTable table;
    for (int s = 0; s < 7; ++s) table.slot[s] = {s + 1, DescKind::kNone};

    int count = 4;
    if (block == 0) {
        table.desc_base = 54;
    } else {
        const int d = img[130];
        // An offset of 0 means no data blocks and no descriptors.
        if (d == 0) {
            table.desc_base = 128;
            return table;
        }
        // Computed in int: 128 + an offset of 128 or more lies past the image
        // and must not wrap round into block 0.
        table.desc_base = 128 + d;
        count = 6;
    }
    for (int s = 0; s < count; ++s) {
        const int start = table.desc_base + 18 * s;
        if (block != 0 && start > kLastBlock1Start) break;
        table.slot[s].kind = classify(img, start);
    }
    return table;
}

void show_monitor_desc(const common::EdidImage& img, int tag_index, DescKind kind,
                       common::Text& out) {
    const int t = tag_index;
    switch (kind) {
        case DescKind::kSerialNumber:
            out += "Monitor Serial Number = ";
            append_desc_text(img, t + 2, out);
            break;
        case DescKind::kAsciiString:
            out += "Monitor ASCII String = ";
            append_desc_text(img, t + 2, out);
            break;
        case DescKind::kName:
            out += "Monitor Name = ";
            append_desc_text(img, t + 2, out);
            break;
        case DescKind::kRangeLimits:
            append_range_limits(img, t, out);
            break;
        // The six identifiers of an 0xFA descriptor stand at bytes 5 to 16,
        // three to each half.
        case DescKind::kStdTimingsFirstHalf:
            show_std_timing_run(img, 9, t + 2, 3, out);
            break;
        case DescKind::kStdTimingsSecondHalf:
            show_std_timing_run(img, 12, t + 8, 3, out);
            break;
        case DescKind::kNone:
            if (!common::EdidImage::has(t)) return;
            out += "Unknown detail-timing or monitor descriptor.\r\n";
            out += "Tag address = 0x" + hex2(t) + "\r\n";
            out += "Tag data = 0x" + hex2(img[t]);
            break;
        default:
            break;  // a detailed timing and a whole 0xFA descriptor are no monitor text
    }
}

}  // namespace velmar::decoder
