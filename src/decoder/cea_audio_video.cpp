/*
 * Decodes the audio and video data blocks of a CEA extension into text lines. Every byte is read
 * through DataBlock, so output stops at the first descriptor that runs past the image's end. Each
 * audio descriptor takes three bytes: the first gives the format and channel count, the second the
 * sampling rates, and the third a format-dependent field. Each byte of the video block is one
 * descriptor, giving a VIC and its native flag.
 */
#include <cstdio>

#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

void show_audio_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    const DataBlock blk(img, db.addr[kDbAudio]);
    if (!blk.present()) return;
    // Three bytes a descriptor, rounded to the nearest: a length of 3k + 2
    // gives one more descriptor, whose last byte is the one after the block.
    const int count = (blk.length() + 1) / 3;
    // Bit k of the rate byte selects entry k, and the later entries carry a leading slash so that
    // set bits read as a run: bits 0 and 2 give "32/48".
    static constexpr const char* kRates[7] = {"32",  "/44.1",  "/48", "/88.2",
                                              "/96", "/176.4", "/192"};
    static constexpr const char* kSizes[3] = {"16", "/20", "/24"};
    for (int k = 0; k < count; ++k) {
        const int at = 1 + 3 * k;
        if (!blk.has(at)) return;
        const int b1 = blk[at];
        // Bits 6-3 give 0 to 15, so the format always indexes inside the 16-entry name table.
        const int format = (b1 >> 3) & 0x0F;
        out += common::Text("Audio Format = ") + audio_format_names[format] + "\r\n";

        if (!blk.has(at + 1)) return;
        const int rates = blk[at + 1];
        out += "Sampling Rate(KHz) = ";
        for (int bit = 0; bit < 7; ++bit)
            if (rates & (1 << bit)) out += kRates[bit];
        out += "\r\n";

        out += "Max number of channels = ";
        // Bits 2-0 plus one give 1 to 8 channels, so one digit is enough: low bits 5 print '6'.
        out += static_cast<char>('0' + (b1 & 0x07) + 1);
        // Only formats 1 to 8 use the third byte. Any other format goes straight from the channel
        // line to the blank line.
        if (format >= 1 && format <= 8) {
            out += "\r\n";
            if (!blk.has(at + 2)) return;
            const int b3 = blk[at + 2];
            if (format == 1) {
                out += "Bit per Sample(bit) = ";
                for (int bit = 0; bit < 3; ++bit)
                    if (b3 & (1 << bit)) out += kSizes[bit];
            } else {
                // The third byte counts units of 8 kHz: 80 prints 640.
                out += "Max bit rate =" + num(8 * b3) + " KHz";
            }
        }
        out += "\r\n\r\n";
    }
}

void show_video_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    const DataBlock blk(img, db.addr[kDbVideo]);
    if (!blk.present()) return;
    for (int i = 1; i <= blk.length(); ++i) {
        if (!blk.has(i)) return;
        const int b = blk[i];
        // Bit 7 marks the native format and bits 6-0 hold the VIC. A VIC from 60 to 127 lies past
        // the name table and prints "Reserved".
        const int vic = b & 0x7F;
        char code[8];
        // A VIC is at most 127, so three digits, the blank and the terminator fit in 8 bytes.
        // Values below 10 are padded to two columns.
        std::snprintf(code, sizeof code, "%2d ", vic);
        out += code;
        out += vic < static_cast<int>(vic_names.size()) ? vic_names[vic] : "Reserved";
        if (b & 0x80) out += " is Native";
        out += "\r\n";
    }
}

}  // namespace velmar::decoder
