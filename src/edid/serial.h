#pragma once

#include <cstdint>

#include "common/edid_image.h"

namespace velmar::edid {

// The serial number lives in bytes 12 to 15 of an image, least significant byte first.
uint32_t get_sn(const common::EdidImage& img);

// Stores serial_no into bytes 12 to 15 and recomputes byte 127 so that block 0 stays correct.
void set_sn(common::EdidImage& img, uint32_t serial_no);

}  // namespace velmar::edid
