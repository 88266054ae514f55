#pragma once

#include <QString>
#include <cstdint>

#include "common/edid_image.h"

namespace velmar::common {

// Programmer dialog modes.
enum DiagMode : int {
    kDiagHexLayout = 1,  // choose the .hex layout
    kDiagSerialRun = 2,  // serial-number write and verify
    kDiagIdle = 3,
    kDiagSumWrite = 5,  // checksum of the WRITE image
    kDiagSumRead = 6,   // checksum of the READ image
};

// The program-wide state that several windows share. One instance lives for
// the whole run, owned by the main window and handed to whoever needs it.
struct Module {
    EdidImage read_buf;    // the EDID last read from the sink
    EdidImage write_buf;   // the EDID to write
    EdidImage decode_buf;  // the image the tree and the report decode

    uint32_t serial_no = 0;
    int diag_mode = kDiagIdle;
    bool read_ok = false;
    bool diag_pass = false;
    bool block1_is_cea = false;

    // Programmer options, stored in the settings file.
    int eeprom_size_idx = 0;  // 0..3: 256, 512, 1024, 2048 bytes
    int unused_fill = 0;      // 0: unused bytes 0x00, 1: 0xFF
    int sum_4digits = 0;      // 1: only the lower four hex digits are shown
    int hex_type = 0;         // layout of saved .hex files: 1 simple, any other C-language

    QString edid_file;  // the EDID file last opened, clicked or saved
};

// Picks an image by id: 1 write_buf, 2 read_buf, anything else decode_buf.
inline EdidImage& image_by_id(Module& m, int id) {
    return id == 1 ? m.write_buf : id == 2 ? m.read_buf : m.decode_buf;
}
inline const EdidImage& image_by_id(const Module& m, int id) {
    return id == 1 ? m.write_buf : id == 2 ? m.read_buf : m.decode_buf;
}

}  // namespace velmar::common
