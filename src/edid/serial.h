#pragma once

#include <cstdint>

#include "common/edid_image.h"

namespace velmar::edid {

// The serial number lives in bytes 12 to 15 of an image, least significant byte first.
uint32_t get_sn(const common::EdidImage& img);

}  // namespace velmar::edid
