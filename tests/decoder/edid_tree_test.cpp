/*
 * Tests that build the node tree of an EDID image and answer clicks on its nodes. The images are
 * made by patching bytes at given offsets with image_with or plain_with. rows flattens each
 * TreeNode into one string, so a case compares key, text, parent and expansion in one list. The
 * tests cover the node list for many contents of block 0 and block 1, the depth-first order from
 * tree_order, and node_text for each kind of key, including its established-timing, speaker and
 * serial-number side outputs. A last test runs every real sample through edid_tree and node_text.
 */
#include "decoder/edid_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base_fixture.h"
#include "support/samples.h"

namespace velmar::decoder {
namespace {

using test::Bytes;
using test::image_with;
using Rows = std::vector<std::string>;

using test::kDtd;
using test::monitor;

// An 0xFA descriptor whose six identifiers are all b1 b2.
std::vector<uint8_t> std_timings(uint8_t b1, uint8_t b2) {
    // Seventeen zero bytes, with the tag at byte 3 and six identifier pairs starting at bytes 5,
    // 7, 9, 11, 13 and 15. The last pass, with i = 15, fills bytes 15 and 16.
    std::vector<uint8_t> d(17, 0);
    d[3] = 0xFA;
    for (std::size_t i = 5; i < 17; i += 2) {
        d[i] = b1;
        d[i + 1] = b2;
    }
    return d;
}

// Each node as "key | text | parent | expanded", in order of insertion.
Rows rows(const EdidTree& tree, std::size_t from = 0) {
    Rows r;
    // from skips leading nodes, so a caller can compare only the tail of the list. A root has an
    // empty parent, so its row reads "key | text |  | 1", with two spaces between the bars.
    for (std::size_t i = from; i < tree.nodes.size(); ++i) {
        const TreeNode& n = tree.nodes[i];
        r.push_back(n.key + " | " + n.text + " | " + n.parent + " | " + (n.expanded ? "1" : "0"));
    }
    return r;
}

// The nodes every valid base block has, block 0's root first.
Rows base_rows() {
    // The ten nodes that follow block 0's root, in insertion order. Only the three standard-timing
    // groups hang below block0_standard; every other node hangs from the root itself.
    return {
        "block0_binary | Binary List | block0_root_true | 0",
        "block0_vendor | Vendor/Product Id | block0_root_true | 0",
        "block0_basic | Basic Display Parameters | block0_root_true | 0",
        "block0_color | Color Characteristics | block0_root_true | 0",
        "block0_established | Established Timings | block0_root_true | 0",
        "block0_standard | Standard Timings | block0_root_true | 0",
        "block0_standard1 | Standard Timings 1,2,3 | block0_standard | 0",
        "block0_standard2 | Standard Timings 4,5,6 | block0_standard | 0",
        "block0_standard3 | Standard Timings 7,8 | block0_standard | 0",
        "block0_dt_mon | Detail Timings/Monitor Descriptors | block0_root_true | 0",
    };
}

// Block 0's root when the header passes: it has no parent and is the only node that starts
// expanded in a plain image.
const char* kRoot0 = "block0_root_true | Block 0: VESA Basic Block |  | 1";
// Descriptors of a plain base block: a timing, range limits, a name, a serial number.
const std::initializer_list<Bytes> kPlainDescriptors = {
    {54, kDtd}, {72, monitor(0xFD)}, {90, monitor(0xFC, "ABC")}, {108, monitor(0xFF, "123")}};
// One row per descriptor slot at 54, 72, 90 and 108, in slot order, all under block0_dt_mon.
const Rows kPlainDescriptorRows = {
    "block0_detail1 | Detail Timing1 | block0_dt_mon | 0",
    "block0_limit | Monitor Range Limits | block0_dt_mon | 0",
    "block0_name1 | Monitor Name1 | block0_dt_mon | 0",
    "block0_sn | Monitor Serial Number | block0_dt_mon | 0",
};

// Starts from the plain base block and then overwrites it byte by byte, so a later patch wins over
// the descriptors. For example, {128, {2, 3, 4}} writes bytes 128, 129 and 130.
common::EdidImage plain_with(std::initializer_list<Bytes> more) {
    common::EdidImage img = image_with(kPlainDescriptors);
    for (const Bytes& p : more)
        for (std::size_t k = 0; k < p.bytes.size(); ++k)
            img[p.at + static_cast<int>(k)] = p.bytes[k];
    return img;
}

// Appends the parts in the order given, so the expected lists read in insertion order.
Rows concat(std::initializer_list<Rows> parts) {
    Rows all;
    for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(EdidTree, NodesKeysParentsAndExpansion) {
    struct Case {
        const char* name;
        common::EdidImage img;
        Rows nodes;
        // Empty when block 0's header fails, false when block 1 is missing or not CEA, and true
        // for tag 2.
        std::optional<bool> block1_is_cea;
    };
    const Rows cea_parts = {
        "block1_binary | Binary List | block1_root_true | 0",
        "block1_dtv | DTV Monitor Support | block1_root_true | 0",
        "block1_db | Data Block Collection | block1_root_true | 0",
    };
    const char* cea_root_open = "block1_root_true | Block 1: CEA 861 Block |  | 1";
    const char* cea_root_shut = "block1_root_true | Block 1: CEA 861 Block |  | 0";
    const char* cea_details = "block1_detail | Detail Timings Extended | block1_root_true | 0";
    // Byte 128 picks block 1's kind: 02 gives a CEA root, 01 and F0 give a childless named root,
    // and 00 and 03 give no root. In CEA blocks, byte 130 is the offset from 128 where detailed
    // timings start. The data blocks lie between byte 132 and that offset, so 4 leaves no room for
    // them. 0x41 heads a one-byte video block and 0x23 a three-byte audio block. The CEA root
    // stays shut only when byte 130 is 0.
    const Case cases[] = {
        {"all zero: one root, not expanded",
         common::EdidImage(),
         {"block0_root_false | Block 0: NOT VESA Basic Block |  | 0"},
         std::nullopt},
        {"header fails at byte 7",
         image_with({{7, {0xFF}}, {128, {2, 3, 4}}}),
         {"block0_root_false | Block 0: NOT VESA Basic Block |  | 0"},
         std::nullopt},
        {"byte 128 = 00: no second root", plain_with({}),
         concat({{kRoot0}, base_rows(), kPlainDescriptorRows}), false},
        {"byte 128 = 01: a childless root", plain_with({{128, {0x01, 3, 4}}, {132, kDtd}}),
         concat({{kRoot0, "block1_root_false | Block 1: LCD Timings Block |  | 0"},
                 base_rows(),
                 kPlainDescriptorRows}),
         false},
        {"byte 128 = F0", plain_with({{128, {0xF0}}}),
         concat({{kRoot0, "block1_root_false | Block 1: Block Map Block |  | 0"},
                 base_rows(),
                 kPlainDescriptorRows}),
         false},
        {"byte 128 = 03 names no block", plain_with({{128, {0x03}}}),
         concat({{kRoot0}, base_rows(), kPlainDescriptorRows}), false},
        {"CEA, byte 130 = 0: three parts under a shut root",
         plain_with({{128, {2, 3, 0}}, {132, {0x41, 0x10}}}),
         concat({{kRoot0, cea_root_shut}, base_rows(), kPlainDescriptorRows, cea_parts}), true},
        {"CEA, byte 130 = 4: timings, no data blocks",
         plain_with({{128, {2, 3, 4}}, {132, kDtd}, {150, kDtd}}),
         concat({{kRoot0, cea_root_open},
                 base_rows(),
                 kPlainDescriptorRows,
                 cea_parts,
                 {cea_details, "block1_detail1 | Detail Timing1 | block1_detail | 0",
                  "block1_detail2 | Detail Timing2 | block1_detail | 0"}}),
         true},
        // Byte 130 = 2: the walk finds no room for a block, and the first
        // descriptor starts at byte 130, whose 2 is a pixel clock.
        {"CEA, byte 130 = 2", plain_with({{128, {2, 3, 2}}}),
         concat({{kRoot0, cea_root_open},
                 base_rows(),
                 kPlainDescriptorRows,
                 cea_parts,
                 {cea_details, "block1_detail1 | Detail Timing1 | block1_detail | 0"}}),
         true},
        // Byte 130 = 200: the walk reads every byte to the end as a block of
        // another kind, and no descriptor fits: the root opens all the same.
        {"CEA, byte 130 = 200", plain_with({{128, {2, 3, 200}}}),
         concat({{kRoot0, cea_root_open},
                 base_rows(),
                 kPlainDescriptorRows,
                 cea_parts,
                 {"block1_db_unknown | Unknown Data Block | block1_db | 0", cea_details}}),
         true},
        {"CEA with audio, video and two timings",
         plain_with({{128, {2, 3, 10}},
                     {132, {0x23, 0x09, 0x07, 0x07, 0x41, 0x10}},
                     {138, kDtd},
                     {156, kDtd}}),
         concat({{kRoot0, cea_root_open},
                 base_rows(),
                 kPlainDescriptorRows,
                 cea_parts,
                 {"block1_db_audio | Audio Data Block | block1_db | 0",
                  "block1_db_video | Video Data Block | block1_db | 0", cea_details,
                  "block1_detail1 | Detail Timing1 | block1_detail | 0",
                  "block1_detail2 | Detail Timing2 | block1_detail | 0"}}),
         true},
        {"every data block kind, in table order",
         plain_with({{128, {2, 3, 27}},
                     {132, {0xE2, 0x05, 0x03, 0x83, 0x0B, 0x62, 0x00, 0x41, 0x10, 0x23, 0x09, 0x07,
                            0x07, 0xE2, 0x00, 0x40, 0x65, 0x03, 0x0C, 0x00, 0x10, 0x00, 0x00}}}),
         concat({{kRoot0, cea_root_open},
                 base_rows(),
                 kPlainDescriptorRows,
                 cea_parts,
                 {"block1_db_audio | Audio Data Block | block1_db | 0",
                  "block1_db_video | Video Data Block | block1_db | 0",
                  "block1_db_vsdb | Vendor Specific Data Block | block1_db | 0",
                  "block1_db_speaker | Speaker Allocation Data Block | block1_db | 0",
                  "block1_db_vcap | Video Capability Data Block | block1_db | 0",
                  "block1_db_color | Colorimetry Data Block | block1_db | 0",
                  "block1_db_unknown | Unknown Data Block | block1_db | 0", cea_details}}),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own tree from scratch, so no state carries over between cases.
        const EdidTree tree = edid_tree(c.img);
        EXPECT_EQ(rows(tree), c.nodes);
        EXPECT_EQ(tree.block1_is_cea, c.block1_is_cea);
    }
}

// The nodes under "Detail Timings/Monitor Descriptors", one group per slot.
TEST(EdidTree, DescriptorNodesOfBlock0) {
    // A name descriptor holding "N", shared by the cases below. Names are numbered 1, 2 and so on,
    // while repeated strings, serials, limits, unknown tags and 0xFA groups get _2, _3 and so on.
    const std::vector<uint8_t> name = monitor(0xFC, "N");
    struct Case {
        const char* name;
        common::EdidImage img;
        Rows nodes;
    } cases[] = {
        {"an 0xFA descriptor nests its halves",
         image_with({{54, kDtd}, {72, std_timings(0xD1, 0xC0)}, {90, name}, {108, kDtd}}),
         {"block0_detail1 | Detail Timing1 | block0_dt_mon | 0",
          "block0_std_timing | Monitor Standard Timing | block0_dt_mon | 0",
          "block0_std_t1 | Standard Timings 9,10,11 | block0_std_timing | 0",
          "block0_std_t2 | Standard Timings 12,13,14 | block0_std_t1 | 0",
          "block0_name1 | Monitor Name1 | block0_dt_mon | 0",
          "block0_detail2 | Detail Timing2 | block0_dt_mon | 0"}},
        {"two names are numbered",
         image_with({{54, name}, {72, monitor(0xFE)}, {90, name}, {108, monitor(0xFB)}}),
         {"block0_name1 | Monitor Name1 | block0_dt_mon | 0",
          "block0_ascii | Monitor ASCII String | block0_dt_mon | 0",
          "block0_name2 | Monitor Name2 | block0_dt_mon | 0",
          "block0_t_unknown | Unknown Tag | block0_dt_mon | 0"}},
        {"a second string, serial, limit gets _2",
         image_with(
             {{54, monitor(0xFE)}, {72, monitor(0xFE)}, {90, monitor(0xFF)}, {108, monitor(0xFF)}}),
         {"block0_ascii | Monitor ASCII String | block0_dt_mon | 0",
          "block0_ascii_2 | Monitor ASCII String | block0_dt_mon | 0",
          "block0_sn | Monitor Serial Number | block0_dt_mon | 0",
          "block0_sn_2 | Monitor Serial Number | block0_dt_mon | 0"}},
        {"two 0xFA descriptors: the second group suffixed whole",
         image_with({{54, std_timings(1, 1)},
                     {72, monitor(0xFD)},
                     {90, std_timings(1, 1)},
                     {108, monitor(0xFD)}}),
         {"block0_std_timing | Monitor Standard Timing | block0_dt_mon | 0",
          "block0_std_t1 | Standard Timings 9,10,11 | block0_std_timing | 0",
          "block0_std_t2 | Standard Timings 12,13,14 | block0_std_t1 | 0",
          "block0_limit | Monitor Range Limits | block0_dt_mon | 0",
          "block0_std_timing_2 | Monitor Standard Timing | block0_dt_mon | 0",
          "block0_std_t1_2 | Standard Timings 9,10,11 | block0_std_timing_2 | 0",
          "block0_std_t2_2 | Standard Timings 12,13,14 | block0_std_t1_2 | 0",
          "block0_limit_2 | Monitor Range Limits | block0_dt_mon | 0"}},
        {"four unknown descriptors (an all-zero base block)",
         image_with({}),
         {"block0_t_unknown | Unknown Tag | block0_dt_mon | 0",
          "block0_t_unknown_2 | Unknown Tag | block0_dt_mon | 0",
          "block0_t_unknown_3 | Unknown Tag | block0_dt_mon | 0",
          "block0_t_unknown_4 | Unknown Tag | block0_dt_mon | 0"}},
    };
    // Skips the root and base_rows, 1 + 10 = 11 nodes, so only the descriptor groups are compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root, the base rows, then the descriptors.
        EXPECT_EQ(rows(edid_tree(c.img), 1 + base_rows().size()), c.nodes);
    }
}

// Byte 130 = 5 leaves room for the video block at 132. block1_detail then gets no child timing.
TEST(EdidTree, TreeOrderIsEachNodeThenItsChildren) {
    const common::EdidImage img = image_with({{54, std_timings(1, 1)},
                                              {72, kDtd},
                                              {90, monitor(0xFD)},
                                              {108, monitor(0xFC)},
                                              {128, {2, 3, 5}},
                                              {132, {0x41, 0x00}}});
    // Nodes are stored in insertion order. tree_order gives each node's index into that list and
    // its depth.
    const EdidTree tree = edid_tree(img);
    Rows shown;
    // The 0xFA group shows the nesting: std_t2's parent is std_t1, so it sits at depth 4, one
    // below std_t1.
    for (const TreePlace& at : tree_order(tree))
        shown.push_back(std::to_string(at.depth) + " " + tree.nodes[at.index].key);
    EXPECT_EQ(shown, Rows({"0 block0_root_true", "1 block0_binary",    "1 block0_vendor",
                           "1 block0_basic",     "1 block0_color",     "1 block0_established",
                           "1 block0_standard",  "2 block0_standard1", "2 block0_standard2",
                           "2 block0_standard3", "1 block0_dt_mon",    "2 block0_std_timing",
                           "3 block0_std_t1",    "4 block0_std_t2",    "2 block0_detail1",
                           "2 block0_limit",     "2 block0_name1",
                           "0 block1_root_true",  // inserted second, shown after block 0
                           "1 block1_binary",    "1 block1_dtv",       "1 block1_db",
                           "2 block1_db_video",  "1 block1_detail"}));
}

// --- clicks

const char* kStdTiming_D1C0 =
    "Horizontal Active Pixel = 1920\r\nVertical Active Pixel = 1080\r\n"
    "Image Aspect Ratio = 16:9\r\nRefresh Rate = 60";

// Bytes 35–37 are established timings and 38–53 standard timings; the later {52, ...} patch
// replaces timing 8. Bytes 12–15 hold a little-endian serial number. 02 3A is 0x3A02 = 14850, read
// as 148.50 MHz. Descriptors sit at 54 and 90 and timings at 72 and 108. Block 1 puts timings at
// 128 + 10 = 138. Its data blocks are a speaker block (0x83, three bytes) and an extended block
// (0xE1, one byte) at 136.
common::EdidImage click_image() {
    return image_with({
        {35, {0x20, 0x08, 0x00}},
        {38, {0xD1, 0xC0, 0x81, 0x80, 0x61, 0x40, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}},
        {52, {0x81, 0x00}},
        {12, {0x78, 0x56, 0x34, 0x12}},
        {54, monitor(0xFC, "ABC\n  ")},
        {72, {0x02, 0x3A}},
        {90, monitor(0xFC, "XYZ\n")},
        {108, {0x08, 0xE8}},
        {128, {2, 3, 10}},
        {132, {0x83, 0x0B, 0x00, 0x00, 0xE1, 0x06}},
        {138, {0x01, 0x1D}},
        {156, {0x02, 0x3A}},
    });
}

TEST(EdidTreeClick, TextsOfTheNodes) {
    const common::EdidImage img = click_image();
    // Taken from click_image's tree and checked after the loop against byte 130.
    const DbAddr db = edid_tree(img).db;
    const common::EdidImage fa = image_with({{54, std_timings(0x81, 0x80)},
                                             {72, monitor(0xFF, "SN1")},
                                             {90, std_timings(0xD1, 0xC0)},
                                             {108, monitor(0xFF, "SN2\n")}});
    // Each variant changes a single byte of click_image, so the case that uses it differs from img
    // only there.
    common::EdidImage bare = img;
    bare[130] = 0;
    common::EdidImage no_blocks = img;
    // An offset of 4 puts the first timing right at 132, leaving no bytes for data blocks.
    no_blocks[130] = 4;
    common::EdidImage map_block = img;
    // For a non-CEA tag, the root text prints the tag in hex with 0x. For tag 2 it prints the
    // decimal value.
    map_block[128] = 0xF0;
    common::EdidImage lcd_block = img;
    lcd_block[128] = 0x01;

    struct Case {
        const char* name;
        common::EdidImage img;
        const char* key;
        common::Text text;  // exact, or the start of it with `starts`
        bool starts = false;
    };
    // Standard timing D1 C0 gives (0xD1 + 31) × 8 = 1920 pixels. Its top bits 11 give 16:9, and
    // its low six bits plus 60 give 60 Hz. The pair 01 01 gives (1 + 31) × 8 = 256. 08 E8 is
    // 0xE808 = 59400, read as 594.000. A key that names no node, or a group node, gives empty
    // text.
    const Case cases[] = {
        {"failed header, trailing blank", common::EdidImage(), "block0_root_false",
         "Block 0 is not VESA Basic Block\r\nHeader = 00 00 00 00 00 00 00 00 "},
        {"block 0 root", img, "block0_root_true",
         "Block 0 is VESA Basic Block\r\nHeader = 00 FF FF FF FF FF FF 00 "},
        {"block 1 root: CEA tag bare", img, "block1_root_true",
         "Block 1 is CEA 861 Extension Block\r\nBlock Tag = 2"},
        {"block 1 root: F0", map_block, "block1_root_false",
         "Block 1 is not CEA 861 Extension Block\r\nBlock Tag = 0xF0"},
        {"block 1 root: 01", lcd_block, "block1_root_false",
         "Block 1 is not CEA 861 Extension Block\r\nBlock Tag = 0x01"},
        {"binary list of block 0", img, "block0_binary", "00 FF FF FF FF FF FF 00 //7\r\n", true},
        {"standard timings 1 to 3, no final line end", img, "block0_standard1",
         common::Text("--- Standard Timing 1 ---\r\n") + kStdTiming_D1C0 +
             "\r\n\r\n--- Standard Timing 2 ---\r\n"
             "Horizontal Active Pixel = 1280\r\nVertical Active Pixel = 1024\r\n"
             "Image Aspect Ratio = 5:4\r\nRefresh Rate = 60"
             "\r\n\r\n--- Standard Timing 3 ---\r\n"
             "Horizontal Active Pixel = 1024\r\nVertical Active Pixel = 768\r\n"
             "Image Aspect Ratio = 4:3\r\nRefresh Rate = 60"},
        {"standard timings 7 and 8", img, "block0_standard3",
         "--- Standard Timing 7 ---\r\nHorizontal Active Pixel = 256\r\n", true},
        {"a name up to its line feed", img, "block0_name1", "Monitor Name = ABC"},
        {"the second name its own", img, "block0_name2", "Monitor Name = XYZ"},
        {"detailed timing, the system's separator", img, "block0_detail1",
         "Pixel Clock(MHz) = 148,500\r\n", true},
        {"second detailed timing", img, "block0_detail2", "Pixel Clock(MHz) = 594,000\r\n", true},
        {"block 1 timings arranged afresh", img, "block1_detail2", "Pixel Clock(MHz) = 148,500\r\n",
         true},
        {"no such timing", img, "block1_detail3", ""},
        {"the 0xFA heading", fa, "block0_std_timing", "Additional Standard Timings 9 ~ 14"},
        {"0xFA first half", fa, "block0_std_t1",
         "--- Standard Timing 9 ---\r\nHorizontal Active Pixel = 1280\r\n", true},
        {"second 0xFA, second half", fa, "block0_std_t2_2",
         common::Text("--- Standard Timing 12 ---\r\n") + kStdTiming_D1C0 +
             "\r\n\r\n--- Standard Timing 13 ---\r\n" + kStdTiming_D1C0 +
             "\r\n\r\n--- Standard Timing 14 ---\r\n" + kStdTiming_D1C0},
        {"second serial number", fa, "block0_sn_2", "Monitor Serial Number = SN2"},
        {"second unknown descriptor", image_with({}), "block0_t_unknown_2",
         "Unknown detail-timing or monitor descriptor.\r\nTag address = 0x4B\r\nTag data = 0x00"},
        {"data blocks present", img, "block1_db", ""},
        {"byte 130 = 0", bare, "block1_db", "There are no data blocks."},
        {"byte 130 = 4", no_blocks, "block1_db", "There are no data blocks."},
        {"block of another kind", img, "block1_db_unknown",
         "Unknwon Data Block\r\nTag address = 0x88\r\nTag data = 0xE1"},
        {"group: standard timings", img, "block0_standard", ""},
        {"group: descriptors", img, "block0_dt_mon", ""},
        {"group: block 1 timings", img, "block1_detail", ""},
        {"a zero number is no key", img, "block0_name0", ""},
        {"a leading zero is no key", img, "block0_name01", ""},
        {"_1 is no key", fa, "block0_sn_1", ""},
        {"keys are case sensitive", img, "Block0_binary", ""},
        {"no fourth standard group", img, "block0_standard4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ',' is passed as the separator that node_text uses in its numbers, as in "148,500".
        const NodeText t = node_text(c.img, edid_tree(c.img).db, c.key, ',');
        if (c.starts)
            EXPECT_EQ(t.text.substr(0, c.text.size()), c.text);
        else
            EXPECT_EQ(t.text, c.text);
        // Only established, speaker and vendor nodes fill these outputs, and none of those keys is
        // clicked here.
        EXPECT_FALSE(t.established);
        EXPECT_FALSE(t.speakers);
        EXPECT_FALSE(t.serial_no);
    }
    // Byte 130 of click_image is 10, and db holds it as the offset of block 1's timings.
    EXPECT_EQ(db.dtd_offset, 10);
}

// Each row starts with eight bytes of three characters each, 24 in all. Then come "//", the hex
// offset of the row's last byte, and CR LF. Block 0's rows end at 7, F, 17 … 7F. So two rows are
// 29 characters and fourteen are 30, which gives 478 = 16 × 28 + 30. Block 1's rows end at 87 …
// FF, which gives 480.
TEST(EdidTreeClick, BinaryListsAreSixteenRowsOfTheirBlock) {
    const common::EdidImage img = click_image();
    const DbAddr db = edid_tree(img).db;
    for (int block : {0, 1}) {
        SCOPED_TRACE(block);
        const common::Text t =
            node_text(img, db, block ? "block1_binary" : "block0_binary", '.').text;
        // Eight bytes of three characters, "//", the index, CR LF; //7 and //F have one digit.
        ASSERT_EQ(t.size(), 16u * 28 + (block ? 32 : 30));
        // The index is the byte's offset in the whole image, so block 1's last row ends at FF, not
        // 7F.
        EXPECT_TRUE(t.ends_with(block ? "//FF\r\n" : "//7F\r\n"));
        EXPECT_EQ(t.find("\r\n\r\n"), common::Text::npos);
    }
}

// Each side output comes only from the node that owns it; the other nodes leave theirs empty.
TEST(EdidTreeClick, SideOutputsOfTheirNodesOnly) {
    const common::EdidImage img = click_image();
    const DbAddr db = edid_tree(img).db;

    const NodeText est = node_text(img, db, "block0_established", '.');
    ASSERT_TRUE(est.established);
    // One flag per established timing. Byte 35 bit 5 maps to index 2, and byte 36 bit 3 to index 8
    // + (7 − 3) = 12.
    std::array<bool, 17> expect{};
    expect[2] = expect[12] = true;  // 640x480@60 and 1024x768@60
    EXPECT_EQ(*est.established, expect);
    EXPECT_TRUE(est.text.starts_with("--- Established Timing I ---\r\n"));

    const NodeText spk = node_text(img, db, "block1_db_speaker", '.');
    ASSERT_TRUE(spk.speakers);
    SpeakerPics pics{};
    // Speaker byte 0x0B sets bits 0, 1 and 3: FL/FR, LFE and RL/RR. FL/FR and RL/RR each light two
    // pictures.
    pics[kPicFl] = pics[kPicFr] = pics[kPicLfe] = pics[kPicRl] = pics[kPicRr] = true;
    EXPECT_EQ(*spk.speakers, pics);
    EXPECT_TRUE(spk.text.ends_with("Speaker Allocation =\r\n FL/FR  LFE  RL/RR  "));

    const NodeText vendor = node_text(img, db, "block0_vendor", '.');
    // Bytes 78 56 34 12 are read little-endian as 0x12345678, printed in decimal as 305419896.
    EXPECT_EQ(vendor.serial_no, 0x12345678u);
    EXPECT_NE(vendor.text.find("Serial Number = 305419896\r\n"), common::Text::npos);
}

// Every real EDID builds a tree whose keys are unique, whose parents come
// before their children, and every node of which answers a click. EdidImage
// throws on any index past byte 255.
TEST(EdidTreeSamples, EveryNodeOfEverySampleAnswersAClick) {
    // Each sample is loaded once with fill 0x00 and once with 0xFF.
    for (uint8_t fill : {uint8_t(0x00), uint8_t(0xFF)}) {
        const std::vector<test::Sample> samples = test::load_samples(fill);
        ASSERT_FALSE(samples.empty()) << "no EDID samples in " << VELMAR_SAMPLES_DIR;
        for (const test::Sample& s : samples) {
            SCOPED_TRACE(s.name() + (fill ? " (FF)" : " (00)"));
            const EdidTree tree = edid_tree(s.img);
            ASSERT_FALSE(tree.nodes.empty());
            std::set<std::string> keys;
            int slots = 0;
            for (const TreeNode& n : tree.nodes) {
                // keys holds only the nodes seen so far, so a parent must come earlier in the list
                // than its child.
                EXPECT_TRUE(n.parent.empty() || keys.count(n.parent)) << n.key;
                // insert reports false for a key it already holds, which catches a duplicate.
                EXPECT_TRUE(keys.insert(n.key).second) << "twice: " << n.key;
                // Counts the nodes directly under block0_dt_mon, one per descriptor slot.
                if (n.parent == "block0_dt_mon") ++slots;
                EXPECT_NO_THROW(node_text(s.img, tree.db, n.key, ','));
            }
            // tree_order must visit every node exactly once, so no node may be left unreachable
            // from a root.
            EXPECT_EQ(tree_order(tree).size(), tree.nodes.size());
            if (tree.block1_is_cea) {
                EXPECT_EQ(slots, 4) << "one node group per descriptor";
            }
        }
    }
}

}  // namespace
}  // namespace velmar::decoder
