#include <gtest/gtest.h>

#include "report/build_report.h"
#include "report_fixture.h"
#include "support/samples.h"

namespace velmar::test {
namespace {

using common::Text;

// Every real EDID of the sample corpus builds a whole report, and the same
// image gives the same report twice (a decoder with hidden state would not).
// A 128-byte file stands in the image as a loaded file does: block 1 all FF.
TEST(ReportSamples, EveryRealEdidBuildsAReport) {
    const std::vector<Sample> samples = load_samples(0xFF);
    ASSERT_FALSE(samples.empty()) << "no sample EDIDs under " VELMAR_SAMPLES_DIR;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name());
        ASSERT_EQ(s.size, s.folder == "real" ? 256 : 128);
        common::Module m;
        m.decode_buf = s.img;

        const Text r = report::build_report(m, kStamp);
        EXPECT_EQ(r.rfind(kTitle, 0), 0u);
        ASSERT_GE(r.size(), 4u);
        EXPECT_EQ(r.substr(r.size() - 4), "END.");
        if (s.size == 128) {
            EXPECT_NE(r.find("\r\nBlock 1: Manufacturer Defined Block\r\n"), Text::npos);
        }
        common::Module again;
        again.decode_buf = m.decode_buf;
        EXPECT_EQ(report::build_report(again, kStamp), r);
    }
}

}  // namespace
}  // namespace velmar::test
