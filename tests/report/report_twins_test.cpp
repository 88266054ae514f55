#include <gtest/gtest.h>

#include <random>
#include <string>

#include "report/build_report.h"
#include "report_fixture.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::Text;

// The CEA-861 sections of the report, each for a small hand-made extension:
// the heading on a line of its own, the translate view's lines of the block,
// and the report's own line ends (the header's last line ends, the speaker
// block has no diagram, capability and colorimetry leave their line open).
// `want` is the report from the collections line to its end.
TEST(ReportSections, DataBlockSectionsWithTheirHeadings) {
    struct Case {
        const char* name;
        const char* from132;  // the data block collection; byte 130 ends it right behind
        const char* want;
    } cases[] = {
        {"audio: two descriptors, an empty line after each", "26 09 07 07 15 07 50",
         "--- Audio Data Block ---\n"
         "Audio Format = Linear PCM\n"
         "Sampling Rate(KHz) = 32/44.1/48\n"
         "Max number of channels = 2\n"
         "Bit per Sample(bit) = 16/20/24\n"
         "\n"
         "Audio Format = AC-3\n"
         "Sampling Rate(KHz) = 32/44.1/48\n"
         "Max number of channels = 6\n"
         "Max bit rate = 640 KHz\n"
         "\n"},
        {"audio: format 0 ends with its channel line", "23 01 7F 00",
         "--- Audio Data Block ---\n"
         "Audio Format = Reserved\n"
         "Sampling Rate(KHz) = 32/44.1/48/88.2/96/176.4/192\n"
         "Max number of channels = 2\n"
         "\n"},
        {"video: number column, native mark, reserved codes", "47 90 04 00 3C E4 0C 0D",
         "--- Video Data Block ---\n"
         "16 1920x1080p 59/60 16:9 is Native\n"
         " 4 1280x720p  59/60 16:9\n"
         " 0 No VIC Available\n"
         "60 Reserved\n"
         "100 Reserved is Native\n"
         "12 2880x240p  59/60  4:3\n"
         "13 2880x240p  59/60 16:9\n"},
        {"vendor-specific: HDMI with latency flags", "68 03 0C 00 10 00 60 FF C0",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 8\n"
         "IEEE Registration Id = 0x000C03\n"
         "CEC Physical Address A.B.C.D =\n"
         "    1 . 0 . 0 . 0\n"
         "Supports_AI = Not Supported\n"
         "Deep Color(bit) = 48/36/\n"
         "YCbCr444 Deep Color = Not Supported\n"
         "DVI Dual Link = Not Supported\n"
         "Max TMDS Clock = 1275 MHz\n"
         "Latency Fields = Present\n"
         "Interlaced Latency Fields = Present\n"},
        {"vendor-specific: another id, payload rows of five", "6A D8 5D C4 01 78 80 07 0A BC FF",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 10\n"
         "IEEE Registration Id = 0xC45DD8\n"
         "Payload =\n"
         "01 78 80 07 0A \n"
         "BC FF \n"},
        {"vendor-specific: another id without payload", "63 1A 00 00",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 3\n"
         "IEEE Registration Id = 0x00001A\n"
         "Payload =\n"},
        {"speaker: the allocation lines only, the pair line ended", "83 4F 00 00",
         "--- Speaker Allocation Data Block ---\n"
         "Speaker Allocation =\n"
         " FL/FR  LFE  FC  RL/RR  RLC/RRC  \n"},
        {"speaker: no pair allocated", "81 80",
         "--- Speaker Allocation Data Block ---\n"
         "Speaker Allocation =\n"
         " \n"},
        {"video capability: last line open", "E2 00 9B",
         "--- Video Capability Data Block ---\n"
         "CE Scan Behavior=Both Over/Underscan\n"
         "IT Scan Behavior=Always Underscan\n"
         "PT Scan Behavior=Always Overscan\n"
         "\n"
         "Quantization Range = No Data"},
        {"colorimetry: line open", "E3 05 02 00",
         "--- Colorimetry Data Block ---\n"
         "Colorimetry Support=/xvYCC709"},
        {"a block of another kind: where it stands and its header byte", "E2 06 00",
         "--- Unknwon Data Block ---\n"
         "Tag address = 0x84\n"
         "Tag data = 0xE2"},
        {"tag codes 5 and 6: the last of them", "A1 00 C0",
         "--- Unknwon Data Block ---\n"
         "Tag address = 0x86\n"
         "Tag data = 0xC0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int length = 0;
        for (const char* p = c.from132; *p; ++p) length += *p == ' ';
        common::Module m = cea_module(static_cast<uint8_t>(4 + length + 1), c.from132);
        const Text r = report::build_report(m, kStamp);
        EXPECT_EQ(tail(r, "*** Data Block Collections ***"),
                  crlf(std::string("*** Data Block Collections ***\n\n") + c.want + "\n\nEND."));
    }
}

// A vendor block's id is read whatever its length, and the HDMI address label
// stands even where the image ends before the address. `want` is the report
// from the collections line to its end.
TEST(ReportSections, ShortAndCutVendorBlocks) {
    struct Case {
        const char* name;
        uint8_t d;
        int at;
        const char* bytes;
        const char* want;
    } cases[] = {
        {"length 0: the id and the payload label from the bytes after it", 0x0A, 132, "60 41 01 00",
         "--- Video Data Block ---\n"
         " 1  640x480p  59/60  4:3\n"
         "\n--- Vendor Specific Data Block ---\n"
         "VSDB block size = 0\n"
         "IEEE Registration Id = 0x000141\n"
         "Payload =\n"
         "\n--- Unknwon Data Block ---\n"
         "Tag address = 0x89\n"
         "Tag data = 0x00"},
        {"the HDMI id with length 2: size and id lines only", 8, 132, "62 03 0C 00",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 2\n"
         "IEEE Registration Id = 0x000C03\n"
         "\n--- Unknwon Data Block ---\n"
         "Tag address = 0x87\n"
         "Tag data = 0x00"},
        // Zero bytes from 132 on are blocks of length 0 that lead the walk to `at`.
        {"HDMI block cut after byte h + 4: the address label alone", 255, 251, "65 03 0C 00 10",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 5\n"
         "IEEE Registration Id = 0x000C03\n"
         "CEC Physical Address A.B.C.D =\n"
         "\n--- Unknwon Data Block ---\n"
         "Tag address = 0xFA\n"
         "Tag data = 0x00"},
        {"id past the image end: the size line alone", 255, 254, "68 03",
         "--- Vendor Specific Data Block ---\n"
         "VSDB block size = 8\n"
         "\n--- Unknwon Data Block ---\n"
         "Tag address = 0xFD\n"
         "Tag data = 0x00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Module m = cea_module(c.d, "");
        put_hex(m.decode_buf, c.at, c.bytes);
        const Text r = report::build_report(m, kStamp);
        EXPECT_EQ(tail(r, "*** Data Block Collections ***"),
                  crlf(std::string("*** Data Block Collections ***\n\n") + c.want + "\n\nEND."));
    }
}

TEST(ReportSections, HeaderSectionEndsItsLastLine) {
    struct Case {
        const char* name;
        const char* bytes128;
        const char* want;
    } cases[] = {
        {"all flags, two native formats", "02 03 00 F2",
         "--- DTV Monitor Support ---\n"
         "Block Tag = 2, CEA 861 Extension\n"
         "Revision = 3\n"
         "Underscan = Supported\n"
         "Basic Audio = Supported\n"
         "RGB/YCbCr444 = Supported\n"
         "RGB/YCbCr422 = Supported\n"
         "Native Format Number = 2\n"},
        {"no flags, revision 1, fifteen native formats", "02 01 00 0F",
         "--- DTV Monitor Support ---\n"
         "Block Tag = 2, CEA 861 Extension\n"
         "Revision = 1\n"
         "Underscan = Not Supported\n"
         "Basic Audio = Not Supported\n"
         "RGB/YCbCr444 = Not Supported\n"
         "RGB/YCbCr422 = Not Supported\n"
         "Native Format Number = 15\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Module m = plain_module();
        put_hex(m.decode_buf, 128, c.bytes128);
        const Text r = report::build_report(m, kStamp);
        EXPECT_EQ(between(r, "--- DTV Monitor Support ---", "\r\nThere are no data blocks."),
                  crlf(c.want));
    }
}

// Images with a valid header and random content shaped like real EDIDs:
// descriptors of every kind in block 0, and mostly a CEA-861 extension whose
// data blocks are a random chain of the known kinds.
class ImageGen {
  public:
    explicit ImageGen(unsigned seed) : rng_(seed) {}

    EdidImage next() {
        EdidImage img;
        for (int i = 0; i < EdidImage::kSize; ++i) img[i] = byte();
        put_hex(img, 0, "00 FF FF FF FF FF FF 00");
        for (int s = 0; s < 4; ++s) descriptor(img, 54 + 18 * s);
        if (pick(4) != 0) cea(img);
        return img;
    }

  private:
    uint8_t byte() { return static_cast<uint8_t>(rng_() & 0xFF); }
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void descriptor(EdidImage& img, int at) {
        static constexpr uint8_t kTags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFA, 0x10, 0xFB};
        if (pick(3) == 0) return;  // random bytes: mostly a detailed timing
        img[at] = 0;
        img[at + 1] = 0;
        img[at + 3] = kTags[pick(std::size(kTags))];
    }

    void cea(EdidImage& img) {
        img[128] = 2;
        // Mostly a sane offset; sometimes 0, 4, below 4 or past the block.
        static constexpr int kOdd[] = {0, 1, 2, 3, 4, 109, 127, 128, 200, 255};
        const int d = pick(5) == 0 ? kOdd[pick(std::size(kOdd))] : 4 + pick(100);
        img[130] = static_cast<uint8_t>(d);
        int h = 132;
        while (h < 128 + d && h < 250) {
            const int len = pick(12);
            static constexpr uint8_t kHeads[] = {0x20, 0x40, 0x60, 0x80, 0xE0, 0xE0, 0xE0, 0x00};
            const uint8_t head = kHeads[pick(std::size(kHeads))];
            img[h] = static_cast<uint8_t>(head | len);
            if (head == 0x60 && pick(2) == 0 && h + 3 < 256) put_hex(img, h + 1, "03 0C 00");
            if (head == 0xE0 && h + 1 < 256) img[h + 1] = static_cast<uint8_t>(pick(3) * 5 % 7);
            h += len + 1;
        }
    }

    std::mt19937 rng_;
};

// Whatever the bytes, the builder stays inside the image (EdidImage throws on
// any index past 255) and writes the report to its end.
TEST(ReportSections, RandomImagesGiveWholeReports) {
    ImageGen gen(20261214);
    for (int n = 0; n < 400; ++n) {
        common::Module m;
        m.decode_buf = gen.next();
        Text r;
        ASSERT_NO_THROW(r = report::build_report(m, kStamp)) << "image " << n;
        EXPECT_EQ(r.rfind(kTitle, 0), 0u) << "image " << n;
        EXPECT_TRUE(r.ends_with("\r\n\r\nEND.")) << "image " << n;
    }
}

}  // namespace
}  // namespace velmar::test
