#pragma once

// Small pieces shared by the decoders: how a number becomes text, and the one
// bounds rule for a range of image bytes.

#include <cstdio>

#include "common/edid_image.h"
#include "common/text.h"

namespace velmar::decoder {

// A whole number as the decoded texts write it: a leading blank when it is not
// negative, so labels such as "Product Code =" carry no trailing blank.
inline common::Text num(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, v < 0 ? "%lld" : " %lld", v);
    return buf;
}

// A byte as exactly two upper-case hex digits (dumps and values after "0x").
inline common::Text hex2(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X", v & 0xFF);
    return buf;
}

// Flag words of the decoded texts.
inline const char* supported(bool bit) {
    return bit ? "Supported" : "Not Supported";
}
inline const char* present(bool bit) {
    return bit ? "Present" : "Not Present";
}

// A version or revision byte shows as the character 48 + byte (the digit for
// 0 to 9, a colon for 10). Bytes of 208 and more have no one-byte character:
// "?" stands there.
inline char version_char(int byte) {
    return byte + 48 <= 255 ? static_cast<char>(byte + 48) : '?';
}

// True when every byte of img[first .. first+count-1] exists. A decoder whose
// bytes run past the image appends nothing rather than reading beyond it.
inline bool fits(int first, int count) {
    return count >= 0 && common::EdidImage::has(first) &&
           (count == 0 || common::EdidImage::has(first + count - 1));
}

}  // namespace velmar::decoder
