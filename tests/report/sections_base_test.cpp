/*
 * Checks that the base-block report writers append exactly the text of their decoder twins and
 * leave earlier report text untouched. The first test builds seeded random images whose descriptor
 * slots carry many tags. It then compares each writer with its decoder over every standard timing
 * entry, every descriptor kind and both decimal separators. The second test pins the exact output
 * for hand-built range limits and serial number descriptors, including the range limits section's
 * extra leading line end and kinds that append nothing.
 */
#include "report/sections_base.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "decoder/base_block.h"

namespace velmar::report {
namespace {

// Images whose descriptors take every tag the decoders know, at random.
common::EdidImage generated_image(std::mt19937& rng) {
    common::EdidImage img;
    // Every byte is random first, so any field not overwritten below still varies from image to
    // image.
    for (int i = 0; i < common::EdidImage::kSize; ++i) img[i] = static_cast<uint8_t>(rng());
    img[128] = 2;
    // Byte 130 locates the extension's descriptors (base 128 + img[130] below). One time in three
    // it is 4, giving base 132; otherwise it is any value, so slots can start late or not fit at
    // all, e.g. 250 gives base 378 and every slot is skipped.
    img[130] = static_cast<uint8_t>(rng() % 3 == 0 ? 4 : rng());
    const uint8_t tags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFA, 0xFB, 0x10};
    for (int base : {54, 128 + img[130]}) {
        for (int p = 0; p < 6; ++p) {
            // Slots are 18 bytes apart: base 54 gives 54, 72, 90, 108, 126, 144.
            const int start = base + 18 * p;
            if (start + 18 > 256 || rng() % 2) continue;  // leave a detailed timing
            // Zero first two bytes make the slot a display descriptor; byte 3 then takes one of
            // the seven tags.
            img[start] = 0;
            img[start + 1] = 0;
            img[start + 3] = tags[rng() % 7];
        }
    }
    return img;
}

// A twin appends its decoder's text and touches nothing written before; the
// range limits section alone starts with an extra line end.
TEST(SectionsBase, TwinsAppendTheirDecodersText) {
    // A fixed seed makes every run see the same 300 images.
    std::mt19937 rng(5102);
    const common::Text before = "earlier report text\r\n";
    for (int n = 0; n < 300; ++n) {
        const common::EdidImage img = generated_image(rng);
        SCOPED_TRACE("image " + std::to_string(n));

        // Eight two-byte standard timing entries, at offsets 38 to 52.
        for (int i = 38; i <= 52; i += 2) {
            common::Text shown, report = before;
            decoder::show_std_timing(img, i, shown);
            report_std_timing(img, i, report);
            EXPECT_EQ(report, before + shown);
        }
        for (int block : {0, 1}) {
            const decoder::DescTable t = decoder::arrange_descriptor(img, block);
            for (const decoder::DescSlot& s : t.slot) {
                // The writers take the tag byte's index, not the slot's start.
                const int tag_index = t.tag_index(s.position);
                // All kinds 0xE0 to 0xFF, including ones never written, so both sides also agree
                // on kinds they ignore.
                for (int kind = 0xE0; kind <= 0xFF; ++kind) {
                    common::Text shown, report = before;
                    decoder::show_monitor_desc(img, tag_index, kind, shown);
                    report_monitor_desc(img, tag_index, kind, report);
                    // Only a non-empty range limits section gets the extra CR LF; empty output
                    // means no lead either.
                    const common::Text lead = kind == 0xFD && !shown.empty() ? "\r\n" : "";
                    EXPECT_EQ(report, before + lead + shown) << "kind " << kind;
                }
                for (char sep : {'.', ','}) {
                    common::Text shown, report = before;
                    decoder::show_detail_timing(img, t, s.position, sep, shown);
                    report_detail_timing(img, t, s.position, sep, report);
                    EXPECT_EQ(report, before + shown);
                }
            }
        }
    }
}

TEST(SectionsBase, ReportHeadingsAndLineEnds) {
    common::EdidImage img;
    const uint8_t limits[] = {0, 0, 0, 0xFD, 0, 0x38, 0x4C, 0x1E, 0x53, 0x11, 0x00};
    const uint8_t serial[] = {0, 0, 0, 0xFF, 0, 'S', 'N', '1', 0x0A, ' '};
    for (int k = 0; k < 11; ++k) img[54 + k] = limits[k];
    // The serial text stops at the line feed, so the trailing space never reaches the report.
    for (int k = 0; k < 10; ++k) img[72 + k] = serial[k];

    struct Case {
        const char* name;
        int tag_index;
        int kind;
        const char* report;
    };
    const Case cases[] = {
        {"range limits after an empty line", 57, 0xFD,
         "x\r\n\r\n--- Monitor Range Limits ---\r\nMin Vertical Rate = 56 Hz\r\n"
         "Max Vertical Rate = 76 Hz\r\n\r\nMin Horizontal Rate = 30 KHz\r\n"
         "Max Horizontal Rate = 83 KHz\r\n\r\nMax Pixel Clock Rate = 170 MHz\r\n"
         "2nd Timing Formula = Not supported"},
        {"serial number directly after the text before", 75, 0xFF,
         "x\r\nMonitor Serial Number = SN1"},
        {"kind 0xE0 appends nothing", 57, 0xE0, "x\r\n"},
        {"kind 0xFA appends nothing", 57, 0xFA, "x\r\n"},
    };
    // Tag indexes 57 and 75 are the tag bytes of the slots at 54 and 72 (start + 3).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        common::Text report = "x\r\n";
        report_monitor_desc(img, c.tag_index, c.kind, report);
        EXPECT_EQ(report, c.report);
    }
}

}  // namespace
}  // namespace velmar::report
