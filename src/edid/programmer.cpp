#include "edid/programmer.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>

namespace velmar::edid {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the decimal number at the start of s (0 when there is none).
std::size_t number_length(std::string_view s) {
    std::size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    std::size_t digits = 0;
    while (p < s.size() && is_digit(s[p])) ++p, ++digits;
    if (p < s.size() && s[p] == '.') {
        ++p;
        while (p < s.size() && is_digit(s[p])) ++p, ++digits;
    }
    if (digits == 0) return 0;
    // An exponent counts only with its digits: "1e" is 1.
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (q < s.size() && is_digit(s[q])) {
            while (q < s.size() && is_digit(s[q])) ++q;
            p = q;
        }
    }
    return p;
}

}  // namespace

double serial_box_value(std::string_view text) {
    std::string s;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    const std::size_t n = number_length(s);
    if (n == 0) return 0;
    // from_chars reads neither a leading "+" nor the system's decimal separator: the box
    // always takes a point, whatever the locale.
    std::size_t from = s[0] == '+' ? 1 : 0;
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data() + from, s.data() + n, v);
    if (ec == std::errc::result_out_of_range) {
        // Beyond what a double holds: the largest one when the number is huge, 0 when it is
        // tiny. Huge: a positive exponent, or without one a non-zero whole part.
        const std::string_view num(s.data(), n);
        const auto e = num.find_first_of("eE");
        const bool huge =
            e != std::string_view::npos
                ? num[e + 1] != '-'
                : num.substr(0, num.find('.')).find_first_of("123456789") != std::string_view::npos;
        v = huge ? std::numeric_limits<double>::max() : 0.0;
        if (s[0] == '-') v = -v;
    }
    return v == 0 ? 0.0 : v;  // no "-0"
}

std::string number_text(double n) {
    if (n == 0) return "0";
    if (std::nearbyint(n) == n && std::fabs(n) < 1e15) {
        char buf[32];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(n));
        return std::string(buf, end);
    }
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 15);
    std::string s(buf, end);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

SerialStep serial_add(double n) {
    if (n < kMaxSerial) return {n + 1, ""};
    return {std::nullopt, "Max number of Serial Number is 4294967295"};
}

SerialStep serial_sub(double n) {
    if (n == 0) return {std::nullopt, "Min number of Serial Number is 0"};
    return {n - 1, ""};
}

std::optional<uint32_t> serial_for_run(double n) {
    if (!(n >= 0 && n <= kMaxSerial) || std::trunc(n) != n) return std::nullopt;
    return static_cast<uint32_t>(n);
}

std::string programmer_checksum(const common::EdidImage& img, int size_idx, int unused_fill,
                                bool four_digits) {
    const long size = 256L << std::clamp(size_idx, 0, 3);
    const auto bytes = img.bytes();
    long sum = std::accumulate(bytes.begin(), bytes.end(), 0L);
    if (unused_fill == 1) sum += (size - 256) * 255;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lX", static_cast<unsigned long>(sum));
    std::string hex = buf;
    if (four_digits)
        hex = hex.size() >= 4 ? hex.substr(hex.size() - 4) : std::string(4 - hex.size(), '0') + hex;
    return "0x" + hex;
}

}  // namespace velmar::edid
