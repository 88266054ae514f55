// libFuzzer target: any file read as a ".hex" EDID file is read without reading past its end,
// gives no more bytes than it has characters, and whatever bytes it gives come back the same
// through the window text and both saved layouts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "edid/hex_file.h"
#include "edid/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmar::edid;
    const HexFile file = read_hex_file(std::string_view(reinterpret_cast<const char*>(data), size));
    if (file.bytes.size() > size) std::abort();
    const velmar::common::Text window = bytes_text(file.bytes);
    if (walk_hex_text(window, SIZE_MAX) != file.bytes) std::abort();
    for (const velmar::common::Text& saved : {simple_hex_file(window), c_hex_file(window)}) {
        const HexFile back = read_hex_file(saved);
        if (!back.ok || back.bytes != file.bytes) std::abort();
    }
    return 0;
}
