#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "report/build_report.h"
#include "report_fixture.h"

namespace velmar::test {
namespace {

using common::Text;

// Every real EDID of the sample corpus builds a whole report, and the same
// image gives the same report twice (a decoder with hidden state would not).
// A 128-byte file stands in the image as a loaded file does: block 1 all FF.
TEST(ReportSamples, EveryRealEdidBuildsAReport) {
    struct Folder {
        const char* name;
        qint64 size;
    } folders[] = {{"real", 256}, {"real-128", 128}};
    int built = 0;
    for (const Folder& f : folders) {
        const QDir dir(QStringLiteral(VELMAR_SAMPLES_DIR "/") + QLatin1String(f.name));
        for (const QString& file : dir.entryList({QStringLiteral("*.bin")}, QDir::Files)) {
            QFile in(dir.filePath(file));
            ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
            const QByteArray bytes = in.readAll();
            ASSERT_EQ(bytes.size(), f.size) << file.toStdString();
            common::Module m;
            m.decode_buf.fill(0xFF);
            for (int i = 0; i < bytes.size(); ++i) m.decode_buf[i] = static_cast<uint8_t>(bytes[i]);

            const Text r = report::build_report(m, kStamp);
            SCOPED_TRACE(file.toStdString());
            EXPECT_EQ(r.rfind(kTitle, 0), 0u);
            ASSERT_GE(r.size(), 4u);
            EXPECT_EQ(r.substr(r.size() - 4), "END.");
            if (f.size == 128) {
                EXPECT_NE(r.find("\r\nBlock 1: Manufacturer Defined Block\r\n"), Text::npos);
            }
            common::Module again;
            again.decode_buf = m.decode_buf;
            EXPECT_EQ(report::build_report(again, kStamp), r);
            ++built;
        }
    }
    if (built == 0) GTEST_SKIP() << "no sample EDIDs under " VELMAR_SAMPLES_DIR;
    EXPECT_EQ(built, 296 + 77);
}

}  // namespace
}  // namespace velmar::test
