#include "edid/production_log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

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
        {"a path with a line break and outer blanks, a message in the upper half of cp1252",
         {at(8), 8, false, RunStep::Verify, "Caf\xE9", 1, QStringLiteral(" a\nb.bin "), "0x1"},
         "2024-05-01T14:08:07+02:00,8,FAIL,VERIFY,Caf\u00e9,HDMI/DVI  OUT,\" a\nb.bin \",0x1"},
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

TEST_F(ProductionLogFile, AnEmptyFileGetsTheHeaderAndACutLineIsEndedFirst) {
    const ProductionRun a = passed(1, 1);
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(ProductionLog(path()).append(a));
    EXPECT_EQ(read_all(path()), expected({a}));

    // A line an earlier full disk cut short keeps its own line.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
        f.write("2024-05-01T14:01:07+02:00,2,PA");
    }
    const ProductionRun b = passed(3, 3);
    EXPECT_FALSE(ProductionLog(path()).append(b));
    EXPECT_EQ(read_all(path()), expected({a}) + "2024-05-01T14:01:07+02:00,2,PA\r\n" +
                                    production_log_line(b).toUtf8() + "\r\n");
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

}  // namespace
}  // namespace velmar::edid
