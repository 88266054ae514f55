#include "decoder/cea.h"
#include "decoder/cea_block.h"

namespace velmar::decoder {

namespace {

// Which entry of the address table a header byte at h belongs to.
int kind_of(const common::EdidImage& img, int h) {
    switch (img[h] >> 5) {
        case 1:
            return kDbAudio;
        case 2:
            return kDbVideo;
        case 3:
            return kDbVsdb;
        case 4:
            return kDbSpeaker;
        case 7: {
            // An extended-tag header on the last byte has no room for its
            // extended tag: it counts as another kind.
            if (!common::EdidImage::has(h + 1)) return kDbOther;
            const int ext = img[h + 1];
            return ext == 0 ? kDbVcap : ext == 5 ? kDbColorimetry : kDbOther;
        }
        default:
            return kDbOther;  // tag codes 0, 5 and 6
    }
}

}  // namespace

void arrange_data_block(const common::EdidImage& img, DbAddr& db) {
    // Without data blocks the table keeps what it held, since nothing reads it.
    const int d = img[130];
    db.dtd_offset = d;
    if (!has_data_blocks(d)) return;
    db.addr.fill(0);
    // The collection runs from byte 132 to 128 + d - 1; a block's length is not
    // held against d, so the last of each kind wins even when it runs long.
    // An offset above 127 points past block 1: the walk then ends at the last
    // byte of the image instead of reading beyond it.
    for (int p = 4; p <= d - 1 && common::EdidImage::has(128 + p);) {
        const int h = 128 + p;
        db.addr[kind_of(img, h)] = h;
        p += (img[h] & 0x1F) + 1;
    }
}

void show_other_block(const common::EdidImage& img, const DbAddr& db, common::Text& out) {
    // Nothing of such a block is decoded: where it stands and its header byte.
    if (!DataBlock(img, db.addr[kDbOther]).present()) return;
    append_tag_lines(img, db.addr[kDbOther], out);
}

}  // namespace velmar::decoder
