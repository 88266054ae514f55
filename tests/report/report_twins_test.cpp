#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "decoder/base_block.h"
#include "decoder/cea.h"
#include "report/build_report.h"
#include "report_fixture.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::Text;

// Images with a valid header and random content shaped like real EDIDs:
// descriptors of every kind in block 0, and mostly a CEA-861 extension whose
// data blocks are a random chain of the known kinds.
class ImageGen {
  public:
    explicit ImageGen(unsigned seed) : rng_(seed) {}

    EdidImage next() {
        EdidImage img;
        for (int i = 0; i < EdidImage::kSize; ++i) img[i] = byte();
        put_hex(img, 0, "00 FF FF FF FF FF FF 00");
        for (int s = 0; s < 4; ++s) descriptor(img, 54 + 18 * s);
        if (pick(4) != 0) cea(img);
        return img;
    }

  private:
    uint8_t byte() { return static_cast<uint8_t>(rng_() & 0xFF); }
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    void descriptor(EdidImage& img, int at) {
        static constexpr uint8_t kTags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFA, 0x10, 0xFB};
        if (pick(3) == 0) return;  // random bytes: mostly a detailed timing
        img[at] = 0;
        img[at + 1] = 0;
        img[at + 3] = kTags[pick(std::size(kTags))];
    }

    void cea(EdidImage& img) {
        img[128] = 2;
        // Mostly a sane offset; sometimes 0, 4, below 4 or past the block.
        static constexpr int kOdd[] = {0, 1, 2, 3, 4, 109, 127, 128, 200, 255};
        const int d = pick(5) == 0 ? kOdd[pick(std::size(kOdd))] : 4 + pick(100);
        img[130] = static_cast<uint8_t>(d);
        int h = 132;
        while (h < 128 + d && h < 250) {
            const int len = pick(12);
            static constexpr uint8_t kHeads[] = {0x20, 0x40, 0x60, 0x80, 0xE0, 0xE0, 0xE0, 0x00};
            const uint8_t head = kHeads[pick(std::size(kHeads))];
            img[h] = static_cast<uint8_t>(head | len);
            if (head == 0x60 && pick(2) == 0 && h + 3 < 256) put_hex(img, h + 1, "03 0C 00");
            if (head == 0xE0 && h + 1 < 256) img[h + 1] = static_cast<uint8_t>(pick(3) * 5 % 7);
            h += len + 1;
        }
    }

    std::mt19937 rng_;
};

Text twin(const char* heading, Text body) {
    return "\r\n" + Text(heading) + "\r\n" + body;
}

// Every section of the report is its decoder's own body with the report's
// prefix and suffix, and the sections come in the builder's order.
std::vector<Text> expected_sections(const EdidImage& img) {
    std::vector<Text> out;
    Text t;
    decoder::show_vendor_info(img, t);
    out.push_back("\r\n" + t);
    t.clear();
    decoder::show_basic_params(img, t);
    out.push_back("\r\n" + t + "\r\n");
    t.clear();
    decoder::show_color_info(img, t);
    out.push_back(twin("--- Color Characteristics ---", t));
    for (int n = 1; n <= 8; ++n) {
        t.clear();
        decoder::show_std_timing(img, 36 + 2 * n, t);
        out.push_back("--- Standard Timing " + std::to_string(n) + " ---\r\n" + t);
    }
    const decoder::DescTable b0 = decoder::arrange_descriptor(img, 0);
    int timing = 0;
    for (int s = 0; s < 4; ++s) {
        const auto& slot = b0.slot[static_cast<std::size_t>(s)];
        const int tag = b0.tag_index(slot.position);
        t.clear();
        if (slot.kind == 0xE0) {
            decoder::show_detail_timing(img, b0, slot.position, '.', t);
            out.push_back(twin(
                ("--- BK0.Detail Timing" + std::to_string(++timing) + " ---").c_str(), t + "\r\n"));
        } else if (slot.kind == 0xFA) {
            Text second;
            decoder::show_monitor_desc(img, tag, 0xE1, t);
            decoder::show_monitor_desc(img, tag, 0xE2, second);
            out.push_back(
                twin("*** Additional Standard Timings 9 ~ 14 ***", t + "\r\n\r\n" + second));
        } else {
            decoder::show_monitor_desc(img, tag, slot.kind, t);
            // The range limits heading stands on a line of its own in the report.
            out.push_back((slot.kind == 0xFD ? "\r\n\r\n" : "\r\n") + t);
        }
    }
    if (!decoder::block1_is_cea(img)) return out;

    t.clear();
    decoder::show_cea_header(img, t);
    out.push_back(twin("--- DTV Monitor Support ---", t + "\r\n"));
    decoder::DbAddr db;
    decoder::arrange_data_block(img, db);
    if (db.dtd_offset != 0 && db.dtd_offset != 4) {
        out.push_back("\r\n*** Data Block Collections ***\r\n");
        using Show = void (*)(const EdidImage&, const decoder::DbAddr&, Text&);
        struct Section {
            const char* heading;
            Show show;
        };
        const Section sections[] = {
            {"--- Audio Data Block ---", decoder::show_audio_block},
            {"--- Video Data Block ---", decoder::show_video_block},
            {"--- Vendor Specific Data Block ---", decoder::show_vsdb},
            {"--- Speaker Allocation Data Block ---", nullptr},
            {"--- Video Capability Data Block ---", decoder::show_vcap_block},
            {"--- Colorimetry Data Block ---", decoder::show_colorimetry_block},
        };
        for (std::size_t k = 0; k < std::size(sections); ++k) {
            if (db.addr[k] == 0) continue;
            t.clear();
            if (sections[k].show) {
                sections[k].show(img, db, t);
                out.push_back(twin(sections[k].heading, t));
            } else {
                // No diagram in the report: only the allocation line of the decoder's text.
                decoder::show_speaker_block(img, db, t);
                out.push_back(
                    twin(sections[k].heading,
                         "Speaker Allocation =\r\n" + t.substr(t.rfind("\r\n") + 2) + "\r\n"));
            }
        }
    }
    if (db.dtd_offset != 0) {
        const decoder::DescTable b1 = decoder::arrange_descriptor(img, 1);
        timing = 0;
        for (const auto& slot : b1.slot) {
            if (slot.kind != 0xE0) continue;
            t.clear();
            decoder::show_detail_timing(img, b1, slot.position, '.', t);
            out.push_back("\r\n\r\n--- BK1.Detail Timing" + std::to_string(++timing) + " ---\r\n" +
                          t);
        }
    }
    return out;
}

TEST(ReportTwins, SectionsAreTheDecodersBodiesInOrder) {
    ImageGen gen(20261214);
    for (int n = 0; n < 400; ++n) {
        common::Module m;
        m.decode_buf = gen.next();
        const Text r = report::build_report(m, kStamp);
        std::size_t pos = 0;
        const std::vector<Text> sections = expected_sections(m.decode_buf);
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const std::size_t at = r.find(sections[i], pos);
            ASSERT_NE(at, Text::npos) << "image " << n << ", section " << i << ":\n" << sections[i];
            pos = at + sections[i].size();
        }
        EXPECT_EQ(r.substr(pos).find("\r\n\r\nEND."), r.size() - pos - 8) << "image " << n;
    }
}

}  // namespace
}  // namespace velmar::test
