#pragma once

// Report twins of the base-block decoders: the decoder's own body plus the
// report's heading and line ends.

#include "common/edid_image.h"
#include "common/text.h"
#include "decoder/base_block.h"

namespace velmar::report {

void report_std_timing(const common::EdidImage& img, int index, common::Text& report_text);
void report_monitor_desc(const common::EdidImage& img, int tag_index, int kind,
                         common::Text& report_text);
void report_detail_timing(const common::EdidImage& img, const decoder::DescTable& table,
                          int position, char dec_sep, common::Text& report_text);

}  // namespace velmar::report
