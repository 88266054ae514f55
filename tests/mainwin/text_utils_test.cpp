/*
 * Checks the text helpers num3, pad_left, path_part and trim_tabs against tables of cases.
 * pad_left and trim_tabs take their text by reference, so each of their cases also checks that the
 * result was written back into the argument.
 */
#include "common/text_utils.h"

#include <gtest/gtest.h>

namespace velmar::common {
namespace {

// num3 pads with zeros to three digits, for example 7 gives "007". The cases stay within 0 to 999.
TEST(TextUtils, Num3WritesThreeDigits) {
    struct Case {
        int n;
        const char* want;
    } cases[] = {{0, "000"}, {7, "007"}, {41, "041"}, {255, "255"}, {999, "999"}};
    for (const auto& c : cases) EXPECT_EQ(num3(c.n), c.want) << c.n;
}

// pad_left trims blanks first. It then keeps the rightmost `width` characters, or pads on the left
// with the first character of `fill`. For example, " 5A " trims to "5A" and pads to "005A", while
// "1A2B3C" keeps "2B3C". A tab is not trimmed, so "\t1" pads to "0\t1".
TEST(TextUtils, PadLeftTrimsFillsOrCutsAndStoresBack) {
    struct Case {
        const char* name;
        const char* s;
        const char* fill;
        int width;
        const char* want;
    } cases[] = {
        {"blanks trimmed, then filled", " 5A ", "0", 4, "005A"},
        {"longer text keeps its rightmost characters", "1A2B3C", "0", 4, "2B3C"},
        {"exact width unchanged", "ABCD", "0", 4, "ABCD"},
        {"only the first fill character counts", "7", "xy", 3, "xx7"},
        {"empty text becomes all fill", "", "0", 2, "00"},
        {"tabs are not blanks", "\t1", "0", 3, "0\t1"},
    };
    for (const auto& c : cases) {
        QString s = c.s;
        QString fill = c.fill;
        EXPECT_EQ(pad_left(s, fill, c.width), c.want) << c.name;
        EXPECT_EQ(s, c.want) << c.name << ": result stored back";
    }
}

// Mode 0 gives the text before the last '/' and mode 2 the text after it, for example
// "/home/u/edid" and "a.hex". With no '/', the folder is empty and the file is the whole path. A
// backslash counts as an ordinary character.
TEST(TextUtils, PathPartSplitsAtTheLastSlash) {
    struct Case {
        const char* name;
        const char* path;
        int mode;
        const char* want;
    } cases[] = {
        {"empty path, folder", "", 0, ""},
        {"empty path, file", "", 2, ""},
        {"folder", "/home/u/edid/a.hex", 0, "/home/u/edid"},
        {"file", "/home/u/edid/a.hex", 2, "a.hex"},
        {"file at the root: folder is empty", "/a.hex", 0, ""},
        {"no separator: no folder", "a.hex", 0, ""},
        {"no separator: the whole path is the file", "a.hex", 2, "a.hex"},
        {"backslash is part of a file name", "/d/x\\y.hex", 2, "x\\y.hex"},
        {"trailing separator: empty file name", "/d/e/", 2, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(path_part(c.path, c.mode), c.want) << c.name;
}

// Blanks and tabs, in any mix, are removed from both ends, and those between other characters
// stay.
TEST(TextUtils, TrimTabsPeelsBlanksAndTabsAtBothEnds) {
    struct Case {
        const char* name;
        const char* s;
        const char* want;
    } cases[] = {
        {"only tabs and blanks", " \t \t ", ""},
        {"blank between two tabs at the start", "\t \t12 34", "12 34"},
        {"tabs at the end", "12 34\t \t", "12 34"},
        {"inner tabs kept", " 12\t34 ", "12\t34"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        QString s = c.s;
        EXPECT_EQ(trim_tabs(s), c.want) << c.name;
        EXPECT_EQ(s, c.want) << c.name << ": result stored back";
    }
}

}  // namespace
}  // namespace velmar::common
