#pragma once

// Test images with a CEA-861 extension in block 1, and a way to run any of
// the CEA-861 data block decoders by its kind.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/cea.h"

namespace velmar::test {

// Block 1 is a CEA-861 extension (tag 2, revision 3) whose data block
// collection holds `blocks` from byte 132 on; byte 130 ends the collection
// right behind them unless `d` says otherwise.
inline common::EdidImage cea_image(const std::vector<uint8_t>& blocks, int d = -1) {
    common::EdidImage img;
    img[128] = 0x02;
    img[129] = 0x03;
    for (std::size_t i = 0; i < blocks.size(); ++i) img[132 + static_cast<int>(i)] = blocks[i];
    img[130] = static_cast<uint8_t>(d >= 0 ? d : 4 + static_cast<int>(blocks.size()));
    return img;
}

// Writes bytes into an image from index `at` on, dropping those past the end.
inline void put(common::EdidImage& img, int at, const std::vector<uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (common::EdidImage::has(at + static_cast<int>(i)))
            img[at + static_cast<int>(i)] = bytes[i];
}

inline decoder::DbAddr walk(const common::EdidImage& img) {
    decoder::DbAddr db;
    decoder::arrange_data_block(img, db);
    return db;
}

using BlockDecoder =
    std::function<void(const common::EdidImage&, const decoder::DbAddr&, common::Text&)>;

// The decoder of each entry of the address table (the "other" entry has none).
inline const std::vector<std::pair<int, BlockDecoder>>& block_decoders() {
    static const std::vector<std::pair<int, BlockDecoder>> all = {
        {decoder::kDbAudio, decoder::show_audio_block},
        {decoder::kDbVideo, decoder::show_video_block},
        {decoder::kDbVsdb, decoder::show_vsdb},
        {decoder::kDbSpeaker, [](const common::EdidImage& img, const decoder::DbAddr& db,
                                 common::Text& out) { decoder::show_speaker_block(img, db, out); }},
        {decoder::kDbVcap, decoder::show_vcap_block},
        {decoder::kDbColorimetry, decoder::show_colorimetry_block},
    };
    return all;
}

// The text a decoder writes for the block whose header is at h.
inline common::Text decode_at(const BlockDecoder& f, int kind, const common::EdidImage& img,
                              int h) {
    decoder::DbAddr db;
    db.dtd_offset = img[130];
    db.addr[kind] = h;
    common::Text out;
    f(img, db, out);
    return out;
}

// A random image with a CEA-861 tag and a byte 130 drawn from the whole range.
inline common::EdidImage random_cea_image(std::mt19937& rng) {
    common::EdidImage img;
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < common::EdidImage::kSize; ++i) img[i] = static_cast<uint8_t>(byte(rng));
    img[128] = 0x02;
    return img;
}

}  // namespace velmar::test
