// The picture of the selected timing beside its detail on Timing Select.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/view/timing_picture_view.h"
#include "panels/panels_fixture.h"

namespace velmar::test {
namespace {

// Returns the count of segment 0 of the shown picture's line, or -1 when the view holds no
// picture, so a missing picture fails an EXPECT_EQ instead of being dereferenced.
int active_pixels(const panels::view::TimingSelect& t) {
    const auto& p = t.pic_timing->picture();
    return p ? p->line.segments[0].count : -1;
}

TEST(TimingPicturePanel, FollowsTheSelectedTimingAndGoesWithThePanel) {
    common::TimingTable table = made_up_table(3, 2);
    table.timings[2].vtotal = 0;  // a record with no picture
    PanelsFixture f(table);
    f.area.show();
    // The picture is read only after Timing Select has been opened, and ASSERT ends the test if
    // the view is hidden.
    f.timing.cmd_timing_Click();
    ASSERT_TRUE(f.timing.pic_timing->isVisible());
    EXPECT_EQ(active_pixels(f.timing), 1920);
    EXPECT_EQ(f.timing.pic_timing->picture()->frame.segments[3].count, 36);

    f.desk.lstv_timing->select(2);
    f.timing.lstv_timing_Click();
    EXPECT_EQ(active_pixels(f.timing), 640);

    // select(3) reaches timings[2], the record whose vtotal was zeroed, so the list rows count
    // from 1.
    f.desk.lstv_timing->select(3);
    f.timing.lstv_timing_Click();
    EXPECT_TRUE(f.timing.pic_timing->isVisible());
    EXPECT_FALSE(f.timing.pic_timing->picture()) << "a zero total draws nothing";

    f.pattern.cmd_pattern_Click();
    EXPECT_FALSE(f.timing.pic_timing->isVisible());
}

TEST(TimingPicturePanel, LiesInTheDeskFrameAndOverlapsNoOtherControl) {
    PanelsFixture f;
    f.area.show();
    f.timing.cmd_timing_Click();
    const QRect pic = f.timing.pic_timing->geometry();
    EXPECT_GE(pic.height(), f.timing.pic_timing->picture_height());
    EXPECT_TRUE(f.desk.fra_desk->geometry().contains(pic));
    // Only direct children of the area are compared; the picture itself, the desk frame that must
    // contain it and hidden widgets are skipped.
    for (QWidget* w : f.area.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == f.timing.pic_timing || w == f.desk.fra_desk || !w->isVisible()) continue;
        EXPECT_FALSE(w->geometry().intersects(pic)) << w->metaObject()->className();
    }
}

}  // namespace
}  // namespace velmar::test
