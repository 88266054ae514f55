// libFuzzer target: any text, however far from hex text, parses without reading past its end
// or storing past byte 255, and the bytes after the parsed ones are FF when asked for.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "edid/hex_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velmar::common::Text text(reinterpret_cast<const char*>(data), size);
    for (const bool fill : {false, true}) {
        velmar::common::EdidImage img(0x5A);
        const std::size_t n = velmar::edid::win2buff(text, img, fill);
        if (n > 256) std::abort();
        for (int i = int(n); i < 256; ++i)
            if (img[i] != (fill ? 0xFF : 0x5A)) std::abort();
    }
    return 0;
}
