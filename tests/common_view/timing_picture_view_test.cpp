/*
 * Checks the layout helpers behind TimingPictureView and the widget's drawing. timing_picture
 * turns a TimingRecord into line and frame axes, and segment_edges scales an axis into five pixel
 * edges. segment_label names a part with its count and sync polarity, and spread_labels shifts
 * label positions so they neither crowd each other nor leave the bounds. The drawing tests compare
 * grabbed images, so a record that yields no picture must paint exactly like an empty view.
 */
#include "common/view/timing_picture_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include "support/timing_records.h"

namespace velmar::common::view {
namespace {

using test::k1080p60;
using test::k480p60;

// The edges are the left end, then the ends of active, front porch, sync and back porch; in each
// case the last edge equals left plus width.
TEST(TimingPictureView, PartsAreDrawnToScale) {
    const TimingPicture hd = *timing_picture(k1080p60);
    const TimingPicture vga = *timing_picture(k480p60);
    struct Case {
        const char* name;
        TimingAxis axis;
        int left, width;
        std::array<int, 5> edges;
    } cases[] = {
        // 1920 of 2200 pixels in 550 is 480; 88 is 22, 44 is 11, 148 is 37.
        {"1080p60 line", hd.line, 4, 550, {4, 484, 506, 517, 554}},
        {"480p60 frame, a pixel a line", vga.frame, 0, 525, {0, 480, 490, 492, 525}},
        // 4 and 5 lines of 1125 in 450 are 1.6 and 2: rounded, not dropped.
        {"1080p60 frame", hd.frame, 0, 450, {0, 432, 434, 436, 450}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segment_edges(c.axis, c.left, c.width), c.edges) << c.name;
}

// Only sync parts get a polarity word, and only when it is known; without the name the label is
// the count alone, even for zero.
TEST(TimingPictureView, LabelsCarryTheCountAndTheSyncItsPolarity) {
    struct Case {
        TimingSegment s;
        SyncPolarity pol;
        bool with_name;
        const char* label;
    } cases[] = {
        {{SegmentKind::Active, 1920}, SyncPolarity::Positive, true, "Active 1920"},
        {{SegmentKind::FrontPorch, 88}, SyncPolarity::Positive, true, "Front porch 88"},
        {{SegmentKind::Sync, 44}, SyncPolarity::Positive, true, "Sync 44 POS"},
        {{SegmentKind::Sync, 2}, SyncPolarity::Negative, false, "2 NEG"},
        {{SegmentKind::Sync, 5}, SyncPolarity::Unknown, true, "Sync 5"},
        {{SegmentKind::BackPorch, 148}, SyncPolarity::Negative, true, "Back porch 148"},
        {{SegmentKind::BackPorch, 0}, SyncPolarity::Negative, false, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(segment_label(c.s, c.pol, c.with_name), QString::fromLatin1(c.label)) << c.label;
}

// Results are left x positions within 0 and 530, with at least 10 between labels. A label starts
// at its centre less half its width, is pushed left of its right neighbour when they would touch,
// and is held at the left bound even when that overlaps, as in the last case.
TEST(TimingPictureView, LabelsMoveApartAsLittleAsNeeded) {
    struct Case {
        const char* name;
        std::vector<int> centres, widths;
        std::vector<int> at;
    } cases[] = {
        {"room for each at its part", {100, 300}, {40, 40}, {80, 280}},
        // The porches and the sync of a line crowd at its right end.
        {"crowded at the right edge", {240, 490, 500, 510}, {80, 60, 60, 60}, {200, 330, 400, 470}},
        {"crowded at the left edge", {0, 5}, {40, 40}, {0, 50}},
        {"more than there is room for: in order, inside the edges",
         {10, 20, 30},
         {200, 200, 200},
         {0, 120, 330}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spread_labels(c.centres, c.widths, 0, 530, 10), c.at) << c.name;
}

// Renders a view at its preferred size, with no timing when r is null, into an image for pixel
// comparison.
QImage drawn(const TimingRecord* r) {
    TimingPictureView v;
    v.resize(v.sizeHint());
    if (r) v.set_timing(*r);
    return v.grab().toImage();
}

TEST(TimingPictureView, ATimingWithoutAPictureDrawsNothing) {
    const QImage blank = drawn(nullptr);
    const QImage hd = drawn(&k1080p60);
    EXPECT_NE(hd, blank);

    TimingRecord zero_total = k1080p60;
    zero_total.vtotal = 0;
    // An hdelay of 120 leaves 800 - 640 - 120 - 96 = -56 for the back porch.
    TimingRecord negative_back_porch = k480p60;
    negative_back_porch.hdelay = 120;
    for (const TimingRecord* r : {&zero_total, &negative_back_porch}) EXPECT_EQ(drawn(r), blank);

    // Polarity shows in the drawing, not only in a label.
    TimingRecord hd_negative = k1080p60;
    hd_negative.hpol = QStringLiteral("NEG");
    hd_negative.vpol = QStringLiteral("NEG");
    EXPECT_NE(drawn(&hd_negative), hd);

    // A picture goes when the next timing has none.
    TimingPictureView v;
    v.set_timing(k1080p60);
    ASSERT_TRUE(v.picture());
    v.set_timing(zero_total);
    EXPECT_FALSE(v.picture());
}

}  // namespace
}  // namespace velmar::common::view
