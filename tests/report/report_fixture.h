#pragma once

#include <cstdint>
#include <sstream>
#include <string>

#include "common/edid_image.h"
#include "common/module.h"
#include "common/text.h"
#include "report/build_report.h"

namespace velmar::test {

// Expected texts are written with "\n"; the report's lines end in CR LF.
inline common::Text crlf(const std::string& lf) {
    common::Text out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Fills img from `first` with the hex bytes of lines such as
// "00 FF FF FF FF FF FF 00 //7"; what follows "//" on a line is ignored.
inline void put_hex(common::EdidImage& img, int first, const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int i = first;
    while (std::getline(lines, line)) {
        std::istringstream tokens(line.substr(0, line.find("//")));
        std::string tok;
        while (tokens >> tok) img[i++] = static_cast<uint8_t>(std::stoi(tok, nullptr, 16));
    }
}

inline const report::ReportStamp kStamp{"12:34:56", "2026-12-14", '.'};
inline const char* const kTitle = "EDID Analysis Report \r\n12:34:56 2026-12-14\r\n\r\n";

// The text between the first `from` and the following `to` (to excluded);
// empty when either is missing.
inline common::Text between(const common::Text& s, const common::Text& from,
                            const common::Text& to) {
    const auto a = s.find(from);
    if (a == common::Text::npos) return {};
    const auto b = s.find(to, a + from.size());
    if (b == common::Text::npos) return {};
    return s.substr(a, b - a);
}

// The report's text from the first `from` to its end.
inline common::Text tail(const common::Text& s, const common::Text& from) {
    const auto a = s.find(from);
    return a == common::Text::npos ? common::Text{} : s.substr(a);
}

// A plain base block: vendor AAA, product 4660, serial 305419896, a 1080p
// detailed timing, range limits, a name "TEST" and a serial string "ABC123";
// byte 128 = 0 (no extension).
inline const char* const kPlainBlock0 =
    "00 FF FF FF FF FF FF 00 //7\n"
    "04 21 34 12 78 56 34 12 //F\n"
    "0A 14 01 03 81 34 20 78 //17\n"
    "EA EE 91 A3 54 4C 99 26 //1F\n"
    "0F 50 54 21 08 80 D1 C0 //27\n"
    "81 80 01 01 01 01 01 01 //2F\n"
    "01 01 01 01 01 01 02 3A //37\n"
    "80 18 71 38 2D 40 58 2C //3F\n"
    "45 00 FD 1E 11 00 00 1E //47\n"
    "00 00 00 FD 00 38 4C 1E //4F\n"
    "53 11 00 0A 20 20 20 20 //57\n"
    "20 20 00 00 00 FC 00 54 //5F\n"
    "45 53 54 0A 20 20 20 20 //67\n"
    "20 20 20 20 00 00 00 FF //6F\n"
    "00 41 42 43 31 32 33 0A //77\n"
    "20 20 20 20 20 20 00 00 //7F\n";

inline common::Module plain_module() {
    common::Module m;
    put_hex(m.decode_buf, 0, kPlainBlock0);
    return m;
}

// The detailed timing of kPlainBlock0 as the report writes it (no line end after the last line).
inline const char* const kDtd1080 = "02 3A 80 18 71 38 2D 40 58 2C 45 00 FD 1E 11 00 00 1E";
inline const char* const kDtd1080Text =
    "Pixel Clock(MHz) = 148.500\n"
    "H/V Active = 1920 / 1080\n"
    "H/V Blanking = 280 / 45\n"
    "H/V Sync Offset = 88 / 4\n"
    "H/V Sync Width = 44 / 5\n"
    "H/V Image Size(mm) = 509 / 286\n"
    "Scanning Mode = Non interlace\n"
    "Stereo = Normal display no stereo\n"
    "Sync Type = Digital Seperate\n"
    "H/V Sync Polarity = Positve/Positive";

}  // namespace velmar::test
