#include "decoder/base_block.h"

namespace velmar::decoder {

void show_detail_timing(const common::EdidImage&, const DescTable&, int, char, common::Text&) {}

}  // namespace velmar::decoder
