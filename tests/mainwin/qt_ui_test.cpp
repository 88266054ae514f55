#include "mainwin/qt_ui.h"

#include <gtest/gtest.h>

namespace velmar::mainwin {
namespace {

TEST(QtUi, FilterPairsBecomeQtNameFilters) {
    struct Case {
        const char* name;
        const char* filter;
        QStringList want;
    } cases[] = {
        {"one pair", "Text (*.txt)|*.txt", {"Text (*.txt)"}},
        {"two pairs, description without patterns",
         "EDID hex|*.hex|EDID bin|*.bin",
         {"EDID hex (*.hex)", "EDID bin (*.bin)"}},
        {"several patterns", "EDID files (*.hex;*.bin)|*.hex;*.bin", {"EDID files (*.hex *.bin)"}},
        {"description shows other patterns than it matches", "All (*.*)|*", {"All (*)"}},
        {"dangling description ignored", "Text|*.txt|Orphan", {"Text (*.txt)"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qt_name_filters(c.filter), c.want) << c.name;
}

}  // namespace
}  // namespace velmar::mainwin
