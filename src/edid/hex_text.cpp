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

// One byte of the EDID hex text: two digits and a blank; after each byte whose index is
// 7 mod 8, "//", the index in upper-case hex without leading zeros, and CR LF.
void append_byte(common::Text& out, uint8_t b, std::size_t index) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02X ", unsigned(b));
    out += buf;
    if ((index + 1) % 8 == 0) {
        std::snprintf(buf, sizeof buf, "//%zX", index);
        out += buf;
        out += common::CRLF;
    }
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
        append_byte(out, img[i], static_cast<std::size_t>(i));
    }
    return out;
}

common::Text buf2win(const common::EdidImage& img) {
    return bytes_text(img.bytes());
}

common::Text bytes_text(std::span<const uint8_t> bytes) {
    common::Text out;
    out.reserve(bytes.size() * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        append_byte(out, bytes[i], i);
        if (i + 1 == common::EdidImage::kBlockSize) out += common::CRLF;
    }
    return out;
}

std::vector<uint8_t> walk_hex_text(const common::Text& text, std::size_t max_bytes) {
    const std::size_t len = text.size();
    std::vector<uint8_t> out;
    bool comment = false;
    // The walk is positional: every step that skips ahead can land past the end of a text
    // that is not well-formed hex text, so each read is checked against len.
    for (std::size_t p = 0; p < len && out.size() < max_bytes; ++p) {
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
            out.push_back(hex_pair(text.data() + p, n));
            p += 2;
        }
    }
    return out;
}

std::size_t win2buff(const common::Text& text, common::EdidImage& img, bool fill_rest) {
    const std::vector<uint8_t> bytes = walk_hex_text(text, common::EdidImage::kSize);
    const std::size_t k = bytes.size();
    for (std::size_t i = 0; i < k; ++i) img[int(i)] = bytes[i];
    if (fill_rest)
        for (std::size_t i = k; i < common::EdidImage::kSize; ++i) img[int(i)] = 0xFF;
    return k;
}

}  // namespace velmar::edid
