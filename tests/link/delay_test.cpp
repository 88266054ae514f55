// The millisecond wait: its clock rule, and that it keeps events flowing.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "common/clock.h"

namespace velmar::test {
namespace {

TEST(Delay, ClockRule) {
    struct Case {
        const char* name;
        float seconds;
        uint32_t start;
        uint32_t read_step;  // clock advance per reading after the first
        uint32_t pass_step;  // clock advance per event pass
        int passes;          // event passes before it returns
    } cases[] = {
        {"OneMsNeedsTwo", 0.001f, 5000, 0, 1, 2},
        {"TenMsNeedsEleven", 0.01f, 5000, 0, 1, 11},
        {"FiftyMsNeedsFiftyOne", 0.05f, 5000, 0, 1, 51},
        {"OneSecondNeeds1001", 1.0f, 5000, 0, 1, 1001},
        {"AcrossTheWrap", 0.001f, 0xFFFFFFFFu, 0, 1, 2},
        {"CoarseClockOvershoots", 0.01f, 100, 0, 16, 1},
        {"TestBeforeFirstPass", 0.001f, 7, 5, 0, 0},
        {"ZeroNeedsOne", 0.0f, 0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        uint32_t now = c.start;
        bool first = true;
        auto clock = [&] {
            if (!first) now += c.read_step;
            first = false;
            return now;
        };
        int passes = 0;
        common::delay_on(c.seconds, clock, [&](float) {
            ++passes;
            now += c.pass_step;
        });
        EXPECT_EQ(passes, c.passes) << c.name;
    }
}

TEST(Delay, ProcessesEventsAndHonoursTheClock) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    const uint32_t t0 = common::timeGetTime();
    common::delay(0.001f);
    EXPECT_GE(common::timeGetTime() - t0, 2u);
    EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace velmar::test
