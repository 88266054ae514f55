#include "edid/repair.h"

#include <cstdio>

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
    common::Text out = t.substr(0, q - 3) + g;
    if (block)
        out += std::string(" //FF") + common::CRLF;
    else
        out += t.substr(q - 1);
    return out;
}

}  // namespace velmar::edid
