#include "default_edid.h"

#include <cmath>
#include <cstring>

namespace velmar::sim {

namespace {

struct Dtd {
    int clock_10khz;
    int hactive, hblank, hsync_offset, hsync_width;
    int vactive, vblank, vsync_offset, vsync_width;
    int width_mm, height_mm;
};

// An 18-byte detailed timing descriptor; digital separate sync, both polarities positive.
void put_dtd(EdidBytes& e, int at, const Dtd& d) {
    uint8_t* p = e.data() + at;
    p[0] = d.clock_10khz & 0xFF;
    p[1] = d.clock_10khz >> 8;
    p[2] = d.hactive & 0xFF;
    p[3] = d.hblank & 0xFF;
    p[4] = ((d.hactive >> 8) << 4) | (d.hblank >> 8);
    p[5] = d.vactive & 0xFF;
    p[6] = d.vblank & 0xFF;
    p[7] = ((d.vactive >> 8) << 4) | (d.vblank >> 8);
    p[8] = d.hsync_offset & 0xFF;
    p[9] = d.hsync_width & 0xFF;
    p[10] = ((d.vsync_offset & 0x0F) << 4) | (d.vsync_width & 0x0F);
    p[11] = ((d.hsync_offset >> 8) << 6) | ((d.hsync_width >> 8) << 4) |
            ((d.vsync_offset >> 4) << 2) | (d.vsync_width >> 4);
    p[12] = d.width_mm & 0xFF;
    p[13] = d.height_mm & 0xFF;
    p[14] = ((d.width_mm >> 8) << 4) | (d.height_mm >> 8);
    p[15] = 0;
    p[16] = 0;
    p[17] = 0x1E;
}

// A monitor descriptor with a text: up to 13 characters, LF-terminated, blank-padded.
void put_text(EdidBytes& e, int at, uint8_t tag, const char* text) {
    uint8_t* p = e.data() + at;
    std::memset(p, 0, 5);
    p[3] = tag;
    std::size_t n = std::strlen(text);
    for (std::size_t i = 0; i < 13; ++i)
        p[5 + i] = i < n ? static_cast<uint8_t>(text[i]) : (i == n ? 0x0A : 0x20);
}

// Chromaticity coordinates as the 10-bit binary fractions of bytes 25..34.
void put_chroma(EdidBytes& e) {
    const double xy[8] = {0.640, 0.330, 0.300, 0.600, 0.150, 0.060, 0.3127, 0.3290};
    int v[8];
    for (int i = 0; i < 8; ++i) v[i] = static_cast<int>(std::lround(xy[i] * 1024)) & 0x3FF;
    e[25] = ((v[0] & 3) << 6) | ((v[1] & 3) << 4) | ((v[2] & 3) << 2) | (v[3] & 3);
    e[26] = ((v[4] & 3) << 6) | ((v[5] & 3) << 4) | ((v[6] & 3) << 2) | (v[7] & 3);
    for (int i = 0; i < 8; ++i) e[27 + i] = v[i] >> 2;
}

constexpr Dtd k1080p60{14850, 1920, 280, 88, 44, 1080, 45, 4, 5, 600, 340};
constexpr Dtd k720p60{7425, 1280, 370, 110, 40, 720, 30, 5, 5, 600, 340};
constexpr Dtd kSxga60{10800, 1280, 408, 48, 112, 1024, 42, 1, 3, 380, 300};

}  // namespace

void fix_checksums(EdidBytes& e) {
    for (int block = 0; block < 2; ++block) {
        int sum = 0;
        for (int i = 0; i < 127; ++i) sum += e[block * 128 + i];
        e[block * 128 + 127] = static_cast<uint8_t>((256 - sum % 256) % 256);
    }
}

EdidBytes default_edid(Connector c) {
    EdidBytes e{};
    const bool vga = c == Connector::VgaOut;
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::memcpy(e.data(), header, 8);
    // Manufacturer "VLM" in three 5-bit letters (A = 1).
    const int id = (('V' - 'A' + 1) << 10) | (('L' - 'A' + 1) << 5) | ('M' - 'A' + 1);
    e[8] = id >> 8;
    e[9] = id & 0xFF;
    const int product = 0x5100 + static_cast<int>(c);
    e[10] = product & 0xFF;
    e[11] = product >> 8;
    e[12] = 0x01 + static_cast<int>(c);  // serial number 0x00000101.. in bytes 12..15
    e[13] = 0x01;
    e[16] = 12;  // week
    e[17] = 36;  // 2026
    e[18] = 1;   // EDID 1.3
    e[19] = 3;
    e[20] = vga ? 0x0E : 0x80;  // analog: separate, composite and sync-on-green
    e[21] = vga ? 38 : 60;
    e[22] = vga ? 30 : 34;
    e[23] = 120;  // gamma 2.2
    e[24] = vga ? 0x0A : 0x0A;
    put_chroma(e);
    e[35] = 0x21;  // 640x480@60, 800x600@60
    e[36] = 0x08;  // 1024x768@60
    e[37] = 0x00;
    const uint8_t std_timings[16] = {0x81, 0x80, 0x81, 0xC0, 0xD1, 0xC0, 0x01, 0x01,
                                     0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01};
    std::memcpy(e.data() + 38, std_timings, 16);
    put_dtd(e, 54, vga ? kSxga60 : k1080p60);
    // Range limits: 56-75 Hz, 30-83 kHz, 170 MHz.
    const uint8_t range[18] = {0,  0, 0,    0xFD, 0,    56,   75,   30,   83,
                               17, 0, 0x0A, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    std::memcpy(e.data() + 72, range, 18);
    const char* names[] = {"VELMAR OUT", "VELMAR IN", "VELMAR VGA"};
    put_text(e, 90, 0xFC, names[static_cast<int>(c)]);
    put_text(e, 108, 0xFF, "SIM0001");
    e[126] = 1;

    // CEA-861 extension: video, audio, speaker and vendor blocks, then one DTD.
    e[128] = 0x02;
    e[129] = 0x03;
    int at = 132;
    auto put = [&](std::initializer_list<uint8_t> bytes) {
        for (auto b : bytes) e[at++] = b;
    };
    put({0x49, 0x90, 0x04, 0x03, 0x02, 0x01, 0x1F, 0x13, 0x05, 0x14});  // VICs, 16 native
    if (!vga) {
        put({0x23, 0x09, 0x07, 0x07});  // LPCM 2 ch, 32/44.1/48 kHz, 16/20/24 bit
        put({0x83, 0x01, 0x00, 0x00});  // FL/FR
        // IEEE OUI 00-0C-03 (little-endian), physical address 1.0.0.0 (2.0.0.0 for the input).
        put({0x65, 0x03, 0x0C, 0x00, c == Connector::HdmiIn ? uint8_t(0x20) : uint8_t(0x10), 0x00});
    }
    e[130] = static_cast<uint8_t>(at - 128);
    e[131] = vga ? 0x01 : 0xF1;  // underscan, basic audio, YCbCr 4:4:4 and 4:2:2; 1 native DTD
    put_dtd(e, at, k720p60);
    fix_checksums(e);
    return e;
}

}  // namespace velmar::sim
