#include "decoder/cea.h"

namespace velmar::decoder {

void arrange_data_block(const common::EdidImage& img, DbAddr& db) {}

}  // namespace velmar::decoder
