/*
 * Packs and unpacks the 32-bit serial number byte by byte. set_sn calls cal_checksum only after
 * all four bytes are stored, so the checksum covers the new number.
 */
#include "edid/serial.h"

#include "edid/checksum.h"

namespace velmar::edid {

uint32_t get_sn(const common::EdidImage& img) {
    return uint32_t(img[12]) | uint32_t(img[13]) << 8 | uint32_t(img[14]) << 16 |
           uint32_t(img[15]) << 24;
}

void set_sn(common::EdidImage& img, uint32_t serial_no) {
    for (int i = 0; i < 4; ++i) img[12 + i] = uint8_t(serial_no >> (8 * i));
    cal_checksum(img);
}

}  // namespace velmar::edid
