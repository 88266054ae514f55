/*
 * Tests the EDID file helpers. They parse hex text line by line and whole files, lay bytes out as
 * window text and as simple or C-style hex files, and check that these load back to the same
 * bytes. Further tests cover telling file kinds by suffix, finding a DDC file's EDID tail,
 * choosing save paths, the name preset, the recent-files list and the checksum of a file's bytes.
 * counting and with_header build the byte patterns most cases use.
 */
#include "edid/edid_files.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "edid/checksum.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "edid/recent_files.h"

using velmar::common::EdidImage;
using velmar::common::Text;
using namespace velmar::edid;

namespace {

// uint8_t values wrap after 255, so counting(300) holds 0 to 255 and then 0 to 43.
std::vector<uint8_t> counting(int n, int from = 0) {
    std::vector<uint8_t> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), uint8_t(from));
    return v;
}

// Writes the 8-byte EDID header at `at`; the caller must leave 8 bytes from there.
std::vector<uint8_t> with_header(std::vector<uint8_t> v, std::size_t at) {
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), v.begin() + std::ptrdiff_t(at));
    return v;
}

}  // namespace

// As the cases show, digits are read in pairs ("123" gives 12 and 03), a trailing h is accepted,
// and text after // is ignored. A stray x inside a token rejects the line.
TEST(HexFile, EachLineOnItsOwn) {
    struct Case {
        const char* line;
        bool ok;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"0x00,0xFF,0xff", true, {0x00, 0xFF, 0xFF}},
        {"00 FF ff", true, {0x00, 0xFF, 0xFF}},
        {"0X0a", true, {0x0A}},
        {"F", true, {0x0F}},
        {"1 2 3", true, {0x01, 0x02, 0x03}},
        {"123", true, {0x12, 0x03}},
        {"FFh", true, {0xFF}},
        {"0x ", true, {}},
        {"x12", false, {}},
        {"10x5", false, {}},
        {"00x1", false, {}},
        {"00 FF // first bytes", true, {0x00, 0xFF}},
        {"\t00 FF // first bytes\t", true, {0x00, 0xFF}},
        {"0x00,0xFF, //7", true, {0x00, 0xFF}},
        {"// x12 in a comment", true, {}},
        {"", true, {}},
        {"ab;CD ef", true, {0xAB, 0xCD, 0xEF}},
    };
    for (const auto& c : cases) {
        const auto got = read_hex_line(c.line);
        ASSERT_EQ(got.has_value(), c.ok) << c.line;
        if (got) {
            EXPECT_EQ(*got, c.bytes) << c.line;
        }
    }
}

// A rejected line stops the file with ok false but keeps the bytes of the lines before it: {1, 2}.
TEST(HexFile, LineEndsAndAnInvalidLine) {
    struct Case {
        const char* name;
        Text file;
        bool ok;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"CR LF", "01 02\r\n03\r\n", true, {1, 2, 3}},
        {"lone LF", "01 02\n03\n", true, {1, 2, 3}},
        {"lone CR", "01 02\r03", true, {1, 2, 3}},
        {"mixed, empty lines between", "01\r\n\r\n02\n\n\r03\r", true, {1, 2, 3}},
        {"a digit at a line end is a byte", "1\r\n2", true, {1, 2}},
        {"x12 keeps the lines before", "01 02\r\nx12 03\r\n04\r\n", false, {1, 2}},
        {"10x5 keeps the lines before", "01\r\n02\r\n10x5\r\n", false, {1, 2}},
        {"comments only", "// EDID\r\n\r\n/ nothing\r\n", true, {}},
        {"empty", "", true, {}},
    };
    for (const auto& c : cases) {
        const HexFile got = read_hex_file(c.file);
        EXPECT_EQ(got.ok, c.ok) << c.name;
        EXPECT_EQ(got.bytes, c.bytes) << c.name;
    }
}

// Eight bytes per line, each ending with the hex offset of its last byte. 100 bytes give 12 full
// lines and a 13th of four without a comment. One empty line separates bytes 127 and 128.
TEST(HexFile, WindowTextOfAnyLength) {
    const Text t100 = bytes_text(counting(100));
    EXPECT_EQ(std::count(t100.begin(), t100.end(), '\n'), 12);
    EXPECT_TRUE(t100.ends_with("//5F\r\n60 61 62 63 ")) << "a 13th line of four, no comment";

    const Text t300 = bytes_text(counting(300));
    EXPECT_NE(t300.find("//7F\r\n\r\n80 "), Text::npos) << "the empty line after byte 127";
    EXPECT_NE(t300.find("//FF\r\n00 01 "), Text::npos) << "no empty line after byte 255";
    EXPECT_NE(t300.find(" //107\r\n"), Text::npos);
    EXPECT_NE(t300.find(" //10F\r\n"), Text::npos);
    EXPECT_TRUE(t300.ends_with("//127\r\n28 29 2A 2B "));
    // Byte 300 is at offset 0x12B, and the wrap in counting is why its last line reads 28 to 2B. A
    // cap of 256 stops the walk there.
    EXPECT_EQ(walk_hex_text(t300, SIZE_MAX), counting(300)) << "the BIN walk has no cap";
    EXPECT_EQ(walk_hex_text(t300, 256), counting(256));

    EdidImage img;
    for (int i = 0; i < 256; ++i) img[i] = uint8_t(255 - i);
    EXPECT_EQ(bytes_text(img.bytes()), buf2win(img));
}

TEST(HexFile, BothLayoutsLoadBackToTheSameWindowAndBytes) {
    const std::vector<uint8_t> full = counting(256, 7);
    // A window after the checksum repair of block 0: its text, not an image, is saved.
    Text repaired = bytes_text(full);
    // find("//7F") - 3 is the first hex digit of byte 127 (0x86 in counting(256, 7)), and it is
    // replaced by 5B.
    repaired.replace(repaired.find("//7F") - 3, 2, "5B");
    std::vector<uint8_t> repaired_bytes = full;
    repaired_bytes[127] = 0x5B;

    struct Case {
        const char* name;
        Text window;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"full window", bytes_text(full), full},
        {"after a repair", repaired, repaired_bytes},
        {"100 bytes, last line without comment", bytes_text(counting(100)), counting(100)},
        {"empty window", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both layouts must load back to the same bytes and to the same window text.
        for (const Text& file : {simple_hex_file(c.window), c_hex_file(c.window)}) {
            const HexFile back = read_hex_file(file);
            EXPECT_TRUE(back.ok);
            EXPECT_EQ(back.bytes, c.bytes);
            EXPECT_EQ(bytes_text(back.bytes), c.window);
        }
        EXPECT_EQ(walk_hex_text(c.window, SIZE_MAX), c.bytes) << "the BIN layout";
    }
}

TEST(HexFile, LayoutsLineByLine) {
    const Text window = bytes_text(with_header(counting(256), 0));
    const Text simple = simple_hex_file(window);
    EXPECT_TRUE(simple.starts_with("00 FF FF FF FF FF FF 00 //7\r\n"));
    EXPECT_TRUE(simple.ends_with("//FF\r\n\r\n"));

    const Text c = c_hex_file(window);
    EXPECT_TRUE(c.starts_with("0x00,0xFF,0xFF,0xFF,0xFF,0xFF,0xFF,0x00, //7\r\n"));
    EXPECT_NE(c.find("0x78,0x79,0x7A,0x7B,0x7C,0x7D,0x7E,0x7F, //7F\r\n\r\n0x80,"), Text::npos);
    EXPECT_TRUE(c.ends_with("0xF8,0xF9,0xFA,0xFB,0xFC,0xFD,0xFE,0xFF, //FF\r\n"));
    // 32 lines of eight plus the empty line between the blocks give 33 line ends.
    EXPECT_EQ(std::count(c.begin(), c.end(), '\n'), 33);
    const Text c100 = c_hex_file(bytes_text(counting(100)));
    EXPECT_EQ(c100.substr(c100.rfind("//5F")), "//5F\r\n0x60,0x61,0x62,0x63,\r\n")
        << "a last line without line end or comment";
}

// The last three characters are compared ignoring case, so "/e/hex" counts as Hex, while "ex" is
// too short to be anything but Other.
TEST(EdidFiles, KindByTheLastThreeCharacters) {
    struct Case {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"/e/panel.hex", FileKind::Hex},  {"/e/PANEL.HEX", FileKind::Hex},
        {"/e/panel.Bin", FileKind::Bin},  {"/e/panel.ddc", FileKind::Ddc},
        {"/e/edid.txt", FileKind::Other}, {"/e/hex", FileKind::Hex},
        {"ex", FileKind::Other},          {"", FileKind::Other},
    };
    for (const auto& c : cases) EXPECT_EQ(file_kind(c.path), c.kind) << c.path;
}

// A header at the start of exactly 256 bytes means Whole. A header 128 bytes from the end means
// Block0, which is why a 200-byte file with it at 0 is None.
TEST(EdidFiles, DdcTail) {
    struct Case {
        const char* name;
        std::vector<uint8_t> tail;
        DdcTail want;
    } cases[] = {
        {"256 bytes with the header", with_header(counting(256), 0), DdcTail::Whole},
        {"header only at the 128-byte tail", with_header(counting(256), 128), DdcTail::Block0},
        {"256-byte tail begins 00 FF FF 12",
         [] {
             auto v = with_header(counting(256), 128);
             v[0] = 0x00, v[1] = 0xFF, v[2] = 0xFF, v[3] = 0x12;
             return v;
         }(),
         DdcTail::Block0},
        {"no header", counting(256), DdcTail::None},
        {"200 bytes: only the 128-byte tail", with_header(counting(200), 72), DdcTail::Block0},
        {"200 bytes with the header at the start", with_header(counting(200), 0), DdcTail::None},
        {"127 bytes", with_header(counting(127), 0), DdcTail::None},
        {"empty", {}, DdcTail::None},
    };
    for (const auto& c : cases) EXPECT_EQ(ddc_tail(c.tail), c.want) << c.name;
    EXPECT_EQ(empty_block1_label().text, "Checksum BK1= Empty block FF for DVI");
    EXPECT_EQ(empty_block1_label().colour, kLabelBlack);
}

// Filter 2 saves BIN; filters 1 and 3 save HEX. Only the last suffix is replaced (edid.a.b becomes
// edid.a.bin), a matching one is kept in any case, and a dot in a directory is not taken as a
// suffix.
TEST(EdidFiles, SaveNames) {
    struct Case {
        const char* chosen;
        int filter;
        const char* path;
        SaveFormat format;
    } cases[] = {
        {"/e/edid", 1, "/e/edid.hex", SaveFormat::Hex},
        {"/e/edid.txt", 1, "/e/edid.hex", SaveFormat::Hex},
        {"/e/edid.HEX", 1, "/e/edid.HEX", SaveFormat::Hex},
        {"/e/edid.hex", 2, "/e/edid.bin", SaveFormat::Bin},
        {"/e/edid.a.b", 2, "/e/edid.a.bin", SaveFormat::Bin},
        {"/e.d/edid", 1, "/e.d/edid.hex", SaveFormat::Hex},
        {"/e/edid", 3, "/e/edid.hex", SaveFormat::Hex},
    };
    for (const auto& c : cases) {
        const SaveTarget t = save_target(c.chosen, c.filter);
        EXPECT_EQ(t.path, c.path) << c.chosen;
        EXPECT_EQ(t.format, c.format) << c.chosen;
    }
}

// The preset is the file name less its last four characters: "abcde" gives "a", and "abcd" or
// ".bin" give "".
TEST(EdidFiles, NamePreset) {
    struct Case {
        const char* edid_file;
        const char* preset;
    } cases[] = {
        {"/e/panel.hex", "panel"}, {"/e/a.bin", "a"}, {"/e/.bin", ""}, {"/e/abcd", ""},
        {"/e/abcde", "a"},         {"", ""},          {"/e/x/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(name_preset(c.edid_file), c.preset) << c.edid_file;
}

// add moves a path already listed to the front, or pushes the last entry out. remove shifts the
// later entries up and leaves "" at the end.
TEST(RecentFiles, AddAndRemove) {
    RecentFiles l;
    for (int i = 0; i < 10; ++i) l.entries[i] = QString("/f%1").arg(i);

    RecentFiles opened = l;
    opened.add("/f4");
    EXPECT_EQ(opened.entries, (std::array<QString, 10>{"/f4", "/f0", "/f1", "/f2", "/f3", "/f5",
                                                       "/f6", "/f7", "/f8", "/f9"}));
    RecentFiles added = l;
    added.add("/new");
    EXPECT_EQ(added.entries, (std::array<QString, 10>{"/new", "/f0", "/f1", "/f2", "/f3", "/f4",
                                                      "/f5", "/f6", "/f7", "/f8"}));
    RecentFiles other_case = l;
    other_case.add("/F4");
    EXPECT_EQ(other_case.entries[5], "/f4") << "paths differing in case are two entries";
    RecentFiles removed = l;
    removed.remove(3);
    EXPECT_EQ(removed.entries, (std::array<QString, 10>{"/f0", "/f1", "/f2", "/f4", "/f5", "/f6",
                                                        "/f7", "/f8", "/f9", ""}));
    RecentFiles gaps;
    gaps.entries[2] = "/f2";
    // "/f2" moves from 2 to 0, and the empty entries at 0 and 1 shift down one place.
    gaps.add("/f2");
    EXPECT_EQ(gaps.entries[0], "/f2");
    EXPECT_EQ(gaps.entries[2], "") << "empty entries move like the others";
}

// 127 bytes of a file give the same checksum as block 0 of an image holding them.
TEST(EdidFiles, ChecksumOfAFilesBytes) {
    const std::vector<uint8_t> b = counting(127);
    EdidImage img;
    for (int i = 0; i < 127; ++i) img[i] = b[std::size_t(i)];
    EXPECT_EQ(checksum_of(b), block_checksum(img, 0));
}
