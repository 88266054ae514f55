#include "common/time_texts.h"

#include <gtest/gtest.h>

namespace velmar::common {
namespace {

// A report's title line names the local time of day: the long time format's time zone is
// left out, whatever the locale puts where.
TEST(TimeTexts, LongTimeWithoutItsZoneAndShortDate) {
    const QDateTime when(QDate(2024, 1, 2), QTime(15, 4, 5));
    struct Case {
        const char* name;
        QLocale locale;
        Text time, date;
    } cases[] = {
        {"zone last", QLocale(QLocale::German, QLocale::Germany), "15:04:05", "02.01.24"},
        {"zone after AM/PM", QLocale(QLocale::English, QLocale::UnitedStates), "3:04:05 PM",
         "1/2/24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.locale.timeFormat(QLocale::LongFormat).indexOf(QLatin1Char('t')), -1);
        const TimeDateTexts t = time_date_texts(when, c.locale);
        EXPECT_EQ(t.time, c.time);
        EXPECT_EQ(t.date, c.date);
    }
}

}  // namespace
}  // namespace velmar::common
