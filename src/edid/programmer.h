#pragma once

// The rules of the programmer dialog: the serial number box and its "+" and "-" steps, the
// serial number a production run may store, and the checksum an EEPROM programmer shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/edid_image.h"

namespace velmar::edid {

// The serial number box read as a number: blanks, tabs and line feeds are ignored wherever
// they stand; a decimal number (sign, digits, point, exponent) is read from the start up to
// the first character that cannot belong to it; a text that does not begin with one reads
// as 0. A number too large for a double reads as the largest one, of its sign.
double serial_box_value(std::string_view text);

// A number as the box shows it: decimal, no leading blank; whole numbers without a point.
std::string number_text(double n);

inline constexpr double kMaxSerial = 4294967295.0;

// What "+" or "-" does to the number in the box: the next number, or the limit's message.
struct SerialStep {
    std::optional<double> value;
    const char* message = "";
};
SerialStep serial_add(double n);
SerialStep serial_sub(double n);

// The serial number a run stores: a whole number from 0 to 4294967295. Nothing for any other
// number, a fraction included: such a number is never stored, since bytes 12 to 15 hold a
// whole 32-bit number.
std::optional<uint32_t> serial_for_run(double n);

// The EEPROM sizes the checksum is taken over, index eeprom_size_idx (256 << index bytes).
inline constexpr std::array<const char*, 4> kEepromSizes = {
    " 2 KBits( 256 Bytes)",
    " 4 KBits( 512 Bytes)",
    " 8 KBits(1024 Bytes)",
    "16 KBits(2048 Bytes)",
};

// The checksum an EEPROM programmer shows for an image in an EEPROM of 256 << size_idx
// bytes: the sum of the image's bytes, plus 255 for every byte beyond them when the unused
// bytes read FF (unused_fill 1). "0x" and the sum in upper-case hex without leading zeros,
// or with `four_digits` exactly its last four hex digits.
std::string programmer_checksum(const common::EdidImage& img, int size_idx, int unused_fill,
                                bool four_digits);

}  // namespace velmar::edid
