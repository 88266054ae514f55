/*
 * Checks the CEA extension decoders over images from cea_image, whose data blocks walk locates and
 * records in a DbAddr by kind. Each decoder renders one kind of block into a Text, finding its
 * block through those addresses. Case tables fix exact texts and the edges of each format: short
 * lengths, leading slashes, reserved codes and unread bits. The last three tests place blocks near
 * the image end. Fixed cases set what remains of a cut block, a random property requires it to
 * show whole leading lines of the uncut text, and a sweep over byte 130 checks that nothing
 * throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "decoder/cea_fixture.h"

namespace velmar::decoder {
namespace {

using common::Text;
using test::cea_image;
using test::walk;

// The text of one decoder over an image whose collection holds `blocks`.
template <typename F>
Text decode(F f, const std::vector<uint8_t>& blocks) {
    // Builds the image, walks its data blocks once and passes the addresses to the decoder.
    const auto img = cea_image(blocks);
    Text out;
    f(img, walk(img), out);
    return out;
}

// Byte 129 is the revision and byte 131 the flags. Bits 7 to 4 are underscan, basic audio,
// YCbCr444 and YCbCr422, and the low nibble is the native format count. 0x50 sets only bits 6 and
// 4, so only basic audio and 422 show as supported.
TEST(CeaHeader, SevenLines) {
    struct Case {
        const char* name;
        int revision;
        int flags;
        const char* want;
    } cases[] = {
        {"all flags, two native formats", 3, 0xF2,
         "Block Tag = 2, CEA 861 Extension\r\nRevision = 3\r\nUnderscan = Supported\r\n"
         "Basic Audio = Supported\r\nRGB/YCbCr444 = Supported\r\nRGB/YCbCr422 = Supported\r\n"
         "Native Format Number = 2"},
        {"no flags, fifteen native formats", 1, 0x0F,
         "Block Tag = 2, CEA 861 Extension\r\nRevision = 1\r\nUnderscan = Not Supported\r\n"
         "Basic Audio = Not Supported\r\nRGB/YCbCr444 = Not Supported\r\n"
         "RGB/YCbCr422 = Not Supported\r\nNative Format Number = 15"},
        {"each flag on its own line", 0, 0x50,
         "Block Tag = 2, CEA 861 Extension\r\nRevision = 0\r\nUnderscan = Not Supported\r\n"
         "Basic Audio = Supported\r\nRGB/YCbCr444 = Not Supported\r\n"
         "RGB/YCbCr422 = Supported\r\nNative Format Number = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = cea_image({});
        img[129] = static_cast<uint8_t>(c.revision);
        img[131] = static_cast<uint8_t>(c.flags);
        Text out;
        show_cea_header(img, out);
        EXPECT_EQ(out, c.want);
    }
}

// The revision is the character 48 + byte; bytes from 208 have none.
TEST(CeaHeader, RevisionCharacter) {
    struct Case {
        int revision;
        Text want;
    } cases[] = {{9, "9"}, {10, ":"}, {17, "A"}, {207, "\xFF"}, {208, "?"}, {255, "?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        auto img = cea_image({});
        img[129] = static_cast<uint8_t>(c.revision);
        Text out;
        show_cea_header(img, out);
        const auto at = out.find("Revision = ");
        ASSERT_NE(at, Text::npos);
        // 11 is the length of "Revision = "; the substring runs from there to the line end.
        EXPECT_EQ(out.substr(at + 11, out.find("\r\n", at) - at - 11), c.want);
    }
}

// A header byte holds the tag in bits 7-5 and the length in bits 4-0, so 0x23 is a 3-byte audio
// block. Each 3-byte descriptor's first byte gives the format in bits 6-3 and channels minus one
// in bits 2-0 (0x15: AC-3, 5 + 1 = 6). The second byte gives rate bits. The third gives LPCM
// sample sizes or, for other formats, the bit rate over 8 (0x50 = 80, shown as 640). Length 2
// still yields one descriptor, whose third byte is the next header 0x41, meaning 16-bit only.
TEST(CeaAudio, Descriptors) {
    const char* lpcm =
        "Audio Format = Linear PCM\r\nSampling Rate(KHz) = 32/44.1/48\r\n"
        "Max number of channels = 2\r\nBit per Sample(bit) = 16/20/24\r\n\r\n";
    const char* ac3 =
        "Audio Format = AC-3\r\nSampling Rate(KHz) = 32/44.1/48\r\n"
        "Max number of channels = 6\r\nMax bit rate = 640 KHz\r\n\r\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> blocks;
        std::string want;
    } cases[] = {
        {"LPCM", {0x23, 0x09, 0x07, 0x07}, lpcm},
        {"AC-3", {0x23, 0x15, 0x07, 0x50}, ac3},
        {"length 6 gives two", {0x26, 0x09, 0x07, 0x07, 0x15, 0x07, 0x50}, std::string(lpcm) + ac3},
        {"length 7 still two",
         {0x27, 0x09, 0x07, 0x07, 0x15, 0x07, 0x50, 0x0F},
         std::string(lpcm) + ac3},
        {"length 0 is empty", {0x20, 0x41, 0x01}, ""},
        {"length 1 is empty", {0x21, 0x09}, ""},
        {"length 2 reads the next block's header as byte 3",
         {0x22, 0x09, 0x7F, 0x41, 0x01},
         "Audio Format = Linear PCM\r\nSampling Rate(KHz) = 32/44.1/48/88.2/96/176.4/192\r\n"
         "Max number of channels = 2\r\nBit per Sample(bit) = 16\r\n\r\n"},
        {"rates without 32 start with a slash, bit 7 unread, no sizes",
         {0x23, 0x0F, 0x86, 0xF8},
         "Audio Format = Linear PCM\r\nSampling Rate(KHz) = /44.1/48\r\n"
         "Max number of channels = 8\r\nBit per Sample(bit) = \r\n\r\n"},
        {"no rate leaves the label alone, bit rate up to 2040",
         {0x23, 0x40, 0x00, 0xFF},
         "Audio Format = ATRAC\r\nSampling Rate(KHz) = \r\nMax number of channels = 1\r\n"
         "Max bit rate = 2040 KHz\r\n\r\n"},
        {"format 0 ends with the channel line",
         {0x23, 0x01, 0x40, 0xFF},
         "Audio Format = Reserved\r\nSampling Rate(KHz) = /192\r\nMax number of channels = "
         "2\r\n\r\n"},
        {"format 9 ends with the channel line",
         {0x23, 0x4F, 0x10, 0xFF},
         "Audio Format = One Bit Audio\r\nSampling Rate(KHz) = /96\r\n"
         "Max number of channels = 8\r\n\r\n"},
        {"format 15",
         {0x23, 0x78, 0x01, 0x00},
         "Audio Format = Reserved\r\nSampling Rate(KHz) = 32\r\nMax number of channels = "
         "1\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(show_audio_block, c.blocks), c.want);
    }
}

// Each code byte is a VIC in bits 6-0 with the native flag in bit 7: 0x90 is VIC 16 native and
// 0xE4 is VIC 100 native. VIC 0 and VICs from 60 have texts of their own. Numbers pad to two
// columns, and header 0x40 has length 0, so it writes nothing.
TEST(CeaVideo, CodesWithNativeFlags) {
    EXPECT_EQ(decode(show_video_block, {0x45, 0x90, 0x04, 0x00, 0x3C, 0xE4}),
              "16 1920x1080p 59/60 16:9 is Native\r\n"
              " 4 1280x720p  59/60 16:9\r\n"
              " 0 No VIC Available\r\n"
              "60 Reserved\r\n"
              "100 Reserved is Native\r\n");
    EXPECT_EQ(decode(show_video_block, {0x43, 0x8C, 0x0D, 0x3B}),
              "12 2880x240p  59/60  4:3 is Native\r\n"
              "13 2880x240p  59/60 16:9\r\n"
              "59 1440x480i  239/240 16:9\r\n");
    EXPECT_EQ(decode(show_video_block, {0x40}), "");
}

// The VIC texts line up in a fixed-pitch box: the frame rate column starts at
// the same place and the aspect ratio ends each text.
TEST(CeaVideo, VicTextsLineUp) {
    // Only VICs 1 to 59 are held to the layout: column 10 is the blank before the rate text, and
    // each text ends in a four-character aspect ratio.
    for (int v = 1; v < 60; ++v) {
        SCOPED_TRACE(v);
        const Text t = vic_names[v];
        EXPECT_TRUE(t.size() >= 21 && t.size() <= 23);
        EXPECT_EQ(t[10], ' ');
        EXPECT_NE(t[11], ' ');
        EXPECT_EQ(t.substr(t.size() - 4), t.back() == '3' ? " 4:3" : "16:9");
    }
    EXPECT_STREQ(vic_names[39], vic_names[20]);
    EXPECT_STREQ(audio_format_names[0], "Reserved");
    EXPECT_STREQ(audio_format_names[15], "Reserved");
}

constexpr const char* kHdmiHead = "IEEE Registration Id = 0x000C03\r\n";

TEST(CeaVsdb, HdmiFieldsByLength) {
    const std::string head = kHdmiHead;
    const std::string cec = "CEC Physical Address A.B.C.D =\r\n    1 . 0 . 0 . 0\r\n";
    struct Case {
        const char* name;
        std::vector<uint8_t> blocks;
        std::string want;
    } cases[] = {
        {"length 7",
         {0x67, 0x03, 0x0C, 0x00, 0x10, 0x00, 0xB8, 0x2D},
         "VSDB block size = 7\r\n" + head + cec +
             "Supports_AI = Supported\r\nDeep Color(bit) = 36/30\r\n"
             "YCbCr444 Deep Color = Supported\r\nDVI Dual Link = Not Supported\r\n"
             "Max TMDS Clock = 225 MHz\r\n"},
        {"length 3", {0x63, 0x03, 0x0C, 0x00, 0x10}, "VSDB block size = 3\r\n" + head},
        {"length 4", {0x64, 0x03, 0x0C, 0x00, 0x10, 0x00}, "VSDB block size = 4\r\n" + head},
        {"length 5: CEC address, nibbles in order",
         {0x65, 0x03, 0x0C, 0x00, 0xF2, 0x3A},
         "VSDB block size = 5\r\n" + head +
             "CEC Physical Address A.B.C.D =\r\n    15 . 2 . 3 . 10\r\n"},
        {"length 6: no deep colour, dual link",
         {0x66, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x07},
         "VSDB block size = 6\r\n" + head + cec +
             "Supports_AI = Not Supported\r\nDeep Color(bit) = Not Supported\r\n"
             "YCbCr444 Deep Color = Not Supported\r\nDVI Dual Link = Supported\r\n"},
        {"48 and 36 keep the trailing slash, latency C0",
         {0x68, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x60, 0xFF, 0xC0},
         "VSDB block size = 8\r\n" + head + cec +
             "Supports_AI = Not Supported\r\nDeep Color(bit) = 48/36/\r\n"
             "YCbCr444 Deep Color = Not Supported\r\nDVI Dual Link = Not Supported\r\n"
             "Max TMDS Clock = 1275 MHz\r\nLatency Fields = Present\r\n"
             "Interlaced Latency Fields = Present\r\n"},
        {"latency 40, bytes after h + 8 unread",
         {0x6B, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x70, 0x00, 0x40, 1, 2, 3},
         "VSDB block size = 11\r\n" + head + cec +
             "Supports_AI = Not Supported\r\nDeep Color(bit) = 48/36/30\r\n"
             "YCbCr444 Deep Color = Not Supported\r\nDVI Dual Link = Not Supported\r\n"
             "Max TMDS Clock = 0 MHz\r\nLatency Fields = Not Present\r\n"
             "Interlaced Latency Fields = Present\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(show_vsdb, c.blocks), c.want);
    }
}

// Any other id is followed by the payload from h + 4, each byte as two upper-case hex digits and a
// space, five per row. Length 10 leaves 10 − 3 = 7 payload bytes, a row of five and a row of two.
// 03 0C 01 differs from the HDMI id only in its last byte, so it is dumped.
TEST(CeaVsdb, OtherIdsDumpThePayload) {
    struct Case {
        const char* name;
        std::vector<uint8_t> blocks;
        const char* want;
    } cases[] = {
        {"length 10: rows of five and two",
         {0x6A, 0xD8, 0x5D, 0xC4, 0x01, 0x78, 0x80, 0x07, 0x0a, 0xBC, 0xFF},
         "VSDB block size = 10\r\nIEEE Registration Id = 0xC45DD8\r\nPayload =\r\n"
         "01 78 80 07 0A \r\nBC FF \r\n"},
        {"length 8: one row",
         {0x68, 0x1A, 0x00, 0x00, 1, 2, 3, 4, 5},
         "VSDB block size = 8\r\nIEEE Registration Id = 0x00001A\r\nPayload =\r\n"
         "01 02 03 04 05 \r\n"},
        {"length 3: no row",
         {0x63, 0x1A, 0x00, 0x00},
         "VSDB block size = 3\r\nIEEE Registration Id = 0x00001A\r\nPayload =\r\n"},
        {"03 0C 01 is not HDMI",
         {0x64, 0x03, 0x0C, 0x01, 0x10},
         "VSDB block size = 4\r\nIEEE Registration Id = 0x010C03\r\nPayload =\r\n10 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(show_vsdb, c.blocks), c.want);
    }
}

// The id is the three bytes after the header whatever the length: a block
// shorter than its id shows the bytes after it as the id, and then, for
// another id, the payload label alone; the HDMI id with a length below 5 has
// no field to show.
TEST(CeaVsdb, BlocksShorterThanTheirId) {
    struct Case {
        const char* name;
        std::vector<uint8_t> blocks;
        std::string want;
    } cases[] = {
        {"length 0, another id",
         {0x60, 0x41, 0x01, 0x00},
         "VSDB block size = 0\r\nIEEE Registration Id = 0x000141\r\nPayload =\r\n"},
        {"length 1, another id",
         {0x61, 0x1A, 0x00, 0x00},
         "VSDB block size = 1\r\nIEEE Registration Id = 0x00001A\r\nPayload =\r\n"},
        {"length 2, another id",
         {0x62, 0xD8, 0x5D, 0xC4, 0x01},
         "VSDB block size = 2\r\nIEEE Registration Id = 0xC45DD8\r\nPayload =\r\n"},
        {"length 2, the HDMI id",
         {0x62, 0x03, 0x0C, 0x00, 0x10},
         "VSDB block size = 2\r\n" + std::string(kHdmiHead)},
        {"length 0, the HDMI id",
         {0x60, 0x03, 0x0C, 0x00},
         "VSDB block size = 0\r\n" + std::string(kHdmiHead)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(show_vsdb, c.blocks), c.want);
    }
}

// The fixed diagram each speaker block writes before its allocation line, and also when the
// allocation byte lies past the image.
constexpr const char* kDiagram =
    "     FL   FLC   FC   FRC   FR\r\n\r\n\r\n\r\n"
    "                                LFE\r\n\r\n\r\n\r\n\r\n"
    "     RL   RLC   RC   RRC   RR\r\n\r\n\r\n"
    "Speaker Allocation =\r\n";

// Allocation bits 0 to 6 are FL/FR, LFE, FC, RL/RR, RC, FLC/FRC and RLC/RRC, written in that
// order; bit 7 is ignored. 0x0B sets bits 0, 1 and 3. The returned flags mark one picture per
// speaker, so a pair marks both sides.
TEST(CeaSpeaker, DiagramPairsAndPictures) {
    struct Case {
        const char* name;
        uint8_t alloc;
        const char* line;
        std::vector<int> pics;
    } cases[] = {
        {"none", 0x00, " ", {}},
        {"bit 7 alone is none", 0x80, " ", {}},
        {"05", 0x05, " FL/FR  FC  ", {kPicFl, kPicFr, kPicFc}},
        {"0B", 0x0B, " FL/FR  LFE  RL/RR  ", {kPicFl, kPicFr, kPicLfe, kPicRl, kPicRr}},
        {"70", 0x70, " RC  FLC/FRC  RLC/RRC  ", {kPicRc, kPicFlc, kPicFrc, kPicRlc, kPicRrc}},
        {"7F",
         0xFF,
         " FL/FR  LFE  FC  RL/RR  RC  FLC/FRC  RLC/RRC  ",
         {kPicFl, kPicFlc, kPicFc, kPicFrc, kPicFr, kPicLfe, kPicRl, kPicRlc, kPicRc, kPicRrc,
          kPicRr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length byte says 0: the allocation byte is read all the same.
        const auto img = cea_image({0x80, c.alloc});
        Text out;
        const SpeakerPics pics = show_speaker_block(img, walk(img), out);
        EXPECT_EQ(out, std::string(kDiagram) + c.line);
        SpeakerPics want{};
        for (int p : c.pics) want[p] = true;
        // The array is compared whole, so any picture set beyond those listed fails the case.
        EXPECT_EQ(pics, want);
    }
}

// Extended blocks have tag 7, with the extended tag in the byte after the header: 0 for video
// capability, 5 for colorimetry. In 0x4A, bits 1-0 and 3-2 both hold 10, always underscan, bits
// 5-4 hold 00, and bit 6 makes the range selectable. 0x9B has bit 6 clear, so No Data. In
// colorimetry, bit 0 is xvYCC601 and bit 1 is xvYCC709, the latter always after a slash.
TEST(CeaVcapColorimetry, Lines) {
    EXPECT_EQ(decode(show_vcap_block, {0xE2, 0x00, 0x4A}),
              "CE Scan Behavior=Always Underscan\r\nIT Scan Behavior=Always Underscan\r\n"
              "PT Scan Behavior=Not Supported\r\n\r\nQuantization Range = Selectable");
    EXPECT_EQ(decode(show_vcap_block, {0xE2, 0x00, 0x9B}),
              "CE Scan Behavior=Both Over/Underscan\r\nIT Scan Behavior=Always Underscan\r\n"
              "PT Scan Behavior=Always Overscan\r\n\r\nQuantization Range = No Data");
    struct Case {
        uint8_t byte;
        const char* want;
    } cases[] = {
        {0x00, "Colorimetry Support="},
        {0x01, "Colorimetry Support=xvYCC601"},
        {0x02, "Colorimetry Support=/xvYCC709"},
        {0xFF, "Colorimetry Support=xvYCC601/xvYCC709"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(decode(show_colorimetry_block, {0xE3, 0x05, c.byte, 0x00}), c.want);
    }
}

// Blocks that start near the end of the image, reached through a long byte 130.
TEST(CeaBlocks, CutAtTheImageEnd) {
    // Each case writes a header at h and only the bytes that fit. Video at 253 has length 5 but
    // codes only at 254 and 255. Audio at 250 has length 9, so its second descriptor starts at 254
    // and its size byte would be 256. A vendor block at 253 has no room for its three id bytes. At
    // 251 the HDMI id fits and h + 4 is 255, but h + 5 is not, so only the address label remains.
    // At 246 the 6 payload bytes give one whole row of five.
    struct Case {
        const char* name;
        int h;
        std::vector<uint8_t> bytes;  // from h on, up to byte 255
        int kind;
        const char* want;
    } cases[] = {
        {"video keeps the codes that exist",
         253,
         {0x45, 0x90, 0x04},
         kDbVideo,
         "16 1920x1080p 59/60 16:9 is Native\r\n 4 1280x720p  59/60 16:9\r\n"},
        {"audio stops before a missing sample size byte",
         250,
         {0x29, 0x09, 0x07, 0x07, 0x09, 0x06},
         kDbAudio,
         "Audio Format = Linear PCM\r\nSampling Rate(KHz) = 32/44.1/48\r\n"
         "Max number of channels = 2\r\nBit per Sample(bit) = 16/20/24\r\n\r\n"
         "Audio Format = Linear PCM\r\nSampling Rate(KHz) = /44.1/48\r\n"
         "Max number of channels = 2\r\n"},
        {"audio stops before a missing rate byte",
         254,
         {0x23, 0x15},
         kDbAudio,
         "Audio Format = AC-3\r\n"},
        {"vendor block without room for its id",
         253,
         {0x68, 0x03, 0x0C},
         kDbVsdb,
         "VSDB block size = 8\r\n"},
        {"short vendor block without room for its id",
         253,
         {0x60, 0x41, 0x01},
         kDbVsdb,
         "VSDB block size = 0\r\n"},
        {"short vendor block whose id ends the image",
         252,
         {0x60, 0x41, 0x01, 0x00},
         kDbVsdb,
         "VSDB block size = 0\r\nIEEE Registration Id = 0x000141\r\nPayload =\r\n"},
        {"HDMI block keeps its address label without byte h + 5",
         251,
         {0x65, 0x03, 0x0C, 0x00, 0x10},
         kDbVsdb,
         "VSDB block size = 5\r\nIEEE Registration Id = 0x000C03\r\n"
         "CEC Physical Address A.B.C.D =\r\n"},
        {"HDMI block keeps its address label without bytes h + 4 and h + 5",
         252,
         {0x6C, 0x03, 0x0C, 0x00},
         kDbVsdb,
         "VSDB block size = 12\r\nIEEE Registration Id = 0x000C03\r\n"
         "CEC Physical Address A.B.C.D =\r\n"},
        {"HDMI block keeps its CEC address",
         250,
         {0x6A, 0x03, 0x0C, 0x00, 0x10, 0x00},
         kDbVsdb,
         "VSDB block size = 10\r\nIEEE Registration Id = 0x000C03\r\n"
         "CEC Physical Address A.B.C.D =\r\n    1 . 0 . 0 . 0\r\n"},
        {"other id keeps its whole rows",
         246,
         {0x6C, 0x1A, 0x00, 0x00, 1, 2, 3, 4, 5, 6},
         kDbVsdb,
         "VSDB block size = 12\r\nIEEE Registration Id = 0x00001A\r\nPayload =\r\n"
         "01 02 03 04 05 \r\n"},
        {"speaker without its allocation byte", 255, {0x83}, kDbSpeaker, kDiagram},
        {"capability without its byte", 254, {0xE2, 0x00}, kDbVcap, ""},
        {"colorimetry without its byte", 254, {0xE2, 0x05}, kDbColorimetry, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = cea_image({}, 255);  // tag-0 blocks of length 0 up to h
        test::put(img, c.h, c.bytes);
        const DbAddr db = walk(img);
        // Confirms the tag-0 fill led the walk to h, so the output below is for the planted block.
        ASSERT_EQ(db.addr[c.kind], c.h);
        Text out;
        for (const auto& [kind, f] : test::block_decoders())
            if (kind == c.kind) f(img, db, out);
        EXPECT_EQ(out, c.want);
    }
}

// The bounds rule as a property: a block whose bytes run past the image shows
// a prefix of what the same block shows where all its bytes exist, cut after
// a whole line.
TEST(CeaBlocks, ACutBlockShowsWholeLinesOfTheFullText) {
    std::mt19937 rng(255);
    std::uniform_int_distribution<int> byte(0, 255);
    // Random 40-byte blocks, decoded by each kind at byte 140, where all bytes exist, give the
    // uncut text.
    for (int n = 0; n < 1000; ++n) {
        std::vector<uint8_t> block(40);
        for (auto& b : block) b = static_cast<uint8_t>(byte(rng));
        if (n % 4 == 0) {  // often an HDMI id, so its fields are reached
            block[1] = 0x03, block[2] = 0x0C, block[3] = 0x00;
        }
        for (const auto& [kind, f] : test::block_decoders()) {
            common::EdidImage full = cea_image({}, 255);
            test::put(full, 140, block);
            const Text whole = test::decode_at(f, kind, full, 140);
            // Moving the same block to each start from 224 to 255 cuts it at the image end; a
            // shorter text must be a prefix of the whole one and end on a line end.
            for (int h = 224; h <= 255; ++h) {
                common::EdidImage cut = cea_image({}, 255);
                test::put(cut, h, block);
                Text part;
                ASSERT_NO_THROW(part = test::decode_at(f, kind, cut, h));
                ASSERT_EQ(whole.compare(0, part.size(), part), 0)
                    << "kind " << kind << " h " << h << "\n"
                    << part << "\n---\n"
                    << whole;
                if (part.size() < whole.size()) {
                    ASSERT_TRUE(part.empty() || part.ends_with("\r\n")) << part;
                }
                // The farthest any decoder reads: a byte past the block for the
                // audio rounding and the two capability bytes, the vendor id
                // whatever the length.
                const int needs = h + std::max((block[0] & 0x1F) + 2, 3);
                if (needs <= 255) {
                    ASSERT_EQ(part, whole) << "kind " << kind << " h " << h;
                }
            }
        }
    }
}

// Every byte 130 with headers near the end and random payloads: the walk and
// every decoder run without reading past the image.
TEST(CeaBlocks, MalformedImagesDecodeWithoutFault) {
    // Covers every byte 130 value, headers at 250 to 255 and eight random images each. Zeros from
    // 132 up to h form empty tag-0 blocks, like the fill cea_image uses, so a walk through them
    // can reach the random header at h.
    std::mt19937 rng(4105);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int d = 0; d <= 255; ++d) {
        for (int h = 250; h <= 255; ++h) {
            for (int rep = 0; rep < 8; ++rep) {
                auto img = test::random_cea_image(rng);
                img[130] = static_cast<uint8_t>(d);
                for (int i = 132; i < h; ++i) img[i] = 0x00;
                const DbAddr db = walk(img);
                Text out;
                ASSERT_NO_THROW(show_cea_header(img, out));
                for (const auto& [kind, f] : test::block_decoders()) {
                    ASSERT_NO_THROW(f(img, db, out)) << "d " << d << " h " << h;
                    // And the same block forced onto h whatever the walk found.
                    ASSERT_NO_THROW(test::decode_at(f, kind, img, h));
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmar::decoder
