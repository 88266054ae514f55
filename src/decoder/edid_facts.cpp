/*
 * Small facts about the base EDID block and the block after it: whether the header is present, the
 * header bytes as hex, the block 1 tag and name lookup, the established-timing check marks and the
 * heading of a numbered standard timing.
 */
#include "decoder/edid_facts.h"

#include <cstdio>

#include "decoder/text_helpers.h"

namespace velmar::decoder {

bool has_edid_header(const common::EdidImage& img) {
    return common::begins_with_edid_header(img.bytes());
}

void show_header_bytes(const common::EdidImage& img, common::Text& out) {
    out += "Header = ";
    // Prints one hex pair and a blank for each byte of kEdidHeader, starting at byte 0.
    for (int i = 0; i < static_cast<int>(common::kEdidHeader.size()); ++i)
        out += hex2(img[i]) + " ";
}

const char* block1_name(int tag) {
    for (const Block1Name& b : kBlock1Names) {
        if (b.tag == tag) return b.text;
    }
    // An unlisted tag gives nullptr, which callers must test before use.
    return nullptr;
}

void show_block1_tag(const common::EdidImage& img, common::Text& out) {
    const int tag = img[128];
    // The CEA tag is printed as bare hex, with no "0x" and no padding. Any other tag gets "0x" and
    // two digits.
    if (tag == kCeaExtensionTag) {
        char bare[4];
        std::snprintf(bare, sizeof bare, "%X", unsigned(tag));
        out += "Block Tag = ";
        out += bare;
        return;
    }
    out += "Block Tag = 0x" + hex2(tag);
}

std::array<bool, 17> established_ticks(const common::EdidImage& img) {
    std::array<bool, 17> ticked{};
    for (std::size_t k = 0; k < kEstablishedTimings.size(); ++k)
        ticked[k] = (img[kEstablishedTimings[k].byte] >> kEstablishedTimings[k].bit) & 1;
    return ticked;
}

common::Text std_timing_heading(int m) {
    return "--- Standard Timing" + num(m) + " ---";
}

}  // namespace velmar::decoder
