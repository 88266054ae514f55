// velmar-cli against velmar-sim: SET and the status queries, the EDID transfers, the
// production runs with their log, the port choice and its failures, and the stop signals.
// The real executable runs as a process, except where a test needs the program folder or
// a terminal of its own.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli_fixture.h"
#include "common/settings_file.h"
#include "common/timing_table.h"
#include "edid/edid_files.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "edid/production_log.h"
#include "edid/serial.h"
#include "link/com_ports.h"
#include "support/made_edid.h"
#include "support/pty.h"
#include "support/sim_process.h"

namespace velmar::test {
namespace {

using common::EdidImage;

const QString kTable = QStringLiteral(VELMAR_SOURCE_DIR "/data/timing_pattern.ini");

// The simulator's memory on connector `src` (1 HDMI/DVI OUT, 2 HDMI/DVI IN, 3 VGA OUT).
EdidImage memory(int src) {
    return sample_edid(uint8_t(0x10 * src));
}

QStringList lines_of(const QByteArray& text) {
    QStringList lines = QString::fromUtf8(text).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The images the simulator's log shows written ("RAW 256 <hex>").
std::vector<EdidImage> written_images(const QStringList& log) {
    std::vector<EdidImage> out;
    for (const QString& line : log)
        if (line.startsWith(QLatin1String("RAW 256 ")))
            out.push_back(image_of(QByteArray::fromHex(line.mid(8).toLatin1())));
    return out;
}

// The READ window's two checksum labels, as standard error tells them, of an image whose
// blocks add up right ("Correct.") except where `wrong_sum` gives block 1's true sum.
QByteArray labels(const EdidImage& img, std::optional<uint8_t> wrong_sum = std::nullopt) {
    const auto hex = [](uint8_t v) { return QByteArray::number(v, 16).toUpper(); };
    return "BK0=" + hex(img[127]) + " Correct.\nBK1=" + hex(wrong_sum.value_or(img[255])) +
           (wrong_sum ? " Error.\n" : " Correct.\n");
}

QString raw_line(const EdidImage& img) {
    return "RAW 256 " + QString::fromLatin1(image_bytes(img).toHex().toUpper());
}

// A simulator whose three memories hold memory(1..3), and velmar-cli on its device.
class CliOnline : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    std::unique_ptr<SimProcess> sim;

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Starts the simulator with `args` besides the memories; false (and a failure) when it
    // did not start.
    bool start(const QStringList& args = {}) {
        QStringList all;
        const char* options[] = {"--edid-out", "--edid-in", "--edid-vga"};
        for (int src = 1; src <= 3; ++src) {
            const QString file = dir.filePath(QStringLiteral("memory%1.bin").arg(src));
            EXPECT_TRUE(write_file(file, image_bytes(memory(src))));
            all << options[src - 1] << file;
        }
        sim = std::make_unique<SimProcess>(all + args);
        return sim->started();
    }
    // velmar-cli with `args` on the simulator's device, `input` on its standard input.
    CliRun cli(const QStringList& args, const QByteArray& input = {}) const {
        return run_cli(args + QStringList{"--port", sim->path()}, input);
    }
    // velmar-cli with `args` on the simulator's device, run in this process on `console`,
    // in `folder`, or in a program folder of its own (with no table).
    cli::Status cli_here(const QStringList& args, CapturedConsole& console,
                         const QString& folder = {}) const {
        QTemporaryDir own;
        cli::Context ctx{console,
                         common::ProgramFolders::in(folder.isEmpty() ? own.path() : folder)};
        return cli::run(args + QStringList{"--port", sim->path()}, ctx);
    }
    // An EDID file holding `img`.
    QString edid_file(const char* name, const EdidImage& img) const {
        const QString p = path(name);
        EXPECT_TRUE(write_file(p, image_bytes(img)));
        return p;
    }
};

#define START_SIM_OR_SKIP(...) \
    if (!start(__VA_ARGS__))   \
    GTEST_SKIP() << "velmar-sim did not start: " << sim->error().toStdString()

// SET sends the row's word and, echoed exactly, names the row from the table; status reads
// all four states back, naming what the table and the output formats name.
TEST_F(CliOnline, SetThenStatusReadsItBack) {
    START_SIM_OR_SKIP({"--timings", "60"});
    const common::TimingTable table = common::read_timing_table(kTable);
    ASSERT_GE(table.timings.size(), 7u);
    ASSERT_GE(table.patterns.size(), 3u);

    const CliRun timing = cli({"timing", "7"});
    EXPECT_EQ(timing.status, 0) << timing.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(timing.out), "timing=7 " + table.timings[6].name + "\n");
    EXPECT_EQ(timing.err, QByteArray());
    const CliRun pattern = cli({"pattern", "3"});
    EXPECT_EQ(pattern.status, 0);
    EXPECT_EQ(QString::fromUtf8(pattern.out), "pattern=3 " + table.patterns[2] + "\n");

    const CliRun status = cli({"status"});
    EXPECT_EQ(status.status, 0);
    EXPECT_EQ(status.err, QByteArray());
    EXPECT_EQ(lines_of(status.out),
              (QStringList{"timing=7 " + table.timings[6].name, "pattern=3 " + table.patterns[2],
                           "output_format=4 HDMI", "hdcp=0 OFF"}));

    // A timing the generator has and the table has not (sent with --any): its number,
    // without a name.
    const int beyond = int(table.timings.size()) + 5;
    const CliRun set_beyond = cli({"timing", "--any", QString::number(beyond)});
    EXPECT_EQ(set_beyond.status, 0);
    EXPECT_EQ(QString::fromUtf8(set_beyond.out), QStringLiteral("timing=%1\n").arg(beyond));
    EXPECT_EQ(lines_of(cli({"status"}).out).first(), QStringLiteral("timing=%1").arg(beyond));

    EXPECT_EQ(sim->wait_log(14).mid(0, 6),
              (QStringList{"WORD TIM007", "WORD PAT003", "WORD TIM999", "WORD PAT999",
                           "WORD OUT999", "WORD HDC999"}));
}

// With a table, timing and pattern send only numbers that name one of its rows, unless
// --any; a number refused is a usage error and nothing is sent. Without a table every
// number goes out.
TEST_F(CliOnline, TheTableBoundsTheNumbersTimingAndPatternSend) {
    START_SIM_OR_SKIP();
    QTemporaryDir folder;
    ASSERT_TRUE(write_file(folder.filePath("timing_pattern.ini"),
                           "2\n"
                           "\"[01] 640x480\",800,640,16,96,NEG,525,480,10,2,NEG,25.175\n"
                           "\"[02] 800x600\",1056,800,40,128,POS,628,600,1,4,POS,40\n"
                           "1\n\"[01] Black\"\n"));
    const QString table = folder.path();
    const QString none;  // a folder of its own, with no table
    struct Case {
        const char* name;
        QStringList args;
        QString folder;
        cli::Status status;
        const char* out;
        QStringList err;   // the lines on standard error begin so
        const char* sent;  // the word that reached the generator, or none
    } cases[] = {
        {"a row of the table",
         {"timing", "2"},
         table,
         cli::kOk,
         "timing=2 [02] 800x600\n",
         {},
         "WORD TIM002"},
        {"a timing beyond the table",
         {"timing", "3"},
         table,
         cli::kUsage,
         "",
         {"velmar-cli: timing 3: the table has timings 1 to 2; --any sends it all the same",
          "Try 'velmar-cli timing --help'."},
         nullptr},
        {"a pattern beyond a table of one",
         {"pattern", "2"},
         table,
         cli::kUsage,
         "",
         {"velmar-cli: pattern 2: the table has pattern 1; --any sends it all the same",
          "Try 'velmar-cli pattern --help'."},
         nullptr},
        {"--any", {"timing", "--any", "41"}, table, cli::kOk, "timing=41\n", {}, "WORD TIM041"},
        {"no table",
         {"pattern", "49"},
         none,
         cli::kOk,
         "pattern=49\n",
         {"velmar-cli: ", "velmar-cli: The timing and pattern table "},
         "WORD PAT049"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = int(sim->log().size());
        CapturedConsole console;
        EXPECT_EQ(cli_here(c.args, console, c.folder), c.status);
        EXPECT_EQ(QString::fromStdString(console.out_text), QString::fromUtf8(c.out));
        ASSERT_EQ(console.err_lines.size(), c.err.size())
            << console.err_lines.join(u'\n').toStdString();
        for (int i = 0; i < c.err.size(); ++i)
            EXPECT_TRUE(console.err_lines[i].startsWith(c.err[i]))
                << console.err_lines[i].toStdString();
        const QStringList log = sim->wait_log(before + 1, c.sent ? 3000 : 300);
        EXPECT_EQ(log.mid(before), c.sent ? QStringList{c.sent} : QStringList());
    }
}

// A set that is not echoed exactly, and a status query that gets no answer: "Link Error",
// status 1; the queries after the failed one are not sent.
TEST_F(CliOnline, LinkErrorsOfSetAndStatus) {
    START_SIM_OR_SKIP({"--fault", "TIM007=wrong-echo", "--fault", "OUT999=silence"});
    const CliRun timing = cli({"timing", "7"});
    EXPECT_EQ(timing.status, 1);
    EXPECT_EQ(timing.out, QByteArray());
    EXPECT_EQ(timing.err, "velmar-cli: Link Error\n");

    const CliRun status = cli({"status"});
    EXPECT_EQ(status.status, 1);
    EXPECT_EQ(lines_of(status.out).size(), 2) << status.out.toStdString();
    // No byte at all came back: what to check, once, after the Link Error line.
    EXPECT_EQ(status.err, "velmar-cli: output_format: Link Error\nvelmar-cli: " +
                              link::silent_port_text(sim->path()).toUtf8() + "\n");
    EXPECT_FALSE(sim->log().contains("WORD HDC999"));
}

// edid read gives the memory of the connector asked for, in the layout of the file's name.
TEST_F(CliOnline, EdidReadGivesTheSinksMemory) {
    START_SIM_OR_SKIP();
    struct Case {
        const char* name;
        QStringList options;
        const char* file;
        int src;
        QByteArray (*bytes)(const EdidImage&);
        const char* reading;
    } cases[] = {
        {"HDMI/DVI OUT to .bin", {}, "out.bin", 1, image_bytes, "Reading HDMI/DVI-OUT's edid ..."},
        {"HDMI/DVI IN to .hex",
         {"--source", "in"},
         "in.hex",
         2,
         [](const EdidImage& img) {
             const common::Text t = edid::c_hex_file(edid::buf2win(img));
             return QByteArray(t.data(), qsizetype(t.size()));
         },
         "Reading HDMI/DVI-IN's edid ..."},
        {"VGA OUT, simple layout",
         {"--source", "vga", "--layout", "simple"},
         "vga.txt",
         3,
         [](const EdidImage& img) {
             const common::Text t = edid::simple_hex_file(edid::buf2win(img));
             return QByteArray(t.data(), qsizetype(t.size()));
         },
         "Reading VGA(PC/HD-OUT)'s edid ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(QStringList{"edid", "read", "-o", path(c.file)} + c.options);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, QByteArray(c.reading) + "\n" + labels(memory(c.src)));
        EXPECT_EQ(read_file(path(c.file)), c.bytes(memory(c.src)));
    }
}

// A generator that ends its replies in CR LF: read gives the sink's image exactly, with the
// READ window's labels, and verify of that image passes. A sink image that begins with
// CR LF itself, behind a reply without one, cannot be told from a shifted one: the read
// fails and writes no file.
TEST_F(CliOnline, EdidReadAndVerifyBehindALineEnd) {
    EdidImage img = sample_edid(0x44);
    const uint8_t sum1 = img[255];
    img[255] = uint8_t(sum1 + 1);  // block 1 adds up wrong: its label says Error.
    EdidImage crlf = img;
    crlf[0] = 0x0D;
    crlf[1] = 0x0A;
    const QString memory = edid_file("memory.bin", img);
    const QString memory_crlf = edid_file("memory_crlf.bin", crlf);
    const QByteArray reading = "Reading HDMI/DVI-OUT's edid ...\n";

    START_SIM_OR_SKIP({"--fault", "ERD001=long", "--edid-out", memory});
    const CliRun read = cli({"edid", "read", "-o", path("read.bin")});
    EXPECT_EQ(read.status, 0);
    EXPECT_EQ(read.err, reading + labels(img, sum1));
    EXPECT_EQ(read_file(path("read.bin")), image_bytes(img));
    const CliRun verify = cli({"edid", "verify", memory});
    EXPECT_EQ(verify.status, 0);
    EXPECT_EQ(verify.err, "Reading sink's edid ...\nComparing ...\nMatch entirely.\nVERIFY PASS\n");

    START_SIM_OR_SKIP({"--edid-out", memory_crlf});
    const CliRun shifted = cli({"edid", "read", "-o", path("crlf.bin")});
    EXPECT_EQ(shifted.status, 1);
    EXPECT_EQ(shifted.err, reading + "Timeout ! Read fail !\n");
    EXPECT_FALSE(QFile::exists(path("crlf.bin")));
}

// WRITE sends the file's 256 bytes; --verify reads them back. Each failure is the result
// frame's text and FAIL, status 1; a failed write is not verified.
TEST_F(CliOnline, EdidWriteVerifyAndErase) {
    const EdidImage img = sample_edid(0x5A);
    const QByteArray wrote = "Writing WRITE data ...\nEWR002 Write completely .\nWRITE PASS\n";
    struct Case {
        const char* name;
        QStringList fault;
        QStringList args;
        std::optional<EdidImage> file;  // appended to the arguments
        int status;
        QByteArray err;
        QStringList log;
    } cases[] = {
        {"write and verify",
         {},
         {"write", "--verify"},
         img,
         0,
         wrote + "Reading sink's edid ...\nComparing ...\nMatch entirely.\nVERIFY PASS\n",
         {"WORD ESC001", "WORD EWR001", raw_line(img), "WORD ESC001", "WORD ERD001"}},
        {"written, but read back wrong",
         {"--fault", "ERD001=corrupt:3"},
         {"write", "--verify"},
         img,
         1,
         wrote + "Reading sink's edid ...\nComparing ...\nThere are 3 wrong data !\nVERIFY FAIL\n",
         {"WORD ESC001", "WORD EWR001", raw_line(img), "WORD ESC001", "WORD ERD001"}},
        {"the sink reports a DDC error",
         {"--fault", "EWR001=ddc-fail"},
         {"write", "--verify", "--source", "vga"},
         img,
         1,
         "Writing WRITE data ...\nEWR003 DDC Error,Write Fail !\nWRITE FAIL\n",
         {"WORD ESC003", "WORD EWR001", raw_line(img)}},
        {"three bytes read back wrong",
         {"--fault", "ERD001=corrupt:3"},
         {"verify"},
         memory(1),
         1,
         "Reading sink's edid ...\nComparing ...\nThere are 3 wrong data !\nVERIFY FAIL\n",
         {"WORD ESC001", "WORD ERD001"}},
        // The READ window's line and the result frame's stay apart.
        {"the read-back stops short",
         {"--fault", "ERD001=cut:100"},
         {"verify", "--source", "in"},
         memory(2),
         1,
         "Reading sink's edid ...\nTimeout ! Read fail !\nRead sink's edid fail !\nVERIFY FAIL\n",
         {"WORD ESC002", "WORD ERD001", "CUT 100"}},
        {"erase",
         {},
         {"erase", "--yes"},
         std::nullopt,
         0,
         "Erasing sink's edid ...\nERS002 ERASE complete.\nERASE PASS\n",
         {"WORD ESC001", "WORD ERS001"}},
        {"the generator does not take the erase",
         {"--fault", "ERS001=silence"},
         {"erase", "--yes"},
         std::nullopt,
         1,
         "Erasing sink's edid ...\nLink Error !\nvelmar-cli: No answer from the generator on "
         "%DEVICE%. Check that it is switched on, that its cable is on this port, and that no "
         "other device is connected here.\nERASE FAIL\n",
         {"WORD ESC001", "WORD ERS001"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        START_SIM_OR_SKIP(c.fault);
        QStringList args = QStringList{"edid"} + c.args;
        if (c.file) args << edid_file("img.bin", *c.file);
        const CliRun r = cli(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, QByteArray(c.err).replace("%DEVICE%", sim->path().toUtf8()));
        EXPECT_EQ(sim->wait_log(c.log.size()), c.log);
    }
}

// A ".hex" file that gives no bytes is refused by every sub-command that reads an EDID,
// with the text of the empty WRITE window: nothing reaches the sink, whose memory stays.
// The same EDID as hex text on standard input is written.
TEST_F(CliOnline, AnEdidWithoutBytesReachesNoSink) {
    START_SIM_OR_SKIP();
    struct File {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"empty.hex", ""},
        {"comments.hex", "// the EDID goes here\r\n\r\n"},
        {"nul.hex", QByteArray(64, '\0')},
        {"binary.hex", QByteArray("\x80\x00\xFE\xFF\x10\x7F", 6)},
    };
    const QString out = path("out.bin");
    for (const File& f : files) {
        const QString p = path(f.name);
        ASSERT_TRUE(write_file(p, f.bytes));
        const QByteArray err = "velmar-cli: " + p.toUtf8() + ": WRITE window is empty\n";
        struct Run {
            QStringList args;
            bool online;
        } runs[] = {
            {{"edid", "write", p}, true},
            {{"edid", "write", "--verify", p}, true},
            {{"edid", "verify", p}, true},
            {{"program", "--sn", "5", "--count", "2", "--no-wait", p}, true},
            {{"checksum", p}, false},
            {{"checksum", "--fix", "-o", out, p}, false},
            {{"serial", p}, false},
            {{"serial", "--set", "5", "-o", out, p}, false},
            {{"report", p}, false},
            {{"tree", p}, false},
            {{"convert", p, out}, false},
        };
        for (const Run& r : runs) {
            SCOPED_TRACE((QString(f.name) + ": " + r.args.join(' ')).toStdString());
            const CliRun got = r.online ? cli(r.args) : run_cli(r.args);
            EXPECT_EQ(got.status, 1);
            EXPECT_EQ(got.out, QByteArray());
            EXPECT_EQ(got.err, err);
        }
    }
    const CliRun piped = cli({"edid", "write", "--type", "hex", "-"}, "// none\n");
    EXPECT_EQ(piped.status, 1);
    EXPECT_EQ(piped.err, "velmar-cli: -: WRITE window is empty\n");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(sim->log(), QStringList());

    const EdidImage img = sample_edid(0x6B);
    const QByteArray hex = QByteArray::fromStdString(edid::simple_hex_file(edid::buf2win(img)));
    const CliRun written = cli({"edid", "write", "--type", "hex", "--verify", "-"}, hex);
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(sim->wait_log(3).mid(0, 3),
              (QStringList{"WORD ESC001", "WORD EWR001", raw_line(img)}));
}

// Production runs: each stores its number, writes and reads back; the numbers step after a
// PASS and stay after a FAIL; one stdout line and one log line per run.
TEST_F(CliOnline, ProgramRunsWithTheirLog) {
    const EdidImage img = sample_edid(0x33);
    const char* wrong = ",FAIL,VERIFY,There are 3 wrong data !,";
    struct Case {
        const char* name;
        QStringList fault;
        QStringList args;
        int status;
        QStringList out;              // the result lines
        std::vector<uint32_t> wrote;  // the serial numbers in the images written
        const char* err_end;          // the last lines on standard error
        const char* failed = "";      // in the log line of each FAIL
    } cases[] = {
        {"three runs",
         {},
         {"--sn", "1000", "--count", "3"},
         0,
         {"1000 PASS", "1001 PASS", "1002 PASS"},
         {1000, 1001, 1002},
         "Match entirely .\nvelmar-cli: 3 PASS, 0 FAIL\n"},
        {"the first FAIL stops the runs",
         {"--fault", "ERD001=corrupt:3"},
         {"--sn", "77", "--count", "3"},
         1,
         {"77 FAIL"},
         {77},
         "There are 3 wrong data !\nvelmar-cli: 0 PASS, 1 FAIL\n",
         wrong},
        {"--keep-going tries the same number again",
         {"--fault", "ERD001=corrupt:3:1"},
         {"--sn", "77", "--count", "3", "--keep-going"},
         1,
         {"77 FAIL", "77 PASS", "78 PASS"},
         {77, 77, 78},
         "velmar-cli: 2 PASS, 1 FAIL\n",
         wrong},
        {"a generator that went away ends the runs, --keep-going or not",
         {"--fault", "ERD001=hangup"},
         {"--sn", "5", "--count", "3", "--keep-going"},
         1,
         {"5 FAIL"},
         {5},
         "Read sink's edid fail !\nvelmar-cli: RS232 is disconnected !\n"
         "velmar-cli: 0 PASS, 1 FAIL\n",
         ",FAIL,VERIFY,Read sink's edid fail !,"},
        {"no number after the last",
         {},
         {"--sn", "4294967295", "--count", "2", "--no-verify"},
         1,
         {"4294967295 PASS"},
         {4294967295u},
         "EWR002 Write completely .\nvelmar-cli: Max number of Serial Number is 4294967295\n"
         "velmar-cli: 1 PASS, 0 FAIL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        START_SIM_OR_SKIP(c.fault);
        const QString log = path("runs.csv");
        QFile::remove(log);
        const QString file = edid_file("unit.bin", img);
        const CliRun r = cli(QStringList{"program", file, "--no-wait", "--log", log} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_EQ(lines_of(r.out), c.out);
        EXPECT_TRUE(r.err.endsWith(c.err_end)) << r.err.toStdString();

        std::vector<uint32_t> numbers;
        for (const EdidImage& w : written_images(sim->log())) {
            numbers.push_back(edid::get_sn(w));
            EdidImage expected = img;
            edid::set_sn(expected, edid::get_sn(w));
            EXPECT_EQ(w, expected) << "the file's EDID with the number and its checksum";
        }
        EXPECT_EQ(numbers, c.wrote);

        const QStringList logged = lines_of(read_file(log));
        ASSERT_EQ(logged.size(), c.out.size() + 1);
        EXPECT_EQ(logged[0], edid::production_log_header() + "\r");
        for (int i = 0; i < c.out.size(); ++i) {
            const QStringList result = c.out[i].split(u' ');
            const QString& line = logged[i + 1];
            EXPECT_TRUE(line.contains(u',' + result[0] + u',' + result[1] + u','))
                << line.toStdString();
            EXPECT_TRUE(
                line.contains(",HDMI/DVI  OUT," + QDir(dir.path()).filePath("unit.bin") + ","))
                << line.toStdString();
            if (result[1] == "FAIL") {
                EXPECT_TRUE(line.contains(c.failed)) << line.toStdString();
            }
        }
    }
}

// A log line that cannot be written is told; the runs go on and end with status 1.
TEST_F(CliOnline, ProgramGoesOnWhenTheLogCannotBeWritten) {
    START_SIM_OR_SKIP();
    const QString log = path("no-folder/runs.csv");
    const CliRun r = cli({"program", edid_file("unit.bin", sample_edid(1)), "--sn", "5", "--count",
                          "2", "--no-wait", "--log", log});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.out), (QStringList{"5 PASS", "6 PASS"}));
    EXPECT_EQ(QString::fromUtf8(r.err).count(log + ": the run was not logged: "), 2)
        << r.err.toStdString();
}

// Between runs a line from standard input says the next monitor is on the fixture; the end
// of the input ends the runs. Off a terminal every line counts, also those written long
// before the prompt.
TEST_F(CliOnline, ProgramWaitsForALineBetweenRuns) {
    START_SIM_OR_SKIP();
    const QString file = edid_file("unit.bin", sample_edid(2));
    struct Case {
        const char* name;
        QByteArray input;
        QStringList out;
    } cases[] = {
        {"no input", "", {"10 PASS"}},
        {"one line", "\n", {"10 PASS", "11 PASS"}},
        {"a last line without its end", "next\nlast", {"10 PASS", "11 PASS", "12 PASS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        p.start(QStringLiteral(VELMAR_CLI_PATH), {"program", file, "--sn", "10", "--count", "5",
                                                  "--no-verify", "--port", sim->path()});
        ASSERT_TRUE(p.waitForStarted());
        p.write(c.input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(lines_of(p.readAllStandardOutput()), c.out);
        EXPECT_FALSE(p.readAllStandardError().contains("press Enter"))
            << "no prompt off a terminal";
    }
}

// velmar-cli on a terminal of its own: a pseudo-terminal is its standard input, output and
// error, and the test types on the other side.
class CliOnTerminal {
  public:
    explicit CliOnTerminal(const QStringList& args) {
        std::vector<std::string> words{VELMAR_CLI_PATH};
        for (const QString& a : args) words.push_back(a.toStdString());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
    }
    ~CliOnTerminal() {
        if (pid_ > 0 && status_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    CliOnTerminal(const CliOnTerminal&) = delete;
    CliOnTerminal& operator=(const CliOnTerminal&) = delete;

    bool started() const { return pid_ > 0; }
    // Keys typed on the terminal.
    void type(const char* keys) const {
        EXPECT_EQ(::write(master_, keys, std::strlen(keys)), ssize_t(std::strlen(keys)));
    }
    // What the terminal showed so far, once it shows `text` or the time ran out.
    const QByteArray& wait_for(const QByteArray& text, int timeout_ms = 30000) {
        QDeadlineTimer deadline(timeout_ms);
        while (!shown_.contains(text) && !deadline.hasExpired()) read_some(50);
        return shown_;
    }
    // The exit status once the program ended; -1 when it did not end normally in time.
    int wait_exit(int timeout_ms = 30000) {
        QDeadlineTimer deadline(timeout_ms);
        while (status_ < 0 && !deadline.hasExpired()) {
            read_some(50);  // a full terminal would hold the program
            int st = 0;
            if (::waitpid(pid_, &st, WNOHANG) == pid_)
                status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 1000;
        }
        while (read_some(0)) {
        }
        return status_ == 1000 ? -1 : status_;
    }
    const QByteArray& shown() const { return shown_; }

  private:
    bool read_some(int timeout_ms) {
        pollfd fd{master_, POLLIN, 0};
        if (::poll(&fd, 1, timeout_ms) <= 0) return false;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;  // EIO once the program has gone
        shown_.append(buf, n);
        return true;
    }

    int master_ = -1;
    pid_t pid_ = -1;
    int status_ = -1;
    QByteArray shown_;
};

// On a terminal an Enter pressed while a run goes (a double press, or one pressed early)
// does not answer the next prompt: only an Enter at the prompt starts a run.
TEST_F(CliOnline, ProgramOnATerminalTakesOnlyAnEnterPressedAtThePrompt) {
    START_SIM_OR_SKIP();
    const auto writes = [this] { return int(sim->log().count("WORD EWR001")); };
    const auto wait_writes = [&](int n) {
        QDeadlineTimer deadline(30000);
        while (writes() < n && !deadline.hasExpired()) QThread::msleep(5);
        return writes() >= n;
    };
    CliOnTerminal t({"program", edid_file("unit.bin", sample_edid(5)), "--sn", "1", "--count", "3",
                     "--port", sim->path()});
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(wait_writes(1)) << t.shown().toStdString();
    t.type("\r");  // typed ahead during run 1
    ASSERT_TRUE(t.wait_for("Serial number 2 next").contains("press Enter"));
    t.type("\r");  // at the prompt: run 2
    ASSERT_TRUE(wait_writes(2)) << t.shown().toStdString();
    t.type("\r\r");  // typed ahead during run 2
    ASSERT_TRUE(t.wait_for("Serial number 3 next").contains("press Enter"))
        << t.shown().toStdString();
    t.type("\x04");  // Ctrl+D at the prompt ends the runs
    EXPECT_EQ(t.wait_exit(), 0) << t.shown().toStdString();
    EXPECT_TRUE(t.shown().contains("1 PASS\r\n")) << t.shown().toStdString();
    EXPECT_TRUE(t.shown().contains("2 PASS\r\n")) << t.shown().toStdString();
    EXPECT_FALSE(t.shown().contains("3 PASS")) << t.shown().toStdString();
    EXPECT_EQ(writes(), 2);
}

// SIGTERM, SIGINT, SIGHUP and SIGQUIT end the runs once the running exchange is over: the
// last image went out whole, the port is closed, and the status tells the signal.
TEST_F(CliOnline, StopSignalsEndAfterTheRunningExchange) {
    struct Case {
        const char* name;
        int signal;
    } cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        START_SIM_OR_SKIP();
        QProcess p;
        p.start(QStringLiteral(VELMAR_CLI_PATH),
                {"program", edid_file("unit.bin", sample_edid(3)), "--sn", "1", "--count", "100",
                 "--no-wait", "--port", sim->path()});
        ASSERT_TRUE(p.waitForStarted());
        // The signal comes while the first image is on its way.
        ASSERT_TRUE(sim->wait_log(2, 10000).contains("WORD EWR001")) << "no write began";
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + c.signal);
        const QStringList out = lines_of(p.readAllStandardOutput());
        EXPECT_GE(out.size(), 1);
        EXPECT_LE(out.size(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(err.contains(
            QStringLiteral("velmar-cli: %1: stopping after the running exchange\n").arg(c.name)))
            << err.toStdString();
        const QStringList log = sim->log();
        EXPECT_EQ(written_images(log).size(), std::size_t(out.size()));
        for (const QString& line : log)
            EXPECT_FALSE(line.startsWith("RAW-TIMEOUT")) << line.toStdString();
        // The port is free again: another program opens it at once.
        EXPECT_EQ(cli({"timing", "2"}).status, 0);
    }
}

// After a write whose "EWR001" got a garbled answer, the generator may be collecting the
// image: the port stays quiet for the guard's two seconds before it closes, so that the next
// program's words cannot become the sink's EDID. A signal that comes during the guard ends
// the process only after it, with 128 + the signal.
TEST_F(CliOnline, ASignalDuringTheRawBlockGuardWaitsItOut) {
    struct Case {
        const char* name;
        int signal;
    } cases[] = {{"SIGHUP", SIGHUP}, {"SIGQUIT", SIGQUIT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        START_SIM_OR_SKIP({"--fault", "EWR001=garbled:1"});
        QProcess p;
        p.setReadChannel(QProcess::StandardError);
        p.start(QStringLiteral(VELMAR_CLI_PATH),
                {"edid", "write", edid_file("new.bin", sample_edid(9)), "--port", sim->path()});
        ASSERT_TRUE(p.waitForStarted());
        // The write has failed and the guard runs once FAIL is told.
        QByteArray err;
        while (!err.contains("FAIL\n") && p.waitForReadyRead(10000)) err += p.readAll();
        ASSERT_TRUE(err.contains("Link Error !\nWRITE FAIL\n")) << err.toStdString();
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + c.signal);
        err += p.readAll();
        EXPECT_TRUE(
            err.endsWith(QStringLiteral("velmar-cli: %1: stopping after the running exchange\n")
                             .arg(c.name)
                             .toUtf8()))
            << err.toStdString();

        // The next program's words reach the generator as words, and the sink kept its EDID.
        const CliRun read = cli({"edid", "read", "-o", path("back.bin")});
        EXPECT_EQ(read.status, 0) << read.err.toStdString();
        EXPECT_EQ(read_file(path("back.bin")), image_bytes(memory(1)));
        const QStringList log = sim->log();
        EXPECT_FALSE(log.join(u'\n').contains("RAW 256")) << log.join(u'\n').toStdString();
        EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"WORD ESC001", "WORD ERD001"}));
    }
}

// A port that does not open: the window's box text and the reason, status 1, nothing sent.
TEST_F(CliOnline, APortThatDoesNotOpenTellsWhy) {
    const QString missing = path("ttyNONE");
    const QString plain = path("plain.txt");
    ASSERT_TRUE(write_file(plain, "not a device"));
    Pty held_pty;
    QSerialPort held;  // another program holding the port
    held.setPortName(held_pty.path());
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    struct Case {
        const char* name;
        QString port;
        QString err;
    } cases[] = {
        {"held by another program", held_pty.path(),
         "velmar-cli: RS232 can not work on " + held_pty.path() +
             ": !\nvelmar-cli: " + held_pty.path() +
             " is locked or busy in another program. Close that program, then run the command "
             "again.\n"},
        {"no such device", missing,
         "velmar-cli: RS232 can not work on " + missing +
             ": !\nvelmar-cli: No such device: " + missing + "."},
        {"not a serial device", plain,
         "velmar-cli: RS232 can not work on " + plain + ": !\nvelmar-cli: " + plain +
             " is not a serial device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run_cli({"status", "--port", c.port});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(c.err)) << r.err.toStdString();
    }
}

// A port that opens but where nothing answers (the generator off, a wrong port): after
// the first Link Error line of the command, what to check, naming the device; only once.
TEST(CliSilentPort, NamesTheDeviceOnceAfterTheLinkError) {
    Pty pty;
    if (pty.path().isEmpty()) GTEST_SKIP() << "no pseudo-terminal here";
    const QByteArray note = "velmar-cli: " + link::silent_port_text(pty.path()).toUtf8() + "\n";
    QTemporaryDir dir;
    const QString file = dir.filePath("unit.bin");
    ASSERT_TRUE(write_file(file, image_bytes(sample_edid(9))));
    struct Case {
        const char* name;
        QStringList args;
        QByteArray err;
    } cases[] = {
        {"timing", {"timing", "7"}, "velmar-cli: Link Error\n" + note},
        {"edid read",
         {"edid", "read", "-o", dir.filePath("read.bin")},
         "Reading HDMI/DVI-OUT's edid ...\nLink Error !\n" + note},
        {"two production runs",
         {"program", file, "--sn", "1", "--count", "2", "--keep-going", "--no-wait"},
         "Writing WRITE data ...\nLink Error !\n" + note +
             "Writing WRITE data ...\nLink Error !\nvelmar-cli: 0 PASS, 2 FAIL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run_cli(c.args + QStringList{"--port", pty.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
    }
}

// Usage errors end before the port opens: nothing reaches the generator.
TEST_F(CliOnline, UsageErrorsSendNothing) {
    START_SIM_OR_SKIP();
    const QString file = edid_file("unit.bin", sample_edid(4));
    struct Case {
        const char* name;
        QStringList args;
        const char* err;
    } cases[] = {
        {"erase without --yes",
         {"edid", "erase"},
         "velmar-cli: edid erase erases the sink's EDID only with --yes\n"
         "Try 'velmar-cli edid --help'.\n"},
        {"a wrong serial number",
         {"program", file, "--sn", "-1"},
         "velmar-cli: Wrong Serial Number !\nvelmar-cli: SN. Range= 0 ~ 4294967295\n"
         "Try 'velmar-cli program --help'.\n"},
        {"a COM number off the list",
         {"status", "--port", "COM9"},
         "velmar-cli: --port takes COM1 to COM8, or a path\nTry 'velmar-cli status --help'.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = c.args.contains("--port") ? run_cli(c.args) : cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_EQ(r.err, c.err);
    }
    const CliRun missing = cli({"edid", "write", path("missing.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "velmar-cli: " + path("missing.bin").toUtf8() + ": No such file or directory\n");
    EXPECT_EQ(sim->log(), QStringList());
}

// Without --port the port is the settings file's; COMn is the window's mapping, the link
// named COMn beside the settings file first.
TEST_F(CliOnline, ThePortOfTheSettingsFileAndTheComLinks) {
    START_SIM_OR_SKIP();
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::link(sim->path(), folder.filePath("COM2")));
    ASSERT_TRUE(QFile::copy(kTable, folder.filePath("timing_pattern.ini")));
    struct Case {
        const char* name;
        int stored;
        QStringList args;
        cli::Status status;
        const char* err;
    } cases[] = {
        {"the stored port", 2, {"status"}, cli::kOk, ""},
        {"--port COM2", 0, {"status", "--port", "COM2"}, cli::kOk, ""},
        {"--port com2: over another stored one", 5, {"status", "--port", "com2:"}, cli::kOk, ""},
        {"no port at all",
         0,
         {"status"},
         cli::kUsage,
         "velmar-cli: no port: give --port COMn or --port PATH, or choose one in the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CapturedConsole console;
        cli::Context ctx{console, common::ProgramFolders::in(folder.path())};
        common::Settings s;
        s.com_port = c.stored;
        ASSERT_TRUE(common::write_settings(ctx.settings_path(), s));
        EXPECT_EQ(cli::run(c.args, ctx), c.status);
        EXPECT_EQ(console.err_lines.join(u'\n'), QString::fromUtf8(c.err));
        EXPECT_EQ(console.out_text.empty(), c.status != cli::kOk);
    }
}

// A wait longer than a second shows how long it has run, on a terminal only.
TEST_F(CliOnline, EraseShowsAProgressLineOnATerminal) {
    START_SIM_OR_SKIP({"--delay", "erase=1600"});
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "no terminal");
        CapturedConsole console;
        console.terminal = terminal;
        EXPECT_EQ(cli_here({"edid", "erase", "--yes"}, console), cli::kOk);
        EXPECT_EQ(console.err_lines,
                  (QStringList{"Erasing sink's edid ...", "ERS002 ERASE complete.", "ERASE PASS"}));
        if (terminal) {
            ASSERT_GE(console.progress_lines.size(), 2);
            EXPECT_EQ(console.progress_lines.first(), "ERASE: 1 s");
            EXPECT_EQ(console.progress_lines.last(), "") << "cleared at the end";
        } else {
            EXPECT_TRUE(console.progress_lines.isEmpty());
        }
    }
}

// Runs of more than a second each count themselves on a terminal only; the last run's
// count is not shown, and the line is cleared at the end.
TEST_F(CliOnline, ProgramCountShowsItsProgressOnATerminal) {
    START_SIM_OR_SKIP();
    const QString file = edid_file("unit.bin", sample_edid(7));
    for (const bool terminal : {true, false}) {
        SCOPED_TRACE(terminal ? "terminal" : "no terminal");
        CapturedConsole console;
        console.terminal = terminal;
        EXPECT_EQ(cli_here({"program", file, "--sn", "1", "--count", "3", "--no-wait"}, console),
                  cli::kOk);
        EXPECT_EQ(console.out_text, "1 PASS\n2 PASS\n3 PASS\n");
        const QStringList shown{"program: 1 of 3", "program: 2 of 3", ""};
        EXPECT_EQ(console.progress_lines, terminal ? shown : QStringList());
    }
}

// The command line links Qt Core and Qt SerialPort, and no Qt Gui or Widgets: it runs where
// there is no display and no Gui library.
TEST(CliLinking, NoGuiLibrary) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(VELMAR_CLI_PATH)});
    if (!ldd.waitForStarted() || !ldd.waitForFinished() || ldd.exitCode() != 0)
        GTEST_SKIP() << "ldd cannot list the libraries here";
    const QByteArray libs = ldd.readAllStandardOutput();
    EXPECT_TRUE(libs.contains("libQt6Core")) << libs.toStdString();
    EXPECT_TRUE(libs.contains("libQt6SerialPort")) << libs.toStdString();
    EXPECT_FALSE(libs.contains("libQt6Gui")) << libs.toStdString();
    EXPECT_FALSE(libs.contains("libQt6Widgets")) << libs.toStdString();
}

}  // namespace
}  // namespace velmar::test
