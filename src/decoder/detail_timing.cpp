/*
 * Reads an 18-byte detailed timing descriptor from one slot of a descriptor table into a
 * DetailTiming. The result is then either written as node text or turned into a generator
 * TimingRecord. Only read_detail_timing touches image bytes, and the other functions work from the
 * struct alone. The second show_detail_timing chains the read and the text, writing nothing when
 * the read fails.
 */
#include "decoder/detail_timing.h"

#include <array>
#include <cstdio>

#include "common/timing_table.h"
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
    // The clock counts units of 10 kHz: 14850 prints 148, the separator, then 500, that is 148.500
    // MHz.
    std::snprintf(buf, sizeof buf, "%d%c%03d", clock / 100, dec_sep, (clock % 100) * 10);
    return buf;
}

common::Text pair_line(const char* label, int a, int b) {
    return label + num(a) + " /" + num(b) + "\r\n";
}

// Bits 4-3 of the flags choose the sync type, and the meaning of bits 2 and 1 depends on that
// type. The last line written in each case has no line end.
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

std::optional<DetailTiming> read_detail_timing(const common::EdidImage& img, const DescTable& table,
                                               int position) {
    if (position < 1 || position > 7) return std::nullopt;  // not a slot of the table
    // Slots lie 18 bytes apart from the table's base: with base 54, position 2 starts at 72.
    const int s = table.desc_base + 18 * (position - 1);
    // Once all 18 bytes are known to exist, every b(k) call below stays inside the image.
    if (!fits(s, 18)) return std::nullopt;
    auto b = [&](int k) -> int { return img[s + k]; };
    DetailTiming t;
    t.clock = b(0) + 256 * b(1);
    // Twelve-bit values are a low byte plus a high nibble of a shared byte: b(2) = 0x80 and b(4) =
    // 0x70 give 128 + 7 × 256 = 1920.
    t.h_active = b(2) + 256 * (b(4) >> 4);
    t.h_blank = b(3) + 256 * (b(4) & 0x0F);
    t.v_active = b(5) + 256 * (b(7) >> 4);
    t.v_blank = b(6) + 256 * (b(7) & 0x0F);
    t.h_offset = b(8) + 256 * (b(11) >> 6);
    t.h_width = b(9) + 256 * ((b(11) >> 4) & 3);
    // The vertical offset and width have six bits: a nibble of byte 10 plus two bits of byte 11.
    t.v_offset = (b(10) >> 4) + 16 * ((b(11) >> 2) & 3);
    t.v_width = (b(10) & 0x0F) + 16 * (b(11) & 3);
    t.h_size = b(12) + 256 * (b(14) >> 4);
    t.v_size = b(13) + 256 * (b(14) & 0x0F);
    t.flags = b(17);
    return t;
}

common::TimingRecord timing_record(const DetailTiming& t) {
    common::TimingRecord r;
    r.htotal = t.h_active + t.h_blank;
    r.hactive = t.h_active;
    r.hdelay = t.h_offset;
    r.hsw = t.h_width;
    r.vtotal = t.v_active + t.v_blank;
    r.vactive = t.v_active;
    r.vdelay = t.v_offset;
    r.vsw = t.v_width;
    // Converts to MHz: 14850 gives 148.5.
    r.pix_f = static_cast<float>(t.clock) / 100.0f;
    const auto pol = [](bool positive) {
        return positive ? QStringLiteral("POS") : QStringLiteral("NEG");
    };
    // For analog sync, hpol and vpol keep whatever values the record was constructed with.
    switch ((t.flags >> 3) & 3) {
        case 2:  // digital composite: one signal, bit 1 its polarity
            r.hpol = r.vpol = pol(t.flags & 0x02);
            break;
        case 3:  // digital separate: bit 1 the horizontal, bit 2 the vertical polarity
            r.hpol = pol(t.flags & 0x02);
            r.vpol = pol(t.flags & 0x04);
            break;
        default:  // analog: bits 2 and 1 are serration and sync placement
            break;
    }
    return r;
}

void show_detail_timing(const DetailTiming& t, char dec_sep, common::Text& out) {
    // Bytes 15 and 16 (borders) are not shown.
    out += "Pixel Clock(MHz) = " + pixel_clock_text(t.clock, dec_sep) + "\r\n";
    out += pair_line("H/V Active =", t.h_active, t.v_active);
    out += pair_line("H/V Blanking =", t.h_blank, t.v_blank);
    out += pair_line("H/V Sync Offset =", t.h_offset, t.v_offset);
    out += pair_line("H/V Sync Width =", t.h_width, t.v_width);
    out += pair_line("H/V Image Size(mm) =", t.h_size, t.v_size);
    out += (t.flags & 0x80) ? "Scanning Mode = Interlace\r\n" : "Scanning Mode = Non interlace\r\n";
    out += "Stereo = ";
    // The index is 2 × (bits 6-5) + bit 0: flags 0x41 give 5, "2 way int stereo left". When bits
    // 6-5 are zero, bit 0 makes no difference.
    out += kStereoTexts[2 * ((t.flags >> 5) & 3) + (t.flags & 1)];
    out += "\r\n";
    append_sync(t.flags, out);
}

void show_detail_timing(const common::EdidImage& img, const DescTable& table, int position,
                        char dec_sep, common::Text& out) {
    if (const std::optional<DetailTiming> t = read_detail_timing(img, table, position))
        show_detail_timing(*t, dec_sep, out);
}

}  // namespace velmar::decoder
