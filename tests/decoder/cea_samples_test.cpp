#include <gtest/gtest.h>

#include <set>
#include <string>

#include "decoder/cea_fixture.h"
#include "support/samples.h"

namespace velmar::decoder {
namespace {

using common::Text;

using CeaSample = test::Sample;

// The 256-byte samples whose block 1 is a CEA-861 extension.
std::vector<CeaSample> load_cea_samples() {
    std::vector<CeaSample> out;
    for (CeaSample& s : test::load_samples())
        if (s.size == common::EdidImage::kSize && block1_is_cea(s.img)) out.push_back(std::move(s));
    return out;
}

class CeaSamples : public ::testing::Test {
  protected:
    void SetUp() override {
        samples_ = load_cea_samples();
        ASSERT_FALSE(samples_.empty()) << "no CEA-861 EDID samples in " << VELMAR_SAMPLES_DIR;
    }
    std::vector<CeaSample> samples_;
};

Text decode_kind(const CeaSample& s, const DbAddr& db, int kind) {
    Text out;
    for (const auto& [k, f] : test::block_decoders())
        if (k == kind && db.addr[k] != 0) f(s.img, db, out);
    return out;
}

bool has(const Text& text, const char* piece) {
    return text.find(piece) != Text::npos;
}

// The decoded texts agree with what is known of each real EDID.
TEST_F(CeaSamples, TextsAgreeWithTheKnownTraits) {
    int hdmi_checked = 0;
    for (const CeaSample& s : samples_) {
        SCOPED_TRACE(s.file);
        auto is = [&](const char* t) { return s.traits.count(t) > 0; };
        DbAddr db;
        ASSERT_NO_THROW(arrange_data_block(s.img, db));
        Text header;
        show_cea_header(s.img, header);
        EXPECT_EQ(has(header, "Basic Audio = Supported"), is("cea_basicaudio"));
        EXPECT_EQ(has(header, "Underscan = Supported"), is("cea_underscan"));
        for (const char* rev : {"1", "2", "3"}) {
            if (is((std::string("cea_rev") + rev).c_str())) {
                EXPECT_TRUE(has(header, (std::string("Revision = ") + rev + "\r\n").c_str()));
            }
        }
        EXPECT_EQ(db.dtd_offset == 0, is("cea_off0"));
        EXPECT_EQ(db.dtd_offset == 4, is("cea_off4"));
        if (db.dtd_offset == 0 || db.dtd_offset == 4) continue;
        // A collection that overruns or an offset past the block makes the walk
        // meet blocks that a careful reader would not count: only the bounds
        // test below applies to those.
        if (is("db_overrun") || is("cea_off_bad")) continue;

        EXPECT_EQ(db.addr[kDbAudio] != 0, is("db_audio"));
        EXPECT_EQ(db.addr[kDbVideo] != 0, is("db_video"));
        EXPECT_EQ(db.addr[kDbSpeaker] != 0, is("db_speaker"));
        EXPECT_EQ(db.addr[kDbVcap] != 0, is("db_ext0"));
        EXPECT_EQ(db.addr[kDbColorimetry] != 0, is("db_ext5"));
        EXPECT_EQ(db.addr[kDbVsdb] != 0,
                  is("vsdb_hdmi") || is("vsdb_hfvsdb") || is("vsdb_amd") || is("vsdb_other"));

        const Text video = decode_kind(s, db, kDbVideo);
        if (is("vic0")) {
            EXPECT_TRUE(has(video, " 0 No VIC Available"));
        }

        // Where the HDMI block is the only vendor-specific one, its fields show.
        const Text vsdb = decode_kind(s, db, kDbVsdb);
        if (has(vsdb, "0x000C03")) {
            EXPECT_TRUE(is("vsdb_hdmi"));
        }
        if (is("vsdb_hdmi") && !is("vsdb_hfvsdb") && !is("vsdb_amd") && !is("vsdb_other")) {
            ++hdmi_checked;
            EXPECT_TRUE(has(vsdb, "IEEE Registration Id = 0x000C03\r\n"));
            EXPECT_EQ(has(vsdb, "Supports_AI = Supported"), is("hdmi_ai"));
            EXPECT_EQ(has(vsdb, "\nLatency Fields = Present"), is("hdmi_latency"));
            EXPECT_EQ(has(vsdb, "Max TMDS Clock =") && !has(vsdb, "Max TMDS Clock = 0 MHz"),
                      is("hdmi_maxtmds"));
            if (has(vsdb, "Deep Color(bit) = ")) {
                EXPECT_EQ(!has(vsdb, "Deep Color(bit) = Not Supported") ||
                              has(vsdb, "YCbCr444 Deep Color = Supported"),
                          is("hdmi_deepcolor"));
            }
        }
    }
    EXPECT_GT(hdmi_checked, 0) << "no sample has an HDMI block as its only vendor block";
}

// Every decoder over every sample, at its own
// block and forced onto every index of block 1: nothing reads past the image.
TEST_F(CeaSamples, EveryDecoderStaysInsideTheImage) {
    for (const CeaSample& s : samples_) {
        SCOPED_TRACE(s.file);
        const DbAddr db = test::walk(s.img);
        Text out;
        for (const auto& [kind, f] : test::block_decoders()) {
            ASSERT_NO_THROW(f(s.img, db, out));
            for (int h = 132; h <= 255; ++h) ASSERT_NO_THROW(test::decode_at(f, kind, s.img, h));
        }
    }
}

}  // namespace
}  // namespace velmar::decoder
