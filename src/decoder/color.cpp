#include "decoder/base_block.h"

namespace velmar::decoder {

common::Text cal_chroma(int, int) {
    return {};
}
void show_color_info(const common::EdidImage&, common::Text&) {}
std::array<bool, 17> show_established(const common::EdidImage&, common::Text&) {
    return {};
}
void show_std_timing(const common::EdidImage&, int, common::Text&) {}

}  // namespace velmar::decoder
