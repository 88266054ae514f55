#include "edid/serial.h"

namespace velmar::edid {

uint32_t get_sn(const common::EdidImage& img) {
    return uint32_t(img[12]) | uint32_t(img[13]) << 8 | uint32_t(img[14]) << 16 |
           uint32_t(img[15]) << 24;
}

}  // namespace velmar::edid
