#pragma once

// Shared by the CEA-861 data block decoders (not part of the decoder's API).

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/text_helpers.h"

namespace velmar::decoder {

// One data block as the walk recorded it: its header index h and the bytes
// after it. Every data block decoder reads through here, so one rule decides
// what a block near the end of the image shows: a line or row is written only
// when every byte it needs exists, and the decoder stops at the first line
// that lacks one. A header index of 0 (no such block) or past the image gives
// no block at all.
class DataBlock {
  public:
    DataBlock(const common::EdidImage& img, int header) : img_(img), h_(header) {}

    bool present() const { return h_ != 0 && common::EdidImage::has(h_); }
    // Payload length, bits 4-0 of the header byte. Only for a present block.
    int length() const { return img_[h_] & 0x1F; }
    // True when the count bytes from header + offset on all exist.
    bool has(int offset, int count = 1) const { return present() && fits(h_ + offset, count); }
    // The byte at header + offset; has(offset) must hold.
    int operator[](int offset) const { return img_[h_ + offset]; }

  private:
    const common::EdidImage& img_;
    int h_;
};

}  // namespace velmar::decoder
