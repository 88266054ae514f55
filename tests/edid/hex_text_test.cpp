/*
 * Checks the three text forms of an EDID image. buf2win turns a whole image into the window's
 * text, hex_lines writes a range of bytes in the same layout, and win2buff parses any such text
 * back into an image. The round trip is tried over every full-size sample EDID, and the parser is
 * tried on malformed text: stray slashes, odd digits, line feeds, very long comments and more
 * bytes than the image holds.
 */
#include "edid/hex_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "support/samples.h"

using velmar::common::EdidImage;
using velmar::common::Text;
using velmar::edid::buf2win;
using velmar::edid::hex_lines;
using velmar::edid::win2buff;

namespace {

// Byte i holds i, so every printed pair equals its own index.
EdidImage counting_image() {
    EdidImage img;
    for (int i = 0; i < EdidImage::kSize; ++i) img[i] = uint8_t(i);
    return img;
}

// The lines of a text, split at CR LF (the last, empty piece after the final CR LF dropped).
std::vector<Text> crlf_lines(const Text& t) {
    // Each line is the text from the end of one CR LF to the start of the next: "a\r\nb\r\n" gives
    // {"a", "b"}.
    std::vector<Text> lines;
    std::size_t from = 0;
    for (auto at = t.find("\r\n"); at != Text::npos; at = t.find("\r\n", from)) {
        lines.push_back(t.substr(from, at - from));
        from = at + 2;
    }
    // After the last CR LF, from must equal the size, so text left after the final line end fails
    // the test.
    EXPECT_EQ(from, t.size()) << "text does not end with CR LF";
    return lines;
}

}  // namespace

TEST(HexText, WindowLayoutHasIndexCommentsAndAnEmptyLineBetweenBlocks) {
    const auto lines = crlf_lines(buf2win(counting_image()));
    // 32 lines of 8 bytes, plus one empty line between the two 128-byte blocks.
    ASSERT_EQ(lines.size(), 33u);
    // Each comment is the index of the line's last byte in hex, without leading zeros: 7 here, 7F
    // at the end of block 0.
    EXPECT_EQ(lines[0], "00 01 02 03 04 05 06 07 //7");
    EXPECT_EQ(lines[1], "08 09 0A 0B 0C 0D 0E 0F //F");
    EXPECT_EQ(lines[15], "78 79 7A 7B 7C 7D 7E 7F //7F");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], "80 81 82 83 84 85 86 87 //87");
    EXPECT_EQ(lines[32], "F8 F9 FA FB FC FD FE FF //FF");
}

TEST(HexText, HexLinesLeaveAShortLastLineOpenAndStopAtTheImageEnd) {
    const EdidImage img = counting_image();
    EXPECT_EQ(hex_lines(img, 8, 10), "08 09 0A 0B 0C 0D 0E 0F //F\r\n10 11 ");
    EXPECT_EQ(hex_lines(img, 6, 4), "06 07 //7\r\n08 09 ");
    // Asked for 10 bytes from 252, it stops after byte 255; that line is whole, so it ends with
    // its comment and CR LF.
    EXPECT_EQ(hex_lines(img, 252, 10), "FC FD FE FF //FF\r\n");
    // A start of -2 with count 3 reaches only index 0, so only byte 0 is written.
    EXPECT_EQ(hex_lines(img, -2, 3), "00 ");
    // A count past the end gives the same text as one that stops at byte 255 (250 + 6 = 256).
    EXPECT_EQ(hex_lines(img, 250, INT_MAX), hex_lines(img, 250, 6));
    EXPECT_EQ(hex_lines(img, 0, 0), "");
}

TEST(HexText, EveryRealEdidRoundTripsThroughTheWindowText) {
    int checked = 0;
    for (const velmar::test::Sample& s : velmar::test::load_samples()) {
        // Only full-size samples are checked; back starts as 0x5A, so a byte the parser skipped
        // would show.
        if (s.size != EdidImage::kSize) continue;
        EdidImage back(0x5A);
        EXPECT_EQ(win2buff(buf2win(s.img), back, true), 256u) << s.name();
        EXPECT_EQ(back, s.img) << s.name();
        ++checked;
    }
    // Skipping when no sample was checked keeps an empty samples folder from passing without
    // testing anything.
    if (checked == 0) GTEST_SKIP() << "no EDID samples under " VELMAR_SAMPLES_DIR;
}

TEST(HexText, ParseCases) {
    const Text first64 = hex_lines(counting_image(), 0, 64);
    // A comment line of 40001 characters, followed by two bytes.
    Text long_comment = "/" + Text(40000, 'x') + "\r\nAB CD";
    Text bytes300;
    // 300 bytes of EE with a comment after every eighth byte, more than the image holds.
    for (int i = 0; i < 300; ++i) bytes300 += (i % 8 == 7) ? "EE //x\r\n" : "EE ";

    struct Case {
        const char* name;
        Text text;
        bool fill_rest;
        std::size_t parsed;
        std::vector<uint8_t> head;  // expected bytes from index 0
        int rest;                   // expected value of every later byte (0x5A: kept)
    } cases[] = {
        {"first eight lines, rest filled", first64, true, 64, {0, 1, 2, 3}, 0xFF},
        {"first eight lines, rest kept", first64, false, 64, {0, 1, 2, 3}, 0x5A},
        {"lower-case digits", "0a ff 7c //7\r\n", true, 3, {0x0A, 0xFF, 0x7C}, 0xFF},
        // The lone "/" jumps over the CR, so the next line is comment up to its own CR.
        {"lone slash before CR LF", "01 /\r\n02 03 //F\r\n04 //x\r\n", true, 2, {0x01, 0x04}, 0xFF},
        {"ends in slash", "01 02 /", true, 2, {0x01, 0x02}, 0xFF},
        {"ends in double slash", "01 02 //", true, 2, {0x01, 0x02}, 0xFF},
        {"ends in slash after a digit", "01 0/", true, 2, {0x01, 0x00}, 0xFF},
        {"one digit at the end", "01 A", true, 2, {0x01, 0x0A}, 0xFF},
        {"non-hex characters read as 0 or stop the number", "G1 1G 5\t", true, 3, {0, 1, 5}, 0xFF},
        {"line feed inside a pair is skipped", "01 \n5", true, 2, {0x01, 0x05}, 0xFF},
        {"empty text fills all", "", true, 0, {}, 0xFF},
        {"300 bytes stop at the image end", bytes300, true, 256, {0xEE, 0xEE}, 0xEE},
        {"comment longer than 32767 characters", long_comment, true, 2, {0xAB, 0xCD}, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EdidImage img(0x5A);
        EXPECT_EQ(win2buff(c.text, img, c.fill_rest), c.parsed);
        for (std::size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(img[int(i)], c.head[i]) << i;
        for (int i = int(c.head.size()); i < EdidImage::kSize; ++i) {
            // Bytes below the parsed count but past head are compared with themselves, so they
            // always pass; bytes from the parsed count on must equal rest.
            const int want = i < int(c.parsed) ? img[i] : c.rest;
            if (img[i] != want) {
                ADD_FAILURE() << "byte " << i << " is " << int(img[i]) << ", want " << want;
                // Stops at the first wrong byte, so one bad case reports once, not once per byte.
                break;
            }
        }
    }
}
