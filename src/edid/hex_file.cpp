/*
 * Turns ".hex" EDID files into bytes, and writes a window's hex text back out in the simple or the
 * C-language layout. read_hex_file splits the file at CR, LF or CR LF and hands each line to
 * read_hex_line, stopping at the first invalid line while keeping the bytes before it. c_hex_file
 * walks the window text by fixed positions: two digits and a separator per byte, and "//" comments
 * that end at CR LF.
 */
#include "edid/hex_file.h"

namespace velmar::edid {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> read_hex_line(std::string_view line) {
    // Everything from the first "/" is dropped, so a single slash already starts a comment.
    line = line.substr(0, line.find('/'));
    std::vector<uint8_t> bytes;
    int digits = 0;  // in the pending token: 0, 1 (or 2, taken at once)
    unsigned token = 0;
    for (const char c : line) {
        const int d = hex_digit(c);
        if (d >= 0) {
            token = token * 16 + unsigned(d);
            if (++digits == 2) {
                bytes.push_back(uint8_t(token));
                digits = 0;
                token = 0;
            }
        } else if (c == 'X' || c == 'x') {
            // "0x1F" passes: the lone 0 is dropped and 1F becomes one byte. In "10x5" the "10" has
            // already become a byte, so digits is 0 and the line fails.
            if (digits != 1 || token != 0) return std::nullopt;
            digits = 0;  // the "0" of a "0x" prefix
        } else {
            // A lone digit before a separator becomes a byte, so "A 3B" gives 0A and 3B.
            if (digits == 1) bytes.push_back(uint8_t(token));
            digits = 0;
            token = 0;
        }
    }
    if (digits == 1) bytes.push_back(uint8_t(token));
    return bytes;
}

HexFile read_hex_file(std::string_view file) {
    HexFile out;
    std::size_t p = 0;
    while (p < file.size()) {
        const std::size_t end = file.find_first_of("\r\n", p);
        const std::size_t stop = end == std::string_view::npos ? file.size() : end;
        const auto bytes = read_hex_line(file.substr(p, stop - p));
        if (!bytes) {
            out.ok = false;
            break;
        }
        out.bytes.insert(out.bytes.end(), bytes->begin(), bytes->end());
        p = stop;
        // CR LF counts as one line end, but LF then CR counts as two, which adds an empty line.
        if (p < file.size() && file[p] == '\r') ++p;
        if (p < file.size() && file[p] == '\n') ++p;
    }
    return out;
}

common::Text simple_hex_file(const common::Text& window) {
    return window + common::CRLF;
}

common::Text c_hex_file(const common::Text& window) {
    common::Text out;
    common::Text line;
    const auto end_line = [&] {
        out += line;
        out += common::CRLF;
        line.clear();
    };
    const std::size_t len = window.size();
    bool comment = false;
    std::size_t p = 0;
    while (p < len) {
        const char c = window[p];
        if (c == '\r') {
            // The end of a commented line, or an empty line; its LF is passed over.
            end_line();
            comment = false;
            p += 2;
        } else if (comment) {
            line += c;
            ++p;
        } else if (c == '/') {
            line += " //";
            comment = true;
            p += 2;  // after the "//"
        } else {
            // Window "1F 2A" gives "0x1F,0x2A,".
            line += "0x";
            line += window.substr(p, 2);
            line += ',';
            p += 3;
        }
    }
    // A last window line without CR LF still gets its line end here.
    if (!line.empty()) end_line();
    return out;
}

}  // namespace velmar::edid
