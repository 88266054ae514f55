/*
 * Decodes the speaker allocation, video capability and colorimetry data blocks. show_speaker_block
 * writes a diagram of speaker labels and then hands over to show_speaker_allocation. That function
 * appends the list of present speakers and returns which speaker pictures the view should switch
 * on. The capability and colorimetry decoders both read byte 2, the byte after the extended tag,
 * and write nothing when it is absent.
 */
#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

SpeakerPics show_speaker_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    // With no speaker block there is no diagram, and every picture stays off.
    if (!DataBlock(img, db.addr[kDbSpeaker]).present()) return {};
    // The view lays the speaker pictures over this diagram, next to each label.
    out +=
        "     FL   FLC   FC   FRC   FR\r\n"
        "\r\n\r\n\r\n"
        "                                LFE\r\n"
        "\r\n\r\n\r\n\r\n"
        "     RL   RLC   RC   RRC   RR\r\n"
        "\r\n\r\n";
    return show_speaker_allocation(img, db, out);
}

SpeakerPics show_speaker_allocation(const common::EdidImage& img, const DbAddr& db,
                                    common::Text& out) {
    struct Pair {
        const char* text;
        int pic1;
        int pic2;  // -1: a single speaker
    };
    // The entry index is the bit number of the allocation byte. For example, 0x0B (bits 0, 1 and
    // 3) writes "FL/FR  LFE  RL/RR  " and turns on FL, FR, LFE, RL and RR.
    static constexpr Pair kPairs[7] = {
        {"FL/FR  ", kPicFl, kPicFr},     {"LFE  ", kPicLfe, -1}, {"FC  ", kPicFc, -1},
        {"RL/RR  ", kPicRl, kPicRr},     {"RC  ", kPicRc, -1},   {"FLC/FRC  ", kPicFlc, kPicFrc},
        {"RLC/RRC  ", kPicRlc, kPicRrc},
    };
    SpeakerPics pics{};
    const DataBlock blk(img, db.addr[kDbSpeaker]);
    // Checked again here, because this function can also be called without show_speaker_block.
    if (!blk.present()) return pics;
    out += "Speaker Allocation =\r\n";
    // The allocation byte is read whatever the block's length says.
    if (!blk.has(1)) return pics;
    const int alloc = blk[1];
    out += " ";
    for (int bit = 0; bit < 7; ++bit) {
        if (!(alloc & (1 << bit))) continue;
        out += kPairs[bit].text;
        pics[kPairs[bit].pic1] = true;
        if (kPairs[bit].pic2 >= 0) pics[kPairs[bit].pic2] = true;
    }
    return pics;
}

void show_vcap_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    static constexpr const char* kScan[4] = {"Not Supported", "Always Overscan", "Always Underscan",
                                             "Both Over/Underscan"};
    const DataBlock blk(img, db.addr[kDbVcap]);
    // has() also fails for an absent block, because it requires present().
    if (!blk.has(2)) return;
    const int c = blk[2];
    // Three two-bit fields: bits 1-0 are CE, 3-2 are IT and 5-4 are PT. c = 0x1B gives CE "Both
    // Over/Underscan", IT "Always Underscan" and PT "Always Overscan".
    out += common::Text("CE Scan Behavior=") + kScan[c & 3] + "\r\n";
    out += common::Text("IT Scan Behavior=") + kScan[(c >> 2) & 3] + "\r\n";
    out += common::Text("PT Scan Behavior=") + kScan[(c >> 4) & 3] + "\r\n";
    out += "\r\n";
    out += common::Text("Quantization Range = ") + (c & 0x40 ? "Selectable" : "No Data");
}

void show_colorimetry_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    const DataBlock blk(img, db.addr[kDbColorimetry]);
    if (!blk.has(2)) return;
    const int c = blk[2];
    // With neither bit set the label stands alone. Only bit 1 set gives "/xvYCC709" with its
    // leading slash.
    out += "Colorimetry Support=";
    if (c & 0x01) out += "xvYCC601";
    if (c & 0x02) out += "/xvYCC709";
}

}  // namespace velmar::decoder
