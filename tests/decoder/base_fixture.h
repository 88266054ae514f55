#pragma once

// Test images for the base-block decoders: a valid EDID header, zeros, then
// the bytes a case sets.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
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

// The real EDIDs of the sample folders (256-byte ones and 128-byte base
// blocks, the latter with an all-zero block 1).
struct Sample {
    std::string name;
    common::EdidImage img;
};

inline std::vector<Sample> load_samples(const char* root) {
    std::vector<Sample> out;
    for (const char* sub : {"real", "real-128"}) {
        const std::filesystem::path dir = std::filesystem::path(root) / sub;
        if (!std::filesystem::is_directory(dir)) continue;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
            if (e.path().extension() != ".bin") continue;
            std::ifstream f(e.path(), std::ios::binary);
            const std::vector<char> raw{std::istreambuf_iterator<char>(f), {}};
            Sample s{std::string(sub) + "/" + e.path().filename().string(), {}};
            for (int i = 0; i < common::EdidImage::kSize && i < static_cast<int>(raw.size()); ++i)
                s.img[i] = static_cast<uint8_t>(raw[static_cast<std::size_t>(i)]);
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace velmar::test
