/*
 * Runs every base-block decoder over sample EDID files and generated images and checks that each
 * run returns. decode_everything calls each decoder, trying every monitor kind on every slot of
 * both blocks. A second test compares the decoded vendor and descriptor texts with the maker
 * letters and product code in each file name and with the traits listed for the file. A third
 * sweeps all 256 values of byte 130 over random images, with planted monitor descriptors on odd
 * rounds.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "base_fixture.h"
#include "decoder/base_block.h"
#include "support/samples.h"

namespace velmar::decoder {
namespace {

// The monitor tags plus kNone, so show_monitor_desc also runs with kinds the table did not give
// the slot.
constexpr std::array<DescKind, 7> kMonitorKinds = {
    DescKind::kSerialNumber, DescKind::kAsciiString,         DescKind::kName,
    DescKind::kRangeLimits,  DescKind::kStdTimingsFirstHalf, DescKind::kStdTimingsSecondHalf,
    DescKind::kNone,
};

// Every base-block decoder over one image, for both blocks and every slot and
// kind (not only the ones the table names). EdidImage throws on any index past
// byte 255, so a run that returns proves the decoders stayed inside the image.
common::Text decode_everything(const common::EdidImage& img) {
    common::Text out;
    show_vendor_info(img, out);
    show_basic_params(img, out);
    show_color_info(img, out);
    show_established(img, out);
    // Standard timings are two-byte pairs from byte 38 to 53, eight calls in all.
    for (int i = 38; i <= 52; i += 2) show_std_timing(img, i, out);
    for (int block : {0, 1}) {
        const DescTable t = arrange_descriptor(img, block);
        for (const DescSlot& s : t.slot) {
            for (DescKind kind : kMonitorKinds)
                show_monitor_desc(img, t.tag_index(s.position), kind, out);
            // A comma as decimal mark also exercises the non-dot clock text.
            show_detail_timing(img, t, s.position, ',', out);
        }
    }
    return out;
}

class BaseSamples : public ::testing::Test {
  protected:
    void SetUp() override {
        samples_ = test::load_samples();
        // Skipping rather than failing lets the suite run where no sample directory exists; every
        // test of this fixture then reports as skipped.
        if (samples_.empty()) GTEST_SKIP() << "no EDID samples in " << VELMAR_SAMPLES_DIR;
    }
    std::vector<test::Sample> samples_;
};

TEST_F(BaseSamples, EveryDecoderStaysInsideTheImage) {
    for (const auto& s : samples_) {
        EXPECT_NO_THROW(decode_everything(s.img)) << s.name();
    }
}

// The file names carry the maker letters and product code, and features.tsv
// the traits of each file: the decoded texts must agree with both.
TEST_F(BaseSamples, TextsAgreeWithTheKnownTraits) {
    int checked = 0;
    for (const auto& s : samples_) {
        SCOPED_TRACE(s.name());
        const std::string& file = s.file;

        common::Text vendor;
        show_vendor_info(s.img, vendor);
        // The three letters follow "Name = ". Characters other than letters and digits, such as @
        // or [, become '_' so they compare with the first three characters of the file name.
        std::string letters = vendor.substr(vendor.find("Name = ") + 7, 3);
        for (char& c : letters)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        EXPECT_EQ(letters, file.substr(0, 3));
        char code[8];
        // The product code is byte 11 high and byte 10 low, as four upper-case hex digits: bytes
        // 0x34, 0x12 give 1234, compared with file name characters 4 to 7.
        std::snprintf(code, sizeof code, "%04X", 256 * s.img[11] + s.img[10]);
        EXPECT_EQ(std::string(code), file.substr(4, 4));

        // Samples without listed traits get only the name and code checks and don't count toward
        // checked.
        if (s.traits.empty()) continue;
        const auto has = [&](const std::string& w) { return s.traits.count(w) > 0; };
        ++checked;

        EXPECT_EQ(has("digital"), vendor.find("Signal Type = Digital\r\n") != common::Text::npos);
        for (int rev = 0; rev <= 4; ++rev) {
            const std::string v = "1." + std::to_string(rev);
            if (has("ver" + v)) {
                EXPECT_NE(vendor.find("EDID Version = " + v + "\r\n"), common::Text::npos);
            }
        }
        common::Text basic;
        show_basic_params(s.img, basic);
        if (has("gamma_ff")) {
            EXPECT_NE(basic.find("Gamma Value = 3.55\r\n"), common::Text::npos);
        }

        // Base-block descriptors: the kinds the table holds, and the DTD texts.
        const DescTable t0 = arrange_descriptor(s.img, 0);
        std::set<DescKind> kinds;
        common::Text dtds;
        for (int k = 0; k < 4; ++k) {
            kinds.insert(t0.slot[k].kind);
            if (t0.slot[k].kind == DescKind::kDetailTiming)
                show_detail_timing(s.img, t0, k + 1, '.', dtds);
        }
        // Each tag has a trait word such as descff. The cast relies on those DescKind values
        // equalling the tags, and the trait must be present exactly when block 0's table holds
        // that kind.
        for (int tag : {0xFF, 0xFE, 0xFD, 0xFC, 0xFA}) {
            char word[8];
            std::snprintf(word, sizeof word, "desc%02x", tag);
            EXPECT_EQ(has(word), kinds.count(static_cast<DescKind>(tag)) > 0) << word;
        }
        EXPECT_EQ(has("dtd_interlaced"), dtds.find("Interlace\r\n") != common::Text::npos);
        EXPECT_EQ(has("dtd_stereo7"), dtds.find("Side by side stereo") != common::Text::npos);
    }
    // Fails when no sample has listed traits, since every trait check would then be skipped.
    EXPECT_GT(checked, 0) << "features.tsv names no sample";
}

// Generated images: every value of byte 130, random bytes elsewhere.
TEST(BaseGenerated, AnyOffsetAndAnyBytesStayInsideTheImage) {
    // A fixed seed gives the same images, and so the same failures, on every run.
    std::mt19937 rng(20261214);
    for (int d = 0; d < 256; ++d) {
        for (int round = 0; round < 4; ++round) {
            common::EdidImage img;
            for (int i = 0; i < common::EdidImage::kSize; ++i)
                img[i] = static_cast<uint8_t>(rng() & 0xFF);
            img[128] = 2;
            img[130] = static_cast<uint8_t>(d);
            // Monitor descriptors to reach every text of block 1.
            const int tags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFA, 0x10};
            for (int p = 0; p < 7; ++p) {
                const int start = 128 + d + 18 * p;
                // Even rounds keep purely random bytes. Odd rounds plant a zero clock and a tag at
                // each 18-byte step from 128 + d, skipping steps whose tag byte would pass 255.
                // Indexing by p + d moves each tag, 0x10 included, across slots.
                if (round % 2 == 0 || start + 3 > 255) continue;
                img[start] = 0;
                img[start + 1] = 0;
                img[start + 3] = static_cast<uint8_t>(tags[(p + d) % 6]);
            }
            EXPECT_NO_THROW(decode_everything(img)) << "byte 130 = " << d;
            const DescTable t = arrange_descriptor(img, 1);
            for (const DescSlot& s : t.slot) {
                if (s.kind != DescKind::kNone) {
                    // Any slot the table classifies must start by byte 236, so its 18 bytes end by
                    // 253.
                    EXPECT_LE(t.desc_base + 18 * (s.position - 1), 236) << "byte 130 = " << d;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmar::decoder
