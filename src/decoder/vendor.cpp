/*
 * Decodes the identification, video input and basic display bytes of an EDID base block into CR LF
 * text appended to `out`, which is never cleared. show_vendor_info covers bytes 8 to 20 and
 * returns the serial number it printed, so the caller can keep it beside the text;
 * show_basic_params covers bytes 21 to 24.
 */
#include "decoder/base_block.h"
#include "decoder/text_helpers.h"
#include "edid/serial.h"

namespace velmar::decoder {

uint32_t show_vendor_info(const common::EdidImage& img, common::Text& out) {
    // Bit 15 of the manufacturer word is ignored; no letter code is rejected
    // (0 is "@", 27 to 31 the characters after "Z").
    const int id = 256 * img[8] + img[9];
    out += "--- Vendor/Product Identification ---\r\n";
    out += "Manufacturer Name = ";
    // Three 5-bit letter codes, highest first, each shown as the character 64 + code: id 0x0421
    // gives 1, 1, 1, so "AAA".
    for (int shift : {10, 5, 0}) out += static_cast<char>(64 + ((id >> shift) & 31));
    out += "\r\n";
    // The product code is little-endian, byte 11 being the high byte.
    out += "Product Code =" + num(256 * img[11] + img[10]) + "\r\n";
    const uint32_t serial_no = edid::get_sn(img);
    out += "Serial Number =" + num(serial_no) + "\r\n";
    out += "Week of Manufacture =" + num(img[16]) + "\r\n";
    // The year is stored as an offset from 1990: 20 shows as 2010.
    out += "Year of Manufacture =" + num(img[17] + 1990) + "\r\n";
    out += "EDID Version = ";
    out += version_char(img[18]);
    out += '.';
    out += version_char(img[19]);
    out += "\r\n\r\n";

    const int input = img[20];
    out += "--- Video Input Definition ---\r\n";
    // Bit 7 set means a digital input; the analog fields below are then skipped by the early
    // return, which still hands back the serial number.
    if (input & 0x80) {
        out += "Signal Type = Digital\r\n";
        out += (input & 0x01) ? "DFP 1.x = Compatible\r\n" : "DFP 1.x = Not Compatible\r\n";
        return serial_no;
    }
    static constexpr const char* kLevels[4] = {"0.700/0.300", "0.714/0.286", "1.000/0.400",
                                               "0.700/0.000"};
    out += "Signal Type = Analog\r\n";
    // Bits 6 and 5 of byte 20 pick the level pair: 0x20 gives "0.714/0.286".
    out += common::Text("Signal Level (Video/Sync)= ") + kLevels[(input >> 5) & 3] + "\r\n";
    out += common::Text("Pedestal Setup = ") + ((input & 0x10) ? "YES" : "NO") + "\r\n";
    out += common::Text("Seperate Sync = ") + supported(input & 0x08) + "\r\n";
    out += common::Text("Composite Sync = ") + supported(input & 0x04) + "\r\n";
    out += common::Text("Sync On Green = ") + supported(input & 0x02) + "\r\n";
    out +=
        common::Text("Vs Serration = ") + ((input & 0x01) ? "Required" : "Not Required") + "\r\n";
    return serial_no;
}

void show_basic_params(const common::EdidImage& img, common::Text& out) {
    // Byte 23 holds gamma times 100 minus 100: 120 becomes 220 and prints "2.20".
    const int g = img[23] + 100;
    char gamma[8];
    std::snprintf(gamma, sizeof gamma, "%d.%02d", g / 100, g % 100);

    const int f = img[24];
    static constexpr const char* kTypes[4] = {"Mono/GrayScale", "RGB", "Non-RGB Multicolor",
                                              "Undefined"};
    out += "--- Basic Display Parameters ---\r\n";
    out += "Max Horizontal Size(cm) =" + num(img[21]) + "\r\n";
    out += "Max Vertical Size(cm) =" + num(img[22]) + "\r\n";
    out += common::Text("Gamma Value = ") + gamma + "\r\n\r\n";
    out += "--- Display Features ---\r\n";
    out += common::Text("Standby Mode = ") + supported(f & 0x80) + "\r\n";
    out += common::Text("Suspend Mode = ") + supported(f & 0x40) + "\r\n";
    out += common::Text("Active Off Mode = ") + supported(f & 0x20) + "\r\n";
    out += common::Text("Display Type = ") + kTypes[(f >> 3) & 3] + "\r\n";
    out += common::Text("Color Space = ") + ((f & 0x04) ? "Standard" : "Alternate") + "\r\n";
    out += common::Text("Preferred Timing = ") + ((f & 0x02) ? "1st Detail" : "None") + "\r\n";
    // Unlike the other lines, the last one gets no CR LF.
    out += common::Text("GTF Timing = ") + supported(f & 0x01);
}

}  // namespace velmar::decoder
