#include "decoder/base_block.h"

namespace velmar::decoder {

void show_vendor_info(const common::EdidImage&, common::Text&) {}
void show_basic_params(const common::EdidImage&, common::Text&) {}

}  // namespace velmar::decoder
