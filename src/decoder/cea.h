#pragma once

// Decoders of a CEA-861 extension in block 1: the data block walk, the
// extension header and the audio, video, vendor-specific, speaker
// allocation, video capability and colorimetry blocks. Each appends its
// text (Windows-1252, CR LF) and returns side outputs as values.
// A data block decoder writes nothing for an absent block (entry 0); for a
// block whose bytes run past byte 255 it writes the whole lines whose bytes
// exist and stops at the first that lacks one.

#include <array>

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/edid_facts.h"

namespace velmar::decoder {

// Where the data blocks of the extension lie. addr[k] is the image index of
// the header byte of the last block of kind k, or 0 when there is none.
struct DbAddr {
    int dtd_offset = 0;         // byte 130
    std::array<int, 7> addr{};  // audio, video, VSDB, speaker, vcap, colorimetry, other
};

enum DbKind : int {
    kDbAudio = 0,
    kDbVideo = 1,
    kDbVsdb = 2,
    kDbSpeaker = 3,
    kDbVcap = 4,
    kDbColorimetry = 5,
    kDbOther = 6,
};

// Byte 130, the offset of the first detailed timing, also says what the
// extension holds: 0 neither data blocks nor detailed timings, 4 detailed
// timings only.
constexpr bool has_data_blocks(int dtd_offset) {
    return dtd_offset != 0 && dtd_offset != 4;
}
constexpr bool has_block1_timings(int dtd_offset) {
    return dtd_offset != 0;
}

// Walks the data block collection of block 1. Keeps addr when byte 130 is 0 or 4.
void arrange_data_block(const common::EdidImage& img, DbAddr& db);

inline bool block1_is_cea(const common::EdidImage& img) {
    return img[128] == kCeaExtensionTag;
}

extern const std::array<const char*, 16> audio_format_names;
extern const std::array<const char*, 60> vic_names;

void show_cea_header(const common::EdidImage& img, common::Text& out);
void show_audio_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);
void show_video_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);
void show_vsdb(const common::EdidImage& img, const DbAddr& db, common::Text& out);
// The eleven speaker pictures of the translate view, in the order the view
// hides them. show_speaker_block returns which of them show; hiding them
// again at the next node click is the view's job.
enum SpeakerPic : int {
    kPicFl = 0,
    kPicFlc,
    kPicFc,
    kPicFrc,
    kPicFr,
    kPicLfe,
    kPicRl,
    kPicRlc,
    kPicRc,
    kPicRrc,
    kPicRr,
};
using SpeakerPics = std::array<bool, 11>;
// The speaker position of each picture, in the order above; the view names the
// picture of position p "pic_speaker_" p.
inline constexpr std::array<const char*, 11> kSpeakerPicNames = {
    "fl", "flc", "fc", "frc", "fr", "lfe", "rl", "rlc", "rc", "rrc", "rr"};

// The speaker diagram, then the allocation lines of show_speaker_allocation.
SpeakerPics show_speaker_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);
// "Speaker Allocation =" and the line of allocated pairs (no line end after it):
// the body that the speaker block shares with its report section.
SpeakerPics show_speaker_allocation(const common::EdidImage& img, const DbAddr& db,
                                    common::Text& out);
void show_vcap_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);
void show_colorimetry_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);
// The last block of any other kind: "Tag address = 0x" with its header index
// and "Tag data = 0x" with its header byte (no line end after it).
void show_other_block(const common::EdidImage& img, const DbAddr& db, common::Text& out);

}  // namespace velmar::decoder
