/*
 * Checks the programmer's helper functions. programmer_checksum sums the image as an EEPROM of a
 * chosen size with a chosen fill. serial_box_value reads the serial-number box and number_text
 * shows a number. serial_add and serial_sub step that number or give a limit message, and
 * serial_for_run decides whether the number can be stored for a run.
 */
#include "edid/programmer.h"

#include <gtest/gtest.h>

#include <cfloat>

using velmar::common::EdidImage;
using namespace velmar::edid;

TEST(Programmer, ChecksumOfTheImageInAnEeprom) {
    EdidImage header_and_zeros;
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i) header_and_zeros[i] = header[i];
    struct Case {
        const char* name;
        EdidImage img;
        // size_idx selects an EEPROM size from kEepromSizes; fill 1 pads the bytes past the image
        // with FF, fill 0 with 00.
        int size_idx, fill;
        const char* full;
        const char* four;
    } cases[] = {
        {"all FF, 256 bytes", EdidImage(0xFF), 0, 0, "0xFF00", "0xFF00"},
        {"all FF, 256 bytes, fill FF adds nothing", EdidImage(0xFF), 0, 1, "0xFF00", "0xFF00"},
        {"all FF, 2048 bytes, fill FF", EdidImage(0xFF), 3, 1, "0x7F800", "0xF800"},
        {"all FF, 2048 bytes, fill 00", EdidImage(0xFF), 3, 0, "0xFF00", "0xFF00"},
        {"all FF, 512 bytes, fill FF", EdidImage(0xFF), 1, 1, "0x1FE00", "0xFE00"},
        {"header and zeros", header_and_zeros, 0, 0, "0x5FA", "0x05FA"},
        {"all zero", EdidImage(0x00), 2, 0, "0x0", "0x0000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(programmer_checksum(c.img, c.size_idx, c.fill, false), c.full) << c.name;
        EXPECT_EQ(programmer_checksum(c.img, c.size_idx, c.fill, true), c.four) << c.name;
    }
    // The size names are padded so that all of them have the same width.
    EXPECT_EQ(kEepromSizes[0], std::string(" 2 KBits( 256 Bytes)"));
    EXPECT_EQ(kEepromSizes[3], std::string("16 KBits(2048 Bytes)"));
}

TEST(Programmer, SerialBoxReadsItsLeadingNumber) {
    struct Case {
        const char* text;
        double value;
        const char* shown;
    } cases[] = {
        {"", 0, "0"},
        {"12345", 12345, "12345"},
        {"4294967296", 4294967296.0, "4294967296"},
        {"1.5", 1.5, "1.5"},
        {"-3", -3, "-3"},
        {"+5", 5, "5"},
        {".5", 0.5, "0.5"},
        {"1 2\t3\n4", 1234, "1234"},
        {"  77  ", 77, "77"},
        {"12abc", 12, "12"},
        {"abc", 0, "0"},
        {"1e3", 1000, "1000"},
        {"1E+3x", 1000, "1000"},
        {"1e", 1, "1"},
        {"1.2.3", 1.2, "1.2"},
        {"-", 0, "0"},
        {"-0", 0, "0"},
        {"1e400", DBL_MAX, "1.79769313486232E+308"},
        {"-1e400", -DBL_MAX, "-1.79769313486232E+308"},
        {"1e-400", 0, "0"},
        {"1e20", 1e20, "1E+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serial_box_value(c.text), c.value) << c.text;
        EXPECT_EQ(number_text(serial_box_value(c.text)), c.shown) << c.text;
    }
}

TEST(Programmer, PlusAndMinusSteps) {
    struct Case {
        const char* text;
        // Each step gives either a new value or a message, never both.
        const char* plus;  // the box afterwards, or the message
        const char* minus;
    } cases[] = {
        {"4294967294", "4294967295", "4294967293"},
        {"4294967295", "Max number of Serial Number is 4294967295", "4294967294"},
        {"4294967296", "Max number of Serial Number is 4294967295", "4294967295"},
        {"1", "2", "0"},
        {"0", "1", "Min number of Serial Number is 0"},
        {"", "1", "Min number of Serial Number is 0"},
        {"-3", "-2", "-4"},
        {"1.5", "2.5", "0.5"},
    };
    for (const auto& c : cases) {
        const double n = serial_box_value(c.text);
        for (const auto& [step, want] :
             {std::pair{serial_add(n), c.plus}, {serial_sub(n), c.minus}})
            EXPECT_EQ(step.value ? number_text(*step.value) : std::string(step.message), want)
                << c.text;
    }
}

// Storing needs a whole number from 0 to 4294967295; anything with a fraction, below zero or
// larger is refused.
TEST(Programmer, OnlyAWholeNumberInRangeIsStored) {
    struct Case {
        double n;
        std::optional<uint32_t> stored;
    } cases[] = {
        {0, 0u},
        {4294967295.0, 4294967295u},
        {305419896, 305419896u},
        {4294967296.0, std::nullopt},
        {1.5, std::nullopt},
        {-1, std::nullopt},
        {DBL_MAX, std::nullopt},
        {-0.5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(serial_for_run(c.n), c.stored) << c.n;
}
