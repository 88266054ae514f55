/*
 * Repairs a wrong block checksum in both the WRITE window's text and the image. recover_text
 * rewrites the two hex digits before the block's marker, and repair_block pairs that text with the
 * block's label and byte offset. repair_wrong_blocks applies both to each wrong block of a usable
 * load and marks it Repaired.
 */
#include "edid/repair.h"

#include <cstdio>

#include "edid/edid_load.h"

namespace velmar::edid {

std::optional<common::Text> recover_text(const common::Text& text, int block, uint8_t good_sum) {
    const auto first = text.find_first_not_of(' ');
    if (first == common::Text::npos) return std::nullopt;
    const common::Text t = text.substr(first, text.find_last_not_of(' ') - first + 1);

    const char* marker = block ? "//FF" : "//7F";
    const auto q = t.find(marker);
    // "XX //7F": the byte's two digits and a blank stand before the marker.
    if (q == common::Text::npos || q < 3) return std::nullopt;

    char g[4];
    std::snprintf(g, sizeof g, "%02X", unsigned(good_sum));
    // Example: "12 34 //7F" with good_sum 0x5A gives q = 6. "12 " is kept, "5A" follows, and "
    // //7F" from q - 1 ends it, giving "12 5A //7F".
    common::Text out = t.substr(0, q - 3) + g;
    if (block)
        out += std::string(" //FF") + common::CRLF;
    else
        out += t.substr(q - 1);
    return out;
}

std::optional<BlockRepair> repair_block(const common::Text& text, int block, uint8_t good_sum) {
    const int b = block ? 1 : 0;
    auto repaired = recover_text(text, b, good_sum);
    if (!repaired) return std::nullopt;
    return BlockRepair{std::move(*repaired), modified_label(b, good_sum),
                       b * common::EdidImage::kBlockSize + 127};
}

void repair_wrong_blocks(EdidLoad& load) {
    if (!load.usable()) return;
    for (std::size_t b = 0; b < 2; ++b) {
        LoadedBlock& block = load.window.blocks[b];
        if (!block.wrong()) continue;
        if (const auto r = repair_block(*load.window.text, int(b), block.expected)) {
            load.window.text = r->text;
            load.image[r->offset] = block.expected;
            block.kind = LoadedBlock::Kind::Repaired;
        }
    }
}

}  // namespace velmar::edid
