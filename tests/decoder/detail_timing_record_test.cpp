// A detailed timing node gives the timing it shows as values, and those as the record the
// picture of a timing is drawn from.

#include <gtest/gtest.h>

#include "base_fixture.h"
#include "common/timing_picture.h"
#include "decoder/detail_timing.h"
#include "decoder/edid_tree.h"

namespace velmar::decoder {
namespace {

using test::image_with;

// 1920x1080 at 148.5 MHz, digital separate sync, both polarities positive.
const std::vector<uint8_t> k1080p = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58,
                                     0x2C, 0x45, 0x00, 0xC4, 0x8E, 0x21, 0x00, 0x00, 0x1E};
// 640x480 at 25.175 MHz, digital separate sync, both polarities negative.
const std::vector<uint8_t> k480p = {0xD6, 0x09, 0x80, 0xA0, 0x20, 0xE0, 0x2D, 0x10, 0x10,
                                    0x60, 0xA2, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x18};

// Each case places descriptors into an image, finds the detail node by its key and compares the
// decoded DetailTiming and the picture drawn from it. The DetailTiming fields run pixel clock in
// 10 kHz units (14850 is 148.5 MHz), H active, H blank, V active, V blank, H front porch, H sync,
// V front porch, V sync, image width and height in mm, then the flags byte.
TEST(DetailTimingRecord, ADetailNodeGivesItsTimingInBothBlocks) {
    struct Case {
        const char* name;
        common::EdidImage img;
        const char* key;
        DetailTiming t;
        // Back porch is blanking minus front porch and sync: 280 - 88 - 44 = 148 and 45 - 4 - 5 =
        // 36 for 1080p, 160 - 16 - 96 = 48 and 45 - 10 - 2 = 33 for 480p.
        int back_porch_h, back_porch_v;
    } cases[] = {
        {"block 0, second descriptor",
         image_with({{54, k480p}, {72, k1080p}}),
         "block0_detail2",
         {14850, 1920, 280, 1080, 45, 88, 44, 4, 5, 708, 398, 0x1E},
         148,
         36},
        {"block 1, found through byte 130",
         image_with({{126, {1}}, {128, {2, 3, 4}}, {132, k480p}}),
         "block1_detail1",
         {2518, 640, 160, 480, 45, 16, 96, 10, 2, 0, 0, 0x18},
         48,
         33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In the second case byte 126 is 1, block 1 has tag 2 and revision 3, and a byte 130 of 4
        // puts its first detailed timing at 128 + 4 = 132.
        const EdidTree tree = edid_tree(c.img);
        const NodeText shown = node_text(c.img, tree.db, c.key, '.');
        ASSERT_TRUE(shown.detail_timing);
        EXPECT_EQ(*shown.detail_timing, c.t);
        const std::optional<common::TimingPicture> p =
            common::timing_picture(timing_record(*shown.detail_timing));
        ASSERT_TRUE(p);
        // Segment 3 of the line and of the frame must carry the back porch counts worked out
        // above.
        EXPECT_EQ(p->line.segments[3].count, c.back_porch_h);
        EXPECT_EQ(p->frame.segments[3].count, c.back_porch_v);
    }
    // Other nodes, a monitor descriptor's among them, show no timing.
    const common::EdidImage img = image_with({{54, k1080p}, {72, test::monitor(0xFC, "TV\n")}});
    // The monitor descriptor at 72 has tag 0xFC and text, so its node, like block 0's vendor and
    // name nodes, must yield no detail_timing.
    const EdidTree tree = edid_tree(img);
    for (const char* key : {"block0_vendor", "block0_name1", "block0_dt_mon"})
        EXPECT_FALSE(node_text(img, tree.db, key, '.').detail_timing) << key;
}

// The flags byte follows the EDID layout: bits 4-3 pick the sync kind (00 analog composite, 01
// bipolar analog composite, 10 digital composite, 11 digital separate); for digital separate bit 2
// is V and bit 1 H polarity, and for digital composite bit 1 is the polarity, so 0x1A gives H
// positive and V negative. Analog kinds give empty polarity strings.
TEST(DetailTimingRecord, TotalsDelaysAndPolaritiesOfTheRecord) {
    struct Case {
        const char* name;
        int flags;
        const char *hpol, *vpol;
    } cases[] = {
        {"digital separate, both positive", 0x1E, "POS", "POS"},
        {"digital separate, both negative", 0x18, "NEG", "NEG"},
        {"digital separate, H positive only", 0x1A, "POS", "NEG"},
        {"digital separate, V positive only", 0x1C, "NEG", "POS"},
        {"digital composite, positive", 0x12, "POS", "POS"},
        {"digital composite with serration, negative", 0x14, "NEG", "NEG"},
        {"analog composite: no polarity", 0x06, "", ""},
        {"bipolar analog composite: no polarity", 0x0A, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const common::TimingRecord r =
            timing_record({14850, 1920, 280, 1080, 45, 88, 44, 4, 5, 708, 398, c.flags});
        // Totals are active plus blank, 1920 + 280 = 2200 and 1080 + 45 = 1125, and the delays are
        // the front porches.
        EXPECT_EQ(r.htotal, 2200);
        EXPECT_EQ(r.hactive, 1920);
        EXPECT_EQ(r.hdelay, 88);
        EXPECT_EQ(r.hsw, 44);
        EXPECT_EQ(r.vtotal, 1125);
        EXPECT_EQ(r.vactive, 1080);
        EXPECT_EQ(r.vdelay, 4);
        EXPECT_EQ(r.vsw, 5);
        EXPECT_FLOAT_EQ(r.pix_f, 148.5f);
        EXPECT_EQ(r.hpol, QString::fromLatin1(c.hpol));
        EXPECT_EQ(r.vpol, QString::fromLatin1(c.vpol));
    }
}

}  // namespace
}  // namespace velmar::decoder
