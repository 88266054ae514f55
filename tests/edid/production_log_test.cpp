#include "edid/production_log.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

namespace velmar::edid {
namespace {

const char* const kHeader = "Time,Serial No.,Result,Failed Step,Message,Source,EDID File,Checksum";

// 1 May 2024, 14:03:07 at two hours ahead of UTC.
QDateTime at(int minute) {
    return QDateTime(QDate(2024, 5, 1), QTime(14, minute, 7), Qt::OffsetFromUTC, 7200);
}

ProductionRun passed(double sn, int minute) {
    ProductionRun r;
    r.time = at(minute);
    r.serial_no = sn;
    r.pass = true;
    r.edid_src = 1;
    r.edid_file = QStringLiteral("/edid/panel.hex");
    r.checksum = "0x7F80";
    return r;
}

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file's lines, each split into its fields as a CSV reader splits them. A line that
// leaves a quote open (a record running on into the next line), or a file that does not
// end in a line end, fails the test.
std::vector<QStringList> csv_lines(const QByteArray& file) {
    std::vector<QStringList> lines;
    if (file.isEmpty()) return lines;
    if (!file.endsWith("\r\n")) ADD_FAILURE() << "the file does not end in CR LF";
    QStringList physical = QString::fromUtf8(file).split(QStringLiteral("\r\n"));
    physical.removeLast();
    for (const QString& line : physical) {
        QStringList fields(QString{});
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields << QString();
            } else {
                fields.last() += c;
            }
        }
        if (quoted) ADD_FAILURE() << "a quote left open in: " << line.toStdString();
        lines.push_back(fields);
    }
    return lines;
}

QString system_text(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

TEST(ProductionLogLine, ColumnsOfARun) {
    struct Case {
        const char* name;
        ProductionRun run;
        const char* line;
    } cases[] = {
        {"a pass", passed(1001, 3),
         "2024-05-01T14:03:07+02:00,1001,PASS,,,HDMI/DVI  OUT,/edid/panel.hex,0x7F80"},
        {"a failed write",
         {at(4), 1002, false, RunStep::Write, "EWR003 DDC Error,Write Fail !\r\n", 2,
          QStringLiteral("/edid/panel.hex"), "0x7F81"},
         "2024-05-01T14:04:07+02:00,1002,FAIL,WRITE,\"EWR003 DDC Error,Write Fail !\","
         "HDMI/DVI  IN,/edid/panel.hex,0x7F81"},
        {"a failed verify on VGA",
         {at(5), 1003, false, RunStep::Verify, "There are 3 wrong data !", 3, QString(), "0xFF00"},
         "2024-05-01T14:05:07+02:00,1003,FAIL,VERIFY,There are 3 wrong data !,VGA  OUT,,0xFF00"},
        {"a refused number: as read, the message's two lines on one",
         {at(6), 4294967296.0, false, RunStep::SerialNumber,
          "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295", 1, QString(), ""},
         "2024-05-01T14:06:07+02:00,4294967296,FAIL,Serial No.,"
         "Wrong Serial Number ! SN. Range= 0 ~ 4294967295,HDMI/DVI  OUT,,"},
        {"a path with a comma and a quote",
         {at(7), 7, true, RunStep::None, "", 1, QStringLiteral("/edid/A, \"B\" panel.hex"),
          "0x5FA"},
         "2024-05-01T14:07:07+02:00,7,PASS,,,HDMI/DVI  OUT,\"/edid/A, \"\"B\"\" panel.hex\",0x5FA"},
        {"a path with outer blanks and characters that break lines, a message in the upper "
         "half of cp1252",
         {at(8), 8, false, RunStep::Verify, "Caf\xE9", 1,
          QStringLiteral(" a\nb\rc\vd\fe\x1E"
                         "f\u2028g\th.bin "),
          "0x1"},
         "2024-05-01T14:08:07+02:00,8,FAIL,VERIFY,Caf\u00e9,HDMI/DVI  OUT,"
         "\" a?b?c?d?e?f?g\th.bin \",0x1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(production_log_line(c.run), QString::fromUtf8(c.line)) << c.name;
    EXPECT_EQ(production_log_header(), kHeader);
}

TEST(ProductionLogLine, LocalTimeCarriesItsOffset) {
    ProductionRun r = passed(1, 0);
    r.time = QDateTime::currentDateTime();
    const QString time = production_log_line(r).section(u',', 0, 0);
    EXPECT_TRUE(
        QRegularExpression(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d([+-]\\d\\d:\\d\\d|Z)$"))
            .match(time)
            .hasMatch())
        << time.toStdString();
}

struct ProductionLogFile : ::testing::Test {
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QString::fromLatin1(kProductionLogName)); }
    QByteArray expected(std::initializer_list<ProductionRun> runs) const {
        QByteArray s = QByteArray(kHeader) + "\r\n";
        for (const ProductionRun& r : runs) s += production_log_line(r).toUtf8() + "\r\n";
        return s;
    }
};

TEST_F(ProductionLogFile, HeaderOnceThenALinePerRunAcrossARestart) {
    const ProductionRun a = passed(1001, 1), b = passed(1002, 2), c = passed(1003, 3);
    {
        const ProductionLog log(path());
        EXPECT_FALSE(log.append(a));
        EXPECT_EQ(read_all(path()), expected({a})) << "the line is in the file at once";
        EXPECT_FALSE(log.append(b));
    }
    // The program started again: a new writer goes on after the lines already there.
    EXPECT_FALSE(ProductionLog(path()).append(c));
    EXPECT_EQ(read_all(path()), expected({a, b, c}));
}

// An empty file gets the header. An unended last line is ended when it holds the header's
// fields (a spreadsheet saved the file so), and cut off when it does not (an earlier
// failure cut it, inside a quoted field or before it): ended, it would swallow the next
// line into its open quote or leave a short row.
TEST_F(ProductionLogFile, AnEmptyFileGetsTheHeaderAndAnUnendedLastLineIsEndedOrCut) {
    const ProductionRun a = passed(1, 1), b = passed(3, 3), whole = passed(2, 2);
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;  // once b is appended
    } cases[] = {
        {"an empty file", "", expected({b})},
        {"a line without its line end", expected({a}) + production_log_line(whole).toUtf8(),
         expected({a, whole, b})},
        {"a line cut inside a quoted field",
         expected({a}) + "2024-05-01T14:02:07+02:00,2,FAIL,WRITE,\"EWR003 DDC Error,Wri",
         expected({a, b})},
        {"a line cut before its last fields", expected({a}) + "2024-05-01T14:02:07+02:00,2,PA",
         expected({a, b})},
        {"a line cut between its CR and LF",
         expected({a}) + production_log_line(whole).toUtf8() + "\r", expected({a, whole, b})},
        {"a cut header", "Time,Serial No.,Res", expected({b})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.before);
        }
        EXPECT_FALSE(ProductionLog(path()).append(b));
        EXPECT_EQ(read_all(path()), c.after);
    }
}

TEST_F(ProductionLogFile, AFailedAppendGivesTheSystemsReason) {
    const QString missing = dir.filePath(QStringLiteral("no such folder/production_log.csv"));
    const std::optional<QString> reason = ProductionLog(missing).append(passed(1, 1));
    ASSERT_TRUE(reason);
    EXPECT_TRUE(reason->contains(QStringLiteral("No such file"), Qt::CaseInsensitive))
        << reason->toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here to fail a write";
    const std::optional<QString> full =
        ProductionLog(QStringLiteral("/dev/full")).append(passed(1, 1));
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->contains(QStringLiteral("space"), Qt::CaseInsensitive))
        << full->toStdString();
}

// A small disk of its own: a tmpfs mounted on a temporary folder, in a mount namespace of
// this thread's own, so that nothing stays mounted whatever becomes of the test.
class SmallDisk {
  public:
    explicit SmallDisk(const char* size) {
        const QByteArray where = QFile::encodeName(folder.path());
        if (::unshare(CLONE_NEWNS) != 0) {
            why_ = std::string("no mount namespace of its own: ") + std::strerror(errno);
            return;
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0,
                    (std::string("size=") + size).c_str()) != 0) {
            why_ = std::string("no tmpfs can be mounted: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

  private:
    QTemporaryDir folder;
    bool mounted_ = false;
    std::string why_;
};

// A full disk cuts a line part-way. The append then cuts the file back to where it ended
// and gives the system's reason, so that no part of the line stays; once there is room
// again, the next line follows the last whole one.
TEST(ProductionLogFullDisk, AFailedAppendCutsTheFileBackAndGivesTheReason) {
    SmallDisk disk("64k");
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const QString log = disk.path(kProductionLogName);
    ASSERT_FALSE(ProductionLog(log).append(passed(1, 0)));
    {
        // The rest of the disk, but for what the log's last page still holds.
        QFile filler(disk.path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray page(4096, 'f');
        while (filler.write(page) == page.size()) {
        }
    }
    std::optional<QString> failed;
    QByteArray before;
    int runs = 1;
    for (; runs < 500 && !failed; ++runs) {
        before = read_all(log);
        ProductionRun r = passed(1000 + runs, runs % 60);
        r.edid_file = QStringLiteral("/edid/a, \"long\" path that fills the page quickly.hex");
        failed = ProductionLog(log).append(r);
    }
    ASSERT_TRUE(failed) << "the disk never filled";
    EXPECT_EQ(*failed, system_text(ENOSPC));
    EXPECT_EQ(read_all(log), before) << "not cut back to where it ended";

    ASSERT_TRUE(QFile::remove(disk.path("filler")));
    ASSERT_FALSE(ProductionLog(log).append(passed(9999, 59)));
    const std::vector<QStringList> lines = csv_lines(read_all(log));
    // The header, the first run, the runs - 2 that fitted and the last.
    ASSERT_EQ(lines.size(), std::size_t(runs + 1));
    for (const QStringList& line : lines)
        EXPECT_EQ(line.size(), 8) << line.join(u'|').toStdString();
    EXPECT_EQ(lines.back()[1], "9999");
}

// Stations appending to one log at the same moment, from its creation on: one header, every
// line whole and on its own, none lost and none doubled.
TEST_F(ProductionLogFile, StationsAppendingAtOnceLoseMixAndDoubleNothing) {
    constexpr int kStations = 8, kRuns = 25;
    const QString start = QString::number(QDateTime::currentMSecsSinceEpoch() + 1000);
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int s = 1; s <= kStations; ++s) {
        auto& p = stations.emplace_back(std::make_unique<QProcess>());
        p->start(QStringLiteral(VELMAR_LOG_WRITER_PATH),
                 {path(), QString::number(s), QString::number(kRuns), start});
    }
    for (auto& p : stations) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    const std::vector<QStringList> lines = csv_lines(read_all(path()));
    ASSERT_EQ(lines.size(), std::size_t(1 + kStations * kRuns));
    EXPECT_EQ(lines.front().join(u','), kHeader);
    std::set<QString> serials;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), 8) << lines[i].join(u'|').toStdString();
        serials.insert(lines[i].value(1));
    }
    EXPECT_EQ(serials.size(), std::size_t(kStations * kRuns));
}

}  // namespace
}  // namespace velmar::edid
