#include "edid/hex_text.h"

#include <algorithm>
#include <cstdio>

namespace velmar::edid {

namespace {

// The value of up to two characters read as a hexadecimal number: blanks, tabs and line
// feeds are skipped, digits are taken up to the first other character, no digit reads 0.
uint8_t hex_pair(const char* s, std::size_t n) {
    unsigned v = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n') continue;
        unsigned d;
        if (c >= '0' && c <= '9')
            d = unsigned(c - '0');
        else if (c >= 'A' && c <= 'F')
            d = unsigned(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            d = unsigned(c - 'a' + 10);
        else
            break;
        v = v * 16 + d;
    }
    return uint8_t(v);
}

}  // namespace

common::Text hex_lines(const common::EdidImage& img, int first, int count) {
    common::Text out;
    // In 64 bits so that no first and count can overflow; only indexes of the image are read.
    const long long from = std::max<long long>(first, 0);
    const long long to = std::min<long long>(static_cast<long long>(first) + count - 1,
                                             common::EdidImage::kSize - 1);
    for (long long j = from; j <= to; ++j) {
        const int i = static_cast<int>(j);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X ", unsigned(img[i]));
        out += buf;
        if ((i + 1) % 8 == 0) {
            std::snprintf(buf, sizeof buf, "//%X", unsigned(i));
            out += buf;
            out += common::CRLF;
        }
    }
    return out;
}

common::Text buf2win(const common::EdidImage& img) {
    return hex_lines(img, 0, common::EdidImage::kBlockSize) + common::CRLF +
           hex_lines(img, common::EdidImage::kBlockSize, common::EdidImage::kBlockSize);
}

std::size_t win2buff(const common::Text& text, common::EdidImage& img, bool fill_rest) {
    const std::size_t len = text.size();
    const std::size_t max_bytes = common::EdidImage::kSize;
    std::size_t k = 0;
    bool comment = false;
    // The walk is positional: every step that skips ahead can land past the end of a text
    // that is not well-formed hex text, so each read is checked against len.
    for (std::size_t p = 0; p < len && k < max_bytes; ++p) {
        if (text[p] == '/') {
            comment = true;
            p += 2;  // from the first "/" of "//7F" onto the "7"
            if (p >= len) break;
        }
        if (comment) {
            if (text[p] == '\r') {
                comment = false;
                ++p;  // onto the LF
            }
        } else if (text[p] == '\r') {
            ++p;  // onto the LF
        } else {
            const std::size_t n = p + 1 < len ? 2 : 1;
            img[int(k)] = hex_pair(text.data() + p, n);
            ++k;
            p += 2;
        }
    }
    if (fill_rest)
        for (std::size_t i = k; i < max_bytes; ++i) img[int(i)] = 0xFF;
    return k;
}

}  // namespace velmar::edid
