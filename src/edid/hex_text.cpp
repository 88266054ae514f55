#include "edid/hex_text.h"

#include <cstdio>

namespace velmar::edid {

common::Text hex_lines(const common::EdidImage& img, int first, int count) {
    common::Text out;
    const int last = first + count - 1;
    for (int i = first; i <= last; ++i) {
        if (!common::EdidImage::has(i)) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X ", unsigned(img[i]));
        out += buf;
        if ((i + 1) % 8 == 0 || i == last || !common::EdidImage::has(i + 1)) {
            std::snprintf(buf, sizeof buf, "//%X", unsigned(i));
            out += buf;
            out += common::CRLF;
        }
    }
    return out;
}

}  // namespace velmar::edid
