#include <array>
#include <cstdio>

#include "decoder/base_block.h"
#include "decoder/text_helpers.h"

namespace velmar::decoder {

namespace {

// Indexed by 2 x (flag bits 6-5) + flag bit 0.
constexpr std::array<const char*, 8> kStereoTexts = {
    "Normal display no stereo", "Normal display no stereo",   "Field sequence stereo right",
    "2 way int stereo right",   "Field sequence stereo left", "2 way int stereo left",
    "4 way int stereo",         "Side by side stereo",
};

// Pixel clock in units of 10 kHz as MHz with three decimals; the decimal
// separator is the system's.
common::Text pixel_clock_text(int clock, char dec_sep) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d%c%03d", clock / 100, dec_sep, (clock % 100) * 10);
    return buf;
}

common::Text pair_line(const char* label, int a, int b) {
    return label + num(a) + " /" + num(b) + "\r\n";
}

void append_sync(int flags, common::Text& out) {
    const bool bit1 = flags & 0x02;
    const bool bit2 = flags & 0x04;
    switch ((flags >> 3) & 3) {
        case 0:
        case 1:
            out += ((flags >> 3) & 3) == 0 ? "Sync Type = Analog Composite\r\n"
                                           : "Sync Type = Bipolar Analog Composite\r\n";
            out += bit1 ? "Sync Locate = Sync All" : "Sync Locate = SOG";
            if (bit2) out += " with Serration";
            break;
        case 2:
            out += "Sync Type = Digital Composite\r\n";
            if (bit2) out += "Sync Locate = with Serration\r\n";
            out += bit1 ? "Sync Polarity = Positve" : "Sync Polarity = Negative";
            break;
        default:
            out += "Sync Type = Digital Seperate\r\n";
            out += bit1 ? "H/V Sync Polarity = Positve/" : "H/V Sync Polarity = Negative/";
            out += bit2 ? "Positive" : "Negative";
            break;
    }
}

}  // namespace

void show_detail_timing(const common::EdidImage& img, const DescTable& table, int position,
                        char dec_sep, common::Text& out) {
    if (position < 1 || position > 7) return;  // not a slot of the table
    const int s = table.desc_base + 18 * (position - 1);
    if (!fits(s, 18)) return;
    auto b = [&](int k) -> int { return img[s + k]; };

    const int clock = b(0) + 256 * b(1);
    const int h_active = b(2) + 256 * (b(4) >> 4);
    const int h_blank = b(3) + 256 * (b(4) & 0x0F);
    const int v_active = b(5) + 256 * (b(7) >> 4);
    const int v_blank = b(6) + 256 * (b(7) & 0x0F);
    const int h_offset = b(8) + 256 * (b(11) >> 6);
    const int h_width = b(9) + 256 * ((b(11) >> 4) & 3);
    const int v_offset = (b(10) >> 4) + 16 * ((b(11) >> 2) & 3);
    const int v_width = (b(10) & 0x0F) + 16 * (b(11) & 3);
    const int h_size = b(12) + 256 * (b(14) >> 4);
    const int v_size = b(13) + 256 * (b(14) & 0x0F);
    const int flags = b(17);
    // Bytes 15 and 16 (borders) are not shown.

    out += "Pixel Clock(MHz) = " + pixel_clock_text(clock, dec_sep) + "\r\n";
    out += pair_line("H/V Active =", h_active, v_active);
    out += pair_line("H/V Blanking =", h_blank, v_blank);
    out += pair_line("H/V Sync Offset =", h_offset, v_offset);
    out += pair_line("H/V Sync Width =", h_width, v_width);
    out += pair_line("H/V Image Size(mm) =", h_size, v_size);
    out += (flags & 0x80) ? "Scanning Mode = Interlace\r\n" : "Scanning Mode = Non interlace\r\n";
    out += "Stereo = ";
    out += kStereoTexts[2 * ((flags >> 5) & 3) + (flags & 1)];
    out += "\r\n";
    append_sync(flags, out);
}

}  // namespace velmar::decoder
