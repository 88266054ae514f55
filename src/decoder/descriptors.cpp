#include "decoder/base_block.h"

namespace velmar::decoder {

DescTable arrange_descriptor(const common::EdidImage&, int) {
    return {};
}
void show_monitor_desc(const common::EdidImage&, int, int, common::Text&) {}

}  // namespace velmar::decoder
