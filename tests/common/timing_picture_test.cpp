/*
 * Checks that timing_picture splits a timing record's horizontal and vertical counts into axes of
 * four segments, each with a polarity. It must give nothing for counts that cannot add up, and
 * sync_polarity must read the polarity text as expected.
 */
#include "common/timing_picture.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/timing_records.h"

namespace velmar::common {
namespace {

using test::k1080p60;
using test::k480p60;
using test::timing;

// Builds an expected axis with its segments in drawing order: active, front porch, sync, back
// porch.
TimingAxis axis(int total, int active, int front, int sync, int back, SyncPolarity pol) {
    return {total,
            {{{SegmentKind::Active, active},
              {SegmentKind::FrontPorch, front},
              {SegmentKind::Sync, sync},
              {SegmentKind::BackPorch, back}}},
            pol};
}

// The back porch is what is left of the total, for example 2200 - 1920 - 88 - 44 = 148 for 1080p
// and 798 - 768 - 3 - 7 = 20 for the 1280x768 frame. Zero-length porches still appear as segments,
// and empty or unknown polarity text gives Unknown.
TEST(TimingPicture, SegmentsOfALineAndAFrame) {
    const auto pos = SyncPolarity::Positive;
    const auto neg = SyncPolarity::Negative;
    struct Case {
        const char* name;
        TimingRecord r;
        TimingAxis line, frame;
    } cases[] = {
        {"1920x1080p60", k1080p60, axis(2200, 1920, 88, 44, 148, pos),
         axis(1125, 1080, 4, 5, 36, pos)},
        {"640x480p60", k480p60, axis(800, 640, 16, 96, 48, neg), axis(525, 480, 10, 2, 33, neg)},
        {"1280x768@60 with its mixed polarities",
         timing(1664, 1280, 64, 128, "NEG", 798, 768, 3, 7, "POS"),
         axis(1664, 1280, 64, 128, 192, neg), axis(798, 768, 3, 7, 20, pos)},
        {"no back porch and no front porch: still a picture",
         timing(1000, 900, 0, 100, "", 600, 590, 10, 0, "?"),
         axis(1000, 900, 0, 100, 0, SyncPolarity::Unknown),
         axis(600, 590, 10, 0, 0, SyncPolarity::Unknown)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TimingPicture> p = timing_picture(c.r);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->line, c.line);
        EXPECT_EQ(p->frame, c.frame);
    }
}

TEST(TimingPicture, NothingToDrawForARecordThatDoesNotAddUp) {
    const TimingRecord good = k480p60;
    struct Case {
        const char* name;
        void (*spoil)(TimingRecord&);
    } cases[] = {
        {"zero htotal", [](TimingRecord& r) { r.htotal = 0; }},
        {"zero vtotal", [](TimingRecord& r) { r.vtotal = 0; }},
        {"all zero", [](TimingRecord& r) { r = TimingRecord(); }},
        {"negative horizontal back porch", [](TimingRecord& r) { r.hdelay = 120; }},
        {"negative vertical back porch", [](TimingRecord& r) { r.vsw = 40; }},
        {"active beyond the total", [](TimingRecord& r) { r.vactive = 600; }},
        {"negative delay", [](TimingRecord& r) { r.hdelay = -16; }},
        {"negative sync width", [](TimingRecord& r) { r.vsw = -2; }},
        {"counts whose sum overflows an int",
         [](TimingRecord& r) {
             r.htotal = INT_MAX;
             r.hactive = INT_MAX;
             r.hdelay = INT_MAX;
         }},
    };
    // The untouched record must give a picture, so each failure below comes from its one change.
    ASSERT_TRUE(timing_picture(good));
    for (const auto& c : cases) {
        TimingRecord r = good;
        // With hdelay -16 the back porch would be 800 - 640 + 16 - 96 = 80, so that record is
        // refused for the negative delay itself, not for its porch.
        c.spoil(r);
        EXPECT_FALSE(timing_picture(r)) << c.name;
    }
}

// Only short forms are read, trimmed and in either case; a full word such as POSITIVE gives
// Unknown.
TEST(TimingPicture, PolarityFromTheRecordsText) {
    struct Case {
        const char* text;
        SyncPolarity pol;
    } cases[] = {
        {"POS", SyncPolarity::Positive},     {" pos ", SyncPolarity::Positive},
        {"+", SyncPolarity::Positive},       {"P", SyncPolarity::Positive},
        {"NEG", SyncPolarity::Negative},     {"neg", SyncPolarity::Negative},
        {"-", SyncPolarity::Negative},       {"", SyncPolarity::Unknown},
        {"POSITIVE", SyncPolarity::Unknown}, {"0", SyncPolarity::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sync_polarity(QString::fromLatin1(c.text)), c.pol) << '"' << c.text << '"';
}

}  // namespace
}  // namespace velmar::common
