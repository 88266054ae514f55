#pragma once

// Report sections of a CEA-861 extension: each calls its decoder and adds
// only the report's heading and line ends.

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/cea.h"

namespace velmar::report {

void report_cea_header(const common::EdidImage& img, common::Text& report_text);
void report_audio_block(const common::EdidImage& img, const decoder::DbAddr& db,
                        common::Text& report_text);
void report_video_block(const common::EdidImage& img, const decoder::DbAddr& db,
                        common::Text& report_text);
void report_vsdb(const common::EdidImage& img, const decoder::DbAddr& db,
                 common::Text& report_text);
void report_speaker_block(const common::EdidImage& img, const decoder::DbAddr& db,
                          common::Text& report_text);
void report_vcap_block(const common::EdidImage& img, const decoder::DbAddr& db,
                       common::Text& report_text);
void report_colorimetry_block(const common::EdidImage& img, const decoder::DbAddr& db,
                              common::Text& report_text);

}  // namespace velmar::report
