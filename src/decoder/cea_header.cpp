#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

void show_cea_header(const common::EdidImage& img, common::Text& out) {
    const int rev = img[129];
    const int flags = img[131];
    out += "Block Tag =" + num(img[128]) + ", CEA 861 Extension\r\n";
    // The revision shows as the character 48 + byte ('3' for 3); a byte of 208
    // or more has no one-byte character, so it shows as "?".
    out += "Revision = ";
    out += rev <= 207 ? static_cast<char>(48 + rev) : '?';
    out += "\r\n";
    out += common::Text("Underscan = ") + supported(flags & 0x80) + "\r\n";
    out += common::Text("Basic Audio = ") + supported(flags & 0x40) + "\r\n";
    out += common::Text("RGB/YCbCr444 = ") + supported(flags & 0x20) + "\r\n";
    out += common::Text("RGB/YCbCr422 = ") + supported(flags & 0x10) + "\r\n";
    out += "Native Format Number =" + num(flags & 0x0F);
}

}  // namespace velmar::decoder
