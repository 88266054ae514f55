/*
 * Exercises read_timing_table, which parses a table file of timing records followed by pattern
 * names into a TimingTable with a status, together with pix_f_text and table_problem_text. Each
 * fixture test writes exact bytes to one path in a fresh temporary directory and reads them back.
 * The cases cover separators, locale, short or malformed input, non-regular files and the 998 cap.
 * The last test reads the table shipped under the source tree and checks its numbering, and that
 * each record's totals and clock agree with the rate in its name.
 */
#include "common/timing_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "support/fifo.h"

namespace velmar::common {
namespace {

using Status = TimingTable::Status;

// The fields follow the order of rec1080's initializer: a quoted name, four horizontal counts and
// a polarity word, four vertical counts and a polarity word, then the pixel clock written with a
// decimal point.
const char* kRec1080 = "\"[01] 1920x1080p@60Hz\",2200,1920,88,44,POS,1125,1080,4,5,POS,148.5";
const char* kRec480 = "\"[02] 640x480@60Hz\",800,640,16,96,NEG,525,480,10,2,NEG,25.175";

// The parsed form of kRec1080 is compared whole with operator==, so every field has to come out of
// the text, not only the few checked by name.
TimingRecord rec1080() {
    return {"[01] 1920x1080p@60Hz", 2200, 1920, 88, 44, "POS", 1125, 1080, 4, 5, "POS", 148.5f};
}

class TimingTableTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    // Each fixture test writes and reads this one path inside its own temporary directory, so
    // files never carry over between tests.
    QString path() const { return dir.filePath(kTableFileName); }
    // Writes the content byte for byte with no added line ending, so a case controls exactly where
    // the text stops; a failed open is reported, but the read still runs.
    TimingTable read(const QByteArray& content) {
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        return read_timing_table(path());
    }
};

TEST_F(TimingTableTest, LineBreaksOnlyEndFields) {
    // The same table is built twice: once with every field comma-separated on one line, and once
    // with each field on its own CRLF line. Both must parse to the same records and patterns.
    const QByteArray one_line =
        QByteArray("2,") + kRec1080 + "," + kRec480 + ",2,\"[01] A\",[02] B";
    QByteArray spread = "2\r\n";
    // The record names hold no comma, so replacing every comma breaks only between fields.
    for (const char* r : {kRec1080, kRec480}) spread += QByteArray(r).replace(',', "\r\n") + "\r\n";
    spread += "2\r\n\"[01] A\"\r\n[02] B\r\n";
    // Pattern names come back without their quotes, whether they were quoted or not.
    for (const QByteArray& content : {one_line, spread}) {
        const TimingTable t = read(content);
        EXPECT_EQ(t.status, Status::Ok);
        ASSERT_EQ(t.timings.size(), 2u);
        EXPECT_EQ(t.timings[0], rec1080());
        EXPECT_EQ(t.timings[1].pix_f, 25.175f);
        EXPECT_EQ(t.patterns, (std::vector<QString>{"[01] A", "[02] B"}));
    }
}

// A timing count of zero reads no records and goes straight to the pattern count; a quoted pattern
// keeps its inner comma instead of splitting there.
TEST_F(TimingTableTest, TimingCountZeroStillReadsPatterns) {
    const TimingTable t = read("0\r\n3\r\n\"[01] A\"\r\n\"[02] B, with comma\"\r\n\"[03] C\"\r\n");
    EXPECT_EQ(t.status, Status::Ok);
    EXPECT_TRUE(t.timings.empty());
    EXPECT_EQ(t.patterns.size(), 3u);
    EXPECT_EQ(t.patterns[1], "[02] B, with comma");
}

// The default locale is put back before any ASSERT can return early, so a failure here does not
// leave later tests running under a comma decimal separator.
TEST_F(TimingTableTest, PixelClockUsesAPeriodWhateverTheLocale) {
    const QLocale saved;
    // A comma as the user's decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const TimingTable t = read(QByteArray("1,") + kRec1080 + ",0");
    QLocale::setDefault(saved);
    ASSERT_EQ(t.timings.size(), 1u);
    EXPECT_EQ(t.timings[0].pix_f, 148.5f);
    // Writing the clock back out also uses a period.
    EXPECT_EQ(pix_f_text(t.timings[0].pix_f), "148.5");
}

// Each float is written with the fewest digits that read back as the same float: 25.175f, which is
// not exact in binary, still prints as 25.175, and 27 gets no decimal point.
TEST_F(TimingTableTest, PixelClockTextIsTheShortestDecimal) {
    struct Case {
        float f;
        const char* want;
    } cases[] = {{74.25f, "74.25"}, {148.5f, "148.5"}, {25.175f, "25.175"}, {27.f, "27"}};
    for (const auto& c : cases) EXPECT_EQ(pix_f_text(c.f), c.want);
}

// Each case gives how many records and patterns survive. Reading stops at the first bad or missing
// field, keeps the complete items before it and reports Short. A record holding 70000, which is
// past 65535, or a clock of fast is dropped whole. A count that is not a number keeps nothing,
// even though a valid record follows it.
TEST_F(TimingTableTest, ShortOrMalformedKeepsWhatWasRead) {
    const QByteArray r1 = kRec1080;
    struct Case {
        const char* name;
        QByteArray content;
        size_t timings, patterns;
        Status status;
    } cases[] = {
        {"empty file", "", 0, 0, Status::Short},
        {"count not a number", "forty\r\n" + r1, 0, 0, Status::Short},
        {"negative count", "-1\r\n0\r\n", 0, 0, Status::Short},
        {"fewer records than counted", "3\r\n" + r1 + "\r\n", 1, 0, Status::Short},
        {"record cut mid-way", "2\r\n" + r1 + "\r\n\"[02] x\",800,640\r\n", 1, 0, Status::Short},
        {"number beyond 16 bits",
         "2\r\n" + r1 + "\r\n\"[02] x\",70000,640,16,96,N,525,480,10,2,N,25", 1, 0, Status::Short},
        {"pixel clock not a number", "1\r\n\"[01] x\",800,640,16,96,N,525,480,10,2,N,fast\r\n0", 0,
         0, Status::Short},
        {"pattern count missing", "1\r\n" + r1 + "\r\n", 1, 0, Status::Short},
        {"fewer patterns than counted", "1\r\n" + r1 + "\r\n4\r\nA\r\nB\r\n", 1, 2, Status::Short},
        {"whole", "1\r\n" + r1 + "\r\n2\r\nA\r\nB\r\n", 1, 2, Status::Ok},
    };
    for (const auto& c : cases) {
        const TimingTable t = read(c.content);
        EXPECT_EQ(t.timings.size(), c.timings) << c.name;
        EXPECT_EQ(t.patterns.size(), c.patterns) << c.name;
        EXPECT_EQ(t.status, c.status) << c.name;
        // A problem message exists exactly when the status is not Ok.
        EXPECT_EQ(table_problem_text(t, path()).isEmpty(), c.status == Status::Ok) << c.name;
    }
}

TEST_F(TimingTableTest, MissingFileGivesEmptyListsAndAMessage) {
    // A name that does not exist yields Missing with both lists empty, and the message quotes the
    // path it was given.
    const TimingTable t = read_timing_table(dir.filePath("absent.ini"));
    EXPECT_EQ(t.status, Status::Missing);
    EXPECT_TRUE(t.timings.empty());
    EXPECT_TRUE(t.patterns.empty());
    EXPECT_TRUE(table_problem_text(t, "x").contains("x"));
}

// A FIFO or a link to a device as the table counts as missing, says why, and is neither
// waited on nor read for ever.
TEST_F(TimingTableTest, AFifoOrADeviceCountsAsMissing) {
    for (const test::OddFile& c : test::kOddFiles) {
        SCOPED_TRACE(c.name);
        // Any file left by the previous kind is removed first, so make can create the new one at
        // the same path.
        QFile::remove(path());
        ASSERT_TRUE(c.make(path()));
        // The result of returns_at_once is tested for truth before it is used; a false result
        // fails with the note below.
        const auto t = test::returns_at_once([this] { return read_timing_table(path()); }, path());
        ASSERT_TRUE(t) << "the read waited";
        EXPECT_EQ(t->status, Status::Missing);
        // Missing alone would not tell a FIFO from an absent file; the problem kind records that
        // the path is not a regular file.
        EXPECT_EQ(t->problem.kind, DataFileProblem::Kind::NotRegular);
        EXPECT_TRUE(t->timings.empty() && t->patterns.empty());
        EXPECT_FALSE(table_problem_text(*t, path()).isEmpty());
    }
}

TEST_F(TimingTableTest, AtMost998OfEachAreKept) {
    // 999 would be sent as "TIM999", the query word.
    QByteArray content = "999\r\n";
    // There are 999 records and 1000 patterns, both over the cap, so each list is cut to 998 on
    // its own and the status is Truncated rather than Short.
    for (int i = 0; i < 999; ++i) content += QByteArray(kRec480) + "\r\n";
    content += "1000\r\n";
    for (int i = 0; i < 1000; ++i) content += "P\r\n";
    const TimingTable t = read(content);
    EXPECT_EQ(t.timings.size(), 998u);
    EXPECT_EQ(t.patterns.size(), 998u);
    EXPECT_EQ(t.status, Status::Truncated);
    EXPECT_TRUE(table_problem_text(t, path()).contains("998"));
}

TEST(ShippedTable, FortyTimingsAndFortyEightNumberedPatterns) {
    const TimingTable t =
        read_timing_table(QStringLiteral(VELMAR_SOURCE_DIR "/data/") + kTableFileName);
    ASSERT_EQ(t.status, Status::Ok);
    ASSERT_EQ(t.timings.size(), 40u);
    ASSERT_EQ(t.patterns.size(), 48u);
    // Reads the two characters after the opening bracket, so [07] gives 7; the items must be
    // numbered from 1 in file order.
    const auto number = [](const QString& name) { return name.mid(1, 2).toInt(); };
    for (size_t i = 0; i < t.timings.size(); ++i) {
        const TimingRecord& r = t.timings[i];
        EXPECT_EQ(number(r.name), static_cast<int>(i + 1)) << r.name.toStdString();
        // A total strictly greater than active plus delay plus sync leaves a back porch of at
        // least one.
        EXPECT_GT(r.htotal, r.hactive + r.hdelay + r.hsw) << r.name.toStdString();
        EXPECT_GT(r.vtotal, r.vactive + r.vdelay + r.vsw) << r.name.toStdString();
        // The frame rate the name promises follows from the totals and the clock
        // (interlaced names give the field rate).
        const double frame = r.pix_f * 1e6 / (double(r.htotal) * r.vtotal);
        // Takes the text after the first @ up to the next H, so 1920x1080p@60Hz gives 60.
        const double named = r.name.section(u'@', 1).section(u'H', 0, 0).toDouble();
        const double want = r.name.contains("i@") ? named / 2 : named;
        EXPECT_NEAR(frame, want, 1.0) << r.name.toStdString();
    }
    for (size_t i = 0; i < t.patterns.size(); ++i)
        EXPECT_EQ(number(t.patterns[i]), static_cast<int>(i + 1)) << t.patterns[i].toStdString();
    // Index 12 is pattern 13, since the numbering starts at 1.
    EXPECT_TRUE(t.patterns[12].contains("Color")) << "pattern 13 carries the colour levels";
    EXPECT_TRUE(t.patterns[40].contains("Custom String")) << "pattern 41 is the custom string";
}

}  // namespace
}  // namespace velmar::common
