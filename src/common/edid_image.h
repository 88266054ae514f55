#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace velmar::common {

// The eight bytes every EDID begins with.
inline constexpr std::array<uint8_t, 8> kEdidHeader = {0x00, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0x00};

// True when `bytes` begin with the EDID header; the test fails at the first byte that
// differs.
inline bool begins_with_edid_header(std::span<const uint8_t> bytes) {
    return bytes.size() >= kEdidHeader.size() &&
           std::equal(kEdidHeader.begin(), kEdidHeader.end(), bytes.begin());
}

// A 256-byte EDID image: block 0 is bytes 0..127, block 1 bytes 128..255.
// Every access is checked: no code can read or write past byte 255.
// Decoders test an index with has() before they read it.
class EdidImage {
  public:
    static constexpr int kSize = 256;
    static constexpr int kBlockSize = 128;

    EdidImage() { bytes_.fill(0); }
    explicit EdidImage(uint8_t fill) { bytes_.fill(fill); }

    static constexpr bool has(int i) { return i >= 0 && i < kSize; }

    uint8_t operator[](int i) const { return bytes_.at(check(i)); }
    uint8_t& operator[](int i) { return bytes_.at(check(i)); }

    void fill(uint8_t v) { bytes_.fill(v); }
    std::span<const uint8_t, kSize> bytes() const { return bytes_; }
    std::span<const uint8_t, kBlockSize> block(int n) const {
        return std::span<const uint8_t, kBlockSize>(bytes_.data() + (n ? kBlockSize : 0),
                                                    kBlockSize);
    }
    const uint8_t* data() const { return bytes_.data(); }

    bool operator==(const EdidImage&) const = default;

  private:
    static std::size_t check(int i) {
        if (!has(i)) throw std::out_of_range("EDID index past the image");
        return static_cast<std::size_t>(i);
    }
    std::array<uint8_t, kSize> bytes_;
};

}  // namespace velmar::common
