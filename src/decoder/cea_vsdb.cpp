#include <algorithm>

#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

namespace {

// The HDMI fields, each group only as far as the block's length reaches.
void show_hdmi_fields(const DataBlock& blk, common::Text& out) {
    const int len = blk.length();
    if (len >= 5) {
        // The label reads no byte: it stands even when the image ends before the address.
        out += "CEC Physical Address A.B.C.D =\r\n";
        if (!blk.has(4, 2)) return;
        const int ab = blk[4], cd = blk[5];
        out += "   " + num(ab >> 4) + " ." + num(ab & 0x0F) + " ." + num(cd >> 4) + " ." +
               num(cd & 0x0F) + "\r\n";
    }
    if (len >= 6) {
        if (!blk.has(6)) return;
        const int f = blk[6];
        out += common::Text("Supports_AI = ") + supported(f & 0x80) + "\r\n";
        out += "Deep Color(bit) = ";
        if (f & 0x40) out += "48/";
        if (f & 0x20) out += "36/";
        if (f & 0x10) out += "30";
        if (!(f & 0x70)) out += "Not Supported";
        out += "\r\n";
        out += common::Text("YCbCr444 Deep Color = ") + supported(f & 0x08) + "\r\n";
        out += common::Text("DVI Dual Link = ") + supported(f & 0x01) + "\r\n";
    }
    if (len >= 7) {
        if (!blk.has(7)) return;
        out += "Max TMDS Clock =" + num(5 * blk[7]) + " MHz\r\n";
    }
    if (len >= 8) {
        if (!blk.has(8)) return;
        const int f = blk[8];
        out += common::Text("Latency Fields = ") + present(f & 0x80) + "\r\n";
        out += common::Text("Interlaced Latency Fields = ") + present(f & 0x40) + "\r\n";
    }
}

// Any other registration id: the payload after the id, five bytes a row; a
// block of three bytes or fewer has the label alone.
void show_payload_rows(const DataBlock& blk, common::Text& out) {
    out += "Payload =\r\n";
    const int last = blk.length();  // payload bytes are header + 4 .. header + length
    for (int first = 4; first <= last; first += 5) {
        const int count = std::min(5, last - first + 1);
        if (!blk.has(first, count)) return;
        for (int i = 0; i < count; ++i) out += hex2(blk[first + i]) + " ";
        out += "\r\n";
    }
}

}  // namespace

void show_vsdb(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    const DataBlock blk(img, db.addr[kDbVsdb]);
    if (!blk.present()) return;
    const int len = blk.length();
    out += "VSDB block size =" + num(len) + "\r\n";
    // The id is read from the three bytes after the header whatever the length
    // says, so a block shorter than its id shows the bytes that follow it; only
    // an id that would lie past the image's end is not shown.
    if (!blk.has(1, 3)) return;
    out += "IEEE Registration Id = 0x" + hex2(blk[3]) + hex2(blk[2]) + hex2(blk[1]) + "\r\n";
    // The HDMI licensing id 00-0C-03, stored least significant byte first.
    if (blk[1] == 0x03 && blk[2] == 0x0C && blk[3] == 0x00)
        show_hdmi_fields(blk, out);
    else
        show_payload_rows(blk, out);
}

}  // namespace velmar::decoder
