#pragma once

// Test images for the base-block decoders: a valid EDID header, zeros, then
// the bytes a case sets.

#include <cstdint>
#include <initializer_list>
#include <string>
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

// Descriptor bytes. A detailed timing needs only a non-zero pixel clock byte
// to be classified; a monitor descriptor has a zero clock, its tag in byte 3
// and its text from byte 5 on.
inline const std::vector<uint8_t> kDtd = {0x01, 0x1D};
inline std::vector<uint8_t> monitor(uint8_t tag, const std::string& text = {}) {
    const std::string bytes = std::string(3, '\0') + static_cast<char>(tag) + '\0' + text;
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace velmar::test
