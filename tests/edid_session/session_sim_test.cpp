// The EDID session against velmar-sim with no window around it: what another front end
// receives through the sinks (the lines the READ window, the result frame and the
// programmer dialog show, in their order) and what a production run gives back for a
// production log.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "common/module.h"
#include "edid/checksum.h"
#include "edid/programmer.h"
#include "edid/serial.h"
#include "edid/session/production_run.h"
#include "edid/session/transfers.h"
#include "link/link.h"
#include "support/made_edid.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::Text;
using Events = std::vector<std::string>;

// Every call of the two sinks, in order, as one line each.
struct Recorder : edid::session::TransferSink, edid::session::DiagReport {
    // One line per sink call, tagged by its kind: "read=" replaces and "read+" appends to the READ
    // window, "frame" opens the result frame with its caption, and "dialog=" and "dialog+" set and
    // append the programmer dialog's message. A test compares the whole sequence, so both the
    // order and the number of calls matter.
    Events events;
    void set_read_text(const Text& t) override { events.push_back("read= " + t); }
    void append_read_text(const Text& t) override { events.push_back("read+ " + t); }
    void open_result(const char* caption, const Text& first) override {
        events.push_back(std::string("frame ") + caption + ": " + first);
    }
    void append_result(const Text& t) override { events.push_back("frame+ " + t); }
    void show_result(bool pass) override { events.push_back(pass ? "PASS" : "FAIL"); }
    void set_message(const Text& t) override { events.push_back("dialog= " + t); }
    void append_message(const Text& t) override { events.push_back("dialog+ " + t); }
    void set_ok_enabled(bool on) override { events.push_back(on ? "OK on" : "OK off"); }
    void write_begins() override { events.push_back("write begins"); }
};

// A bare link on COM1 of a folder whose COM1 is a running simulator.
struct SessionSim {
    // sim is declared before com, so it has started, or failed to, by the time com takes
    // sim.path() as port 1's target. The link is then pointed at com's folder and at port 1;
    // nothing is opened until open().
    explicit SessionSim(const QStringList& sim_args) : sim(sim_args), com(1, sim.path()) {
        link.set_link_folder(com.path());
        link.set_com_port(1);
    }
    // set_comm comes before port_open, and the result is only that of port_open.
    bool open() {
        link.set_comm();
        return link.port_open();
    }

    SimProcess sim;
    ComFolder com;
    ScriptedUi ui;
    link::CompletionContext ctx;
    // The callback returns a copy of ctx on each call, so the link sees ctx as it is at that
    // moment. ui and ctx are declared above link and so exist when it is built.
    link::Link link{ui, [this] { return ctx; }};
    common::Module module;
    Recorder sink;
};

// A simulator that did not start skips the test and shows its error, instead of failing it. A
// folder that is not ok or a port that will not open fails the test. The macro expands to several
// statements, so it stands as a statement of its own.
#define SESSION_START_OR_SKIP(s)                                                       \
    if (!(s).sim.started())                                                            \
        GTEST_SKIP() << "velmar-sim did not start: " << (s).sim.error().toStdString(); \
    ASSERT_TRUE((s).com.ok());                                                         \
    ASSERT_TRUE((s).open()) << "cannot open " << (s).sim.path().toStdString()

TEST(SessionSim, ReadAndWriteTellTheWindowsLines) {
    enum class Op { Read, Write };
    struct Case {
        const char* name;
        QStringList fault;
        Op op;
        Events events;
        bool ok;
    } cases[] = {
        {"READ cut short",
         {"--fault", "ERD001=cut:200"},
         Op::Read,
         {"read= Reading HDMI/DVI-OUT's edid ...", "read+ \r\nTimeout ! Read fail !"},
         false},
        {"READ word unanswered",
         {"--fault", "ERD001=silence"},
         Op::Read,
         {"read= Reading HDMI/DVI-OUT's edid ...", "read+ \r\nLink Error !\r\n"},
         false},
        {"WRITE written",
         {},
         Op::Write,
         {"frame WRITE: Writing WRITE data ...\r\n", "frame+ EWR002 Write completely .", "PASS"},
         true},
        {"WRITE DDC error",
         {"--fault", "EWR001=ddc-fail"},
         Op::Write,
         {"frame WRITE: Writing WRITE data ...\r\n", "frame+ EWR003 DDC Error,Write Fail !",
          "FAIL"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionSim s(c.fault);
        SESSION_START_OR_SKIP(s);
        // The old image in read_buf lets a failed READ be checked to leave it in place.
        const EdidImage old = sample_edid(0xA0);
        s.module.read_buf = old;
        bool ok = false;
        if (c.op == Op::Read) {
            // Source 1, whose progress text is the HDMI/DVI-OUT line that the expected events
            // begin with.
            ok = edid::session::read_edid(s.link, 1, s.module, s.sink);
            EXPECT_EQ(s.module.read_ok, ok);
            EXPECT_EQ(s.module.read_buf, old) << "a failed read leaves the image";
        } else {
            // WRITE sends a separate image and is judged here only by its pass flag. Its progress
            // goes to the result frame, opened with the caption WRITE.
            ok = edid::session::write_edid(s.link, 1, sample_edid(0x55), s.sink).pass;
        }
        EXPECT_EQ(ok, c.ok);
        // A READ fault adds exactly one line to the READ window after the progress text. A WRITE
        // ends with its result line and then PASS or FAIL.
        EXPECT_EQ(s.sink.events, c.events);
    }
}

// A reply that ends in CR LF, an image right behind the reply, and a sink whose image
// itself begins with CR or LF: READ gives the sink's image exactly, or fails and leaves
// the old one; never an image shifted by the line end.
TEST(SessionSim, ReadGivesTheSinksImageOrFails) {
    const EdidImage plain = sample_edid(0x30);
    // cr and crlf keep plain's bytes except the first one or two, which become CR and then CR LF.
    EdidImage cr = plain;  // not an EDID header, but what the sink holds
    cr[0] = 0x0D;
    EdidImage crlf = cr;
    crlf[1] = 0x0A;
    const QStringList long_reply = {"--fault", "ERD001=long"};
    const QStringList right_behind = {"--delay", "read_pause=0"};
    struct Case {
        const char* name;
        // A reference to one of the three images above, which outlive the table.
        const EdidImage& memory;
        QStringList args;
        bool exact;  // else the read fails
    } cases[] = {
        {"reply with CR LF", plain, long_reply, true},
        {"reply with CR LF, image right behind", plain, long_reply + right_behind, true},
        {"image right behind the reply", plain, right_behind, true},
        {"image begins with CR", cr, {}, false},
        {"image begins with CR, reply with CR LF", cr, long_reply, true},
        {"image begins with CR LF", crlf, {}, false},
        {"image begins with CR LF, right behind the reply", crlf, right_behind, false},
        {"image begins with CR LF, reply with CR LF", crlf, long_reply, true},
        {"image begins with CR LF, reply with CR LF, image right behind", crlf,
         long_reply + right_behind, true},
        {"reply with CR LF, image two bytes short", plain,
         long_reply + QStringList{"--fault", "ERD001=cut:254"}, false},
    };
    // One file carries each case's image to the simulator after --edid-out. It is truncated and
    // rewritten before that case's simulator starts.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("memory.bin"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // All kSize bytes of the image are written, whatever bytes it begins with.
        f.write(reinterpret_cast<const char*>(c.memory.data()), EdidImage::kSize);
        f.close();
        SessionSim s(c.args + QStringList{"--edid-out", file});
        SESSION_START_OR_SKIP(s);
        const EdidImage old = sample_edid(0xA0);
        s.module.read_buf = old;
        const bool ok = edid::session::read_edid(s.link, 1, s.module, s.sink);
        // exact means read_buf becomes the file's image byte for byte; a failed read keeps the old
        // image instead.
        EXPECT_EQ(ok, c.exact);
        EXPECT_EQ(s.module.read_buf, c.exact ? c.memory : old);
        const Text fail = "read+ \r\nTimeout ! Read fail !";
        // The progress line always comes first, and only a failed read adds the failure line after
        // it.
        Events events{"read= Reading HDMI/DVI-OUT's edid ..."};
        if (!c.exact) events.push_back(fail);
        EXPECT_EQ(s.sink.events, events);
    }
}

// Runs one production run per case: write, read back and compare. Each run is checked against what
// it returns, what the sinks saw, what module holds afterwards and which command words reached the
// simulator.
TEST(SessionSim, ProductionRunGivesWhatItsLogRecords) {
    const EdidImage image = sample_edid(0x21);
    const Text wrote = "dialog+ EWR002 Write completely .\r\n";
    struct Case {
        const char* name;
        QStringList fault;
        int src;
        double serial;
        Events events;
        bool pass;
        edid::RunStep failed_step;
        Text message;
        // PASS and a wrong read-back both send four words. A DDC error stops after two with no
        // read-back, and a refused number sends none.
        int words;  // command words the simulator received
    } cases[] = {
        {"PASS",
         {},
         1,
         7,
         {"write begins", "dialog= Writing WRITE data ...\r\n", wrote, "OK off",
          "dialog+ Reading sink's edid ...\r\n", "dialog+ Comparing ...\r\n",
          "dialog+ Match entirely ."},
         true,
         edid::RunStep::None,
         "",
         4},
        {"read back wrong on VGA OUT",
         {"--fault", "ERD001=corrupt:1"},
         3,
         305419896,
         {"write begins", "dialog= Writing WRITE data ...\r\n", wrote, "OK off",
          "dialog+ Reading sink's edid ...\r\n", "dialog+ Comparing ...\r\n",
          "dialog+ There are 1 wrong data !"},
         false,
         edid::RunStep::Verify,
         "There are 1 wrong data !",
         4},
        {"DDC error: no read-back",
         {"--fault", "EWR001=ddc-fail"},
         1,
         7,
         {"write begins", "dialog= Writing WRITE data ...\r\n",
          "dialog+ EWR003 DDC Error,Write Fail !\r\n"},
         false,
         edid::RunStep::Write,
         "EWR003 DDC Error,Write Fail !\r\n",
         2},
        {"a number above the range sends nothing",
         {},
         1,
         4294967296.0,
         {"dialog= Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295"},
         false,
         edid::RunStep::SerialNumber,
         "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SessionSim s(c.fault);
        SESSION_START_OR_SKIP(s);
        s.module.write_buf = image;
        // Set before the run, so a refused number can be seen to leave serial_no at 99 while an
        // accepted one replaces it.
        s.module.serial_no = 99;
        s.module.edid_file = QStringLiteral("/line/monitor.bin");
        edid::session::RunRequest request;
        // 4294967296 is one above 4294967295, the largest uint32_t and the top of the range the
        // refusal names. It is refused before any word is sent and before write begins.
        request.serial_no = c.serial;

        const edid::ProductionRun run =
            edid::session::production_run(s.link, c.src, s.module, request, s.sink, s.sink);
        EXPECT_EQ(s.sink.events, c.events);
        EXPECT_EQ(run.pass, c.pass);
        EXPECT_EQ(s.module.diag_pass, c.pass);
        // A refused number is still returned, exactly as it was read.
        EXPECT_EQ(run.serial_no, c.serial) << "the number as run, a refused one as read";
        EXPECT_EQ(run.failed_step, c.failed_step);
        EXPECT_EQ(run.message, c.message);
        EXPECT_EQ(run.edid_src, c.src);
        EXPECT_EQ(run.edid_file, QStringLiteral("/line/monitor.bin"));
        EXPECT_TRUE(run.time.isValid());

        // Every case except the refused number stores its serial number in write_buf before
        // writing.
        const bool stored = c.failed_step != edid::RunStep::SerialNumber;
        EdidImage sent = image;
        if (stored) edid::set_sn(sent, uint32_t(c.serial));
        EXPECT_EQ(s.module.write_buf, sent);
        EXPECT_EQ(s.module.serial_no, stored ? uint32_t(c.serial) : 99u);
        // The checksum is taken over the image as sent, or over the image as held when the number
        // was refused.
        EXPECT_EQ(run.checksum, edid::programmer_checksum(sent, 0, 0, false));

        // Asks wait_log, bounded by 500, for c.words log lines plus one more when the number was
        // stored. It then counts only the lines that carry a command word.
        const QStringList log = s.sim.wait_log(c.words + (stored ? 1 : 0), 500);
        EXPECT_EQ(log.filter(QStringLiteral("WORD ")).size(), c.words);
        if (stored) {
            // Source n sends ESC00n, so src 3 gives "WORD ESC003".
            EXPECT_TRUE(log.contains(QStringLiteral("WORD ESC00%1").arg(c.src)));
        }
    }
}

}  // namespace
}  // namespace velmar::test
