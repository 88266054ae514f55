/*
 * Writes the CEA extension header: the tag at byte 128, the revision at 129, and four capability
 * flags plus a native format count from byte 131.
 */
#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

void show_cea_header(const common::EdidImage& img, common::Text& out) {
    const int rev = img[129];
    const int flags = img[131];
    out += "Block Tag =" + num(img[128]) + ", CEA 861 Extension\r\n";
    out += "Revision = ";
    out += version_char(rev);
    out += "\r\n";
    out += common::Text("Underscan = ") + supported(flags & 0x80) + "\r\n";
    out += common::Text("Basic Audio = ") + supported(flags & 0x40) + "\r\n";
    out += common::Text("RGB/YCbCr444 = ") + supported(flags & 0x20) + "\r\n";
    out += common::Text("RGB/YCbCr422 = ") + supported(flags & 0x10) + "\r\n";
    // The low nibble counts native formats, and no line end follows it.
    out += "Native Format Number =" + num(flags & 0x0F);
}

}  // namespace velmar::decoder
