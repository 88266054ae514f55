#include "decoder/cea.h"

namespace velmar::decoder {

const std::array<const char*, 16> audio_format_names{};
const std::array<const char*, 60> vic_names{};

}  // namespace velmar::decoder
