#include "report/sections_cea.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>

#include "decoder/cea_fixture.h"

namespace velmar::report {
namespace {

using common::Text;
using decoder::DbAddr;
using test::cea_image;

using Writer = std::function<void(const common::EdidImage&, const DbAddr&, Text&)>;

struct Section {
    const char* heading;
    Writer report;
    // The twin's text as the report holds it after the heading.
    std::function<Text(const common::EdidImage&, const DbAddr&)> body;
};

// The report's own differences from the translate view: the header's last
// line ends, and the speaker block drops its diagram and ends its pair line.
const std::vector<Section>& sections() {
    static const std::vector<Section> all = {
        {"--- DTV Monitor Support ---",
         [](const common::EdidImage& img, const DbAddr&, Text& t) { report_cea_header(img, t); },
         [](const common::EdidImage& img, const DbAddr&) {
             Text t;
             decoder::show_cea_header(img, t);
             return t + "\r\n";
         }},
        {"--- Audio Data Block ---", report_audio_block,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_audio_block(img, db, t);
             return t;
         }},
        {"--- Video Data Block ---", report_video_block,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_video_block(img, db, t);
             return t;
         }},
        {"--- Vendor Specific Data Block ---", report_vsdb,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_vsdb(img, db, t);
             return t;
         }},
        {"--- Speaker Allocation Data Block ---", report_speaker_block,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_speaker_block(img, db, t);
             const auto at = t.find("Speaker Allocation =");
             if (at == Text::npos) return Text();
             return t.substr(at) + (t.ends_with("\r\n") ? "" : "\r\n");
         }},
        {"--- Video Capability Data Block ---", report_vcap_block,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_vcap_block(img, db, t);
             return t;
         }},
        {"--- Colorimetry Data Block ---", report_colorimetry_block,
         [](const common::EdidImage& img, const DbAddr& db) {
             Text t;
             decoder::show_colorimetry_block(img, db, t);
             return t;
         }},
    };
    return all;
}

TEST(SectionsCea, ExamplesWithTheirHeadings) {
    struct Case {
        const char* name;
        int section;
        std::vector<uint8_t> blocks;
        const char* want;
    } cases[] = {
        {"header, last line ends",
         0,
         {},
         "\r\n--- DTV Monitor Support ---\r\nBlock Tag = 2, CEA 861 Extension\r\n"
         "Revision = 3\r\nUnderscan = Supported\r\nBasic Audio = Supported\r\n"
         "RGB/YCbCr444 = Supported\r\nRGB/YCbCr422 = Supported\r\nNative Format Number = 2\r\n"},
        {"audio",
         1,
         {0x23, 0x09, 0x07, 0x07},
         "\r\n--- Audio Data Block ---\r\nAudio Format = Linear PCM\r\n"
         "Sampling Rate(KHz) = 32/44.1/48\r\nMax number of channels = 2\r\n"
         "Bit per Sample(bit) = 16/20/24\r\n\r\n"},
        {"video",
         2,
         {0x42, 0x90, 0x0C},
         "\r\n--- Video Data Block ---\r\n16 1920x1080p 59/60 16:9 is Native\r\n"
         "12 2880x240p  59/60  4:3\r\n"},
        {"vendor-specific, no payload",
         3,
         {0x63, 0x1A, 0x00, 0x00},
         "\r\n--- Vendor Specific Data Block ---\r\nVSDB block size = 3\r\n"
         "IEEE Registration Id = 0x00001A\r\nPayload =\r\n"},
        {"speaker 05, no diagram",
         4,
         {0x83, 0x05, 0x00, 0x00},
         "\r\n--- Speaker Allocation Data Block ---\r\nSpeaker Allocation =\r\n FL/FR  FC  \r\n"},
        {"capability, last line open",
         5,
         {0xE2, 0x00, 0x4A},
         "\r\n--- Video Capability Data Block ---\r\nCE Scan Behavior=Always Underscan\r\n"
         "IT Scan Behavior=Always Underscan\r\nPT Scan Behavior=Not Supported\r\n\r\n"
         "Quantization Range = Selectable"},
        {"colorimetry, line open",
         6,
         {0xE3, 0x05, 0x03, 0x00},
         "\r\n--- Colorimetry Data Block ---\r\nColorimetry Support=xvYCC601/xvYCC709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = cea_image(c.blocks);
        img[131] = 0xF2;
        Text report = "before";
        sections()[c.section].report(img, test::walk(img), report);
        EXPECT_EQ(report, std::string("before") + c.want);
    }
}

// The twin rule over many images: each section is CR LF, its heading, CR LF
// and its decoder's own text with only the report's differences, appended to
// whatever the report held. Random images reach every bit rule, length and
// truncation at the image end, so any copy that drifts from its decoder shows.
TEST(SectionsCea, EachSectionIsItsDecodersText) {
    std::mt19937 rng(5103);
    std::uniform_int_distribution<int> byte(0, 255);
    std::array<int, 7> seen{};
    for (int n = 0; n < 4000; ++n) {
        auto img = test::random_cea_image(rng);
        if (n % 2) {
            // A collection of every kind once from byte 132, with random
            // lengths, so the walk meets each kind and the last ones often run
            // into the image end.
            const uint8_t kinds[] = {0x20, 0x40, 0x60, 0x80, 0xE0, 0xE0};
            int at = 132;
            for (int k = 0; k < 6 && at < 255; ++k) {
                const int len = byte(rng) % 32;
                img[at] = static_cast<uint8_t>(kinds[k] | len);
                if (k == 2 && n % 4 == 1) test::put(img, at + 1, {0x03, 0x0C, 0x00});
                if (k >= 4) test::put(img, at + 1, {static_cast<uint8_t>(k == 4 ? 0x00 : 0x05)});
                at += len + 1;
            }
            img[130] = 255;
        }
        const DbAddr db = test::walk(img);
        for (int k = 0; k < 7; ++k) seen[k] += db.addr[k] != 0;
        for (const Section& s : sections()) {
            SCOPED_TRACE(s.heading);
            Text report = "EDID Analysis Report \r\n";
            const Text before = report;
            s.report(img, db, report);
            ASSERT_EQ(report, before + "\r\n" + s.heading + "\r\n" + s.body(img, db));
        }
    }
    for (int k = 0; k < 6; ++k) EXPECT_GT(seen[k], 1000) << "kind " << k;
}

}  // namespace
}  // namespace velmar::report
