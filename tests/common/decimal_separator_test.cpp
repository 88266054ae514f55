/*
 * Checks that decimal_separator gives the locale's decimal point as one code-page byte, and the
 * period when that point has no byte.
 */
#include "common/decimal_separator.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace velmar::common {
namespace {

TEST(DecimalSeparator, OneByteOfTheCodePageOrThePeriod) {
    struct Case {
        const char* name;
        QLocale locale;
        char sep;
    } cases[] = {
        {"period", QLocale(QLocale::English, QLocale::UnitedStates), '.'},
        {"comma", QLocale(QLocale::German, QLocale::Germany), ','},
        {"comma in French", QLocale(QLocale::French, QLocale::France), ','},
        // The Arabic decimal separator U+066B has no byte in the code page.
        {"not in the code page", QLocale(QLocale::Arabic, QLocale::Egypt), '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decimal_separator(c.locale), c.sep);
    }
    // If the Arabic locale's data ever gave a separator that has a byte, the expected period would
    // no longer test the fallback, so this fails loudly.
    ASSERT_EQ(QLocale(QLocale::Arabic, QLocale::Egypt).decimalPoint(), QString(QChar(0x066B)))
        << "the locale data no longer gives the separator the last case needs";
}

}  // namespace
}  // namespace velmar::common
