#pragma once

// Test images for the base-block decoders: a valid EDID header, zeros, then
// the bytes a case sets.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/edid_image.h"

namespace velmar::test {

struct Bytes {
    int at;
    std::vector<uint8_t> bytes;
};

inline common::EdidImage image_with(std::initializer_list<Bytes> parts) {
    common::EdidImage img;
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i) img[i] = header[i];
    for (const Bytes& p : parts)
        for (std::size_t k = 0; k < p.bytes.size(); ++k)
            img[p.at + static_cast<int>(k)] = p.bytes[k];
    return img;
}

}  // namespace velmar::test
