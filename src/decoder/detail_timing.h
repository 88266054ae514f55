#pragma once

// The values of an 18-byte detailed timing descriptor, read once for the text the node and
// the report show and for the picture of the timing.

#include <optional>

#include "common/edid_image.h"
#include "decoder/base_block.h"

namespace velmar::common {
// In common/timing_table.h, which brings Qt; the decoder's headers stay free of it.
struct TimingRecord;
}  // namespace velmar::common

namespace velmar::decoder {

struct DetailTiming {
    int clock = 0;  // pixel clock, units of 10 kHz
    int h_active = 0, h_blank = 0, v_active = 0, v_blank = 0;
    int h_offset = 0, h_width = 0, v_offset = 0, v_width = 0;
    int h_size = 0, v_size = 0;  // image size, mm
    int flags = 0;               // byte 17
    bool operator==(const DetailTiming&) const = default;
};

// The detailed timing at `position` (1 to 7) of the block `table` arranged; nothing when
// the position is no slot or its 18 bytes are not all in the image.
std::optional<DetailTiming> read_detail_timing(const common::EdidImage& img, const DescTable& table,
                                               int position);

// The text of a detailed timing node: the values of `t`, its scanning, stereo and sync.
void show_detail_timing(const DetailTiming& t, char dec_sep, common::Text& out);

// The timing as a record of the generator's table: each total is active plus blanking, the
// sync offset is the delay. A digital separate sync gives each axis its own polarity, a
// digital composite one gives both its one polarity, an analog sync names none.
common::TimingRecord timing_record(const DetailTiming& t);

}  // namespace velmar::decoder
