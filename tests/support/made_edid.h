#pragma once

#include <cstdint>

#include "common/edid_image.h"
#include "edid/checksum.h"

namespace velmar::test {

// A valid EDID of its own for each seed: the header, a pattern, correct checksums.
inline common::EdidImage sample_edid(uint8_t seed) {
    common::EdidImage img;
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 256; ++i) img[i] = uint8_t(seed + i * 3);
    for (int i = 0; i < 8; ++i) img[i] = header[i];
    img[128] = 0x02;
    img[127] = edid::block_checksum(img, 0);
    img[255] = edid::block_checksum(img, 1);
    return img;
}

}  // namespace velmar::test
