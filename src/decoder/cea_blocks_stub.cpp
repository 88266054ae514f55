/*
 * Each CEA decoder here has an empty body and writes nothing. The speaker function returns an
 * array with every picture off.
 */
#include "decoder/cea.h"

namespace velmar::decoder {

void show_cea_header(const common::EdidImage& img, common::Text& out) {}
void show_audio_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {}
void show_video_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {}
void show_vsdb(const common::EdidImage& img, const DbAddr& db, common::Text& out) {}
std::array<bool, 11> show_speaker_block(const common::EdidImage& img, const DbAddr& db,
                                        common::Text& out) {
    return {};
}
void show_vcap_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {}
void show_colorimetry_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {}

}  // namespace velmar::decoder
