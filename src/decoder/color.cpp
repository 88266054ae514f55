#include <array>

#include "decoder/base_block.h"
#include "decoder/text_helpers.h"

namespace velmar::decoder {

namespace {

struct ChromaRow {
    const char* label;
    int high_byte;
    int low_byte;
    int low_shift;
};

constexpr std::array<ChromaRow, 8> kChroma = {{
    {"Red x = 0", 27, 25, 6},
    {"Red y = 0", 28, 25, 4},
    {"Green x = 0", 29, 25, 2},
    {"Green y = 0", 30, 25, 0},
    {"Blue x = 0", 31, 26, 6},
    {"Blue y = 0", 32, 26, 4},
    {"White x = 0", 33, 26, 2},
    {"White y = 0", 34, 26, 0},
}};

common::Text crlf_times(int n) {
    common::Text s;
    for (int k = 0; k < n; ++k) s += "\r\n";
    return s;
}

}  // namespace

common::Text cal_chroma(int raw) {
    // raw / 1024 rounded to thousandths, halfway up, in integers: a float
    // "%.3f" would round 0.0625 down to 0.062.
    const int m = ((raw & 0x3FF) * 1000 + 512) / 1024;
    if (m == 0) return "0";
    char buf[8];
    std::snprintf(buf, sizeof buf, ".%03d", m);
    common::Text s = buf;
    while (s.back() == '0') s.pop_back();
    return s;
}

void show_color_info(const common::EdidImage& img, common::Text& out) {
    for (const ChromaRow& row : kChroma) {
        const int raw = 4 * img[row.high_byte] + ((img[row.low_byte] >> row.low_shift) & 3);
        out += row.label + cal_chroma(raw) + "\r\n";
    }
}

std::array<bool, 17> show_established(const common::EdidImage& img, common::Text& out) {
    // The empty lines keep room for the check boxes laid over the text.
    out += kEstablishedGroups[0].heading + crlf_times(11);
    out += kEstablishedGroups[1].heading + crlf_times(10);
    out += "\r\n";
    out += kEstablishedGroups[2].heading;
    out += "\r\n";
    return established_ticks(img);
}

void show_std_timing(const common::EdidImage& img, int index, common::Text& out) {
    if (!fits(index, 2)) return;
    const int b1 = img[index];
    const int b2 = img[index + 1];
    const int h = (b1 + 31) * 8;

    struct Aspect {
        int num, den;
        const char* text;
    };
    static constexpr Aspect kAspects[4] = {
        {10, 16, "Image Aspect Ratio = 16:10"},
        {3, 4, "Image Aspect Ratio = 4:3"},
        {4, 5, "Image Aspect Ratio = 5:4"},
        {9, 16, "Image Aspect Ratio = 16:9"},
    };
    const Aspect& a = kAspects[b2 >> 6];
    // h is a multiple of 8, so ten times v is always whole: v has at most one
    // decimal (859.5, 1017.6), written with a period.
    const int v10 = h * a.num * 10 / a.den;
    common::Text v = num(v10 / 10);
    if (v10 % 10 != 0) {
        v += '.';
        v += std::to_string(v10 % 10);
    }

    out += "Horizontal Active Pixel =" + num(h) + "\r\n";
    out += "Vertical Active Pixel =" + v + "\r\n";
    out += a.text;
    out += "\r\n";
    out += "Refresh Rate =" + num((b2 & 0x3F) + 60);
}

void show_std_timing_run(const common::EdidImage& img, int first_number, int first_index, int count,
                         common::Text& out) {
    for (int k = 0; k < count; ++k) {
        // Two line ends: the previous timing's last line ends and one empty line follows.
        if (k > 0) out += "\r\n\r\n";
        out += std_timing_heading(first_number + k) + "\r\n";
        show_std_timing(img, first_index + 2 * k, out);
    }
}

}  // namespace velmar::decoder
