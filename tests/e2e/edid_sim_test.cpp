// The EDID transfers of a whole main window against velmar-sim over a real pseudo-terminal:
// what the READ window and the result frame show, and what reached the generator (its log).

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "common/view/colours.h"
#include "edid/checksum.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "edid/serial.h"
#include "edid/session/diag_report.h"
#include "edid/session/production_run.h"
#include "edid/transfer.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "edid/view/previous_files.h"
#include "edid_sim_window.h"
#include "mainwin/frm_main.h"

namespace velmar::test::edid_sim {
namespace {

using common::view::back_color;
using common::view::button_face;

// --- READ

TEST(EdidSimRead, EachSourceReadsItsOwnConnector) {
    // option is the 1-based source radio button and also the value expected in gen.edid_src; word
    // is the source-select line the simulator must log; reading is the first text the READ window
    // must show.
    struct Case {
        int option;
        const char* word;
        const char* reading;
    } cases[] = {
        {1, "WORD ESC001", "Reading HDMI/DVI-OUT's edid ..."},
        {2, "WORD ESC002", "Reading HDMI/DVI-IN's edid ..."},
        {3, "WORD ESC003", "Reading VGA(PC/HD-OUT)'s edid ..."},
    };
    // Each case builds its own SimWindow inside the loop, so the simulator's log, its memories and
    // the window state start fresh for every source.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        SimWindow s({});
        EDID_START_OR_SKIP(s);
        // The 1-based option is turned into an array index: option 3 clicks opt_edid_src[2], the
        // VGA button.
        s.t().opt_edid_src[c.option - 1]->click();
        EXPECT_EQ(s.w->gen.edid_src, c.option);
        QStringList shown;
        // Connected before the click so every text the READ window takes during the transfer is
        // recorded; the first recorded text must be the reading line, and the final text must be
        // the image.
        QObject::connect(s.win().txt_read, &QPlainTextEdit::textChanged,
                         [&] { shown << QString::fromStdString(s.win().read_text()); });
        s.w->gen.bulk_update = true;  // READ clears a download's flag first
        s.t().cmd_read->click();

        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), c.reading);
        // Each source's memory holds its own image, so matching the option's image proves the
        // right connector was read and not just any of them.
        const EdidImage expected = SimMemories::image(c.option);
        EXPECT_EQ(s.module().read_buf, expected);
        EXPECT_TRUE(s.module().read_ok);
        EXPECT_FALSE(s.w->gen.bulk_update);
        EXPECT_EQ(s.win().read_text(), edid::buf2win(expected));
        EXPECT_TRUE(s.win().read_shows_image());
        // The second block's checksum label must equal checksum_label for block index 1, built
        // from byte 255 (the last byte of the 256-byte image) passed in both places.
        EXPECT_EQ(s.win().lab_read_checksum[1]->text().toStdString(),
                  edid::checksum_label(1, expected[255], expected[255]).text);
        EXPECT_TRUE(s.win().cmd_read_translate->isEnabled());
        EXPECT_TRUE(s.win().cmd_sum_read->isEnabled());
        EXPECT_TRUE(s.t().cmd_read->isEnabled());
        // After the transfer the READ button is back to the plain button face, whatever colour it
        // had while busy.
        EXPECT_EQ(back_color(s.t().cmd_read), button_face());
        // Exactly two lines reach the simulator: the source word first, then the read word, with
        // nothing resent.
        EXPECT_EQ(s.log(2), (QStringList{c.word, "WORD ERD001"}));
        // No message box appeared during a good READ.
        EXPECT_TRUE(s.ui.messages.empty());
    }
}

TEST(EdidSimRead, FailuresKeepTheOldImageAndShowTheirLines) {
    struct Case {
        const char* name;
        QStringList fault;
        const char* window;  // after the reading text
        QStringList log;     // what the simulator received
        // Whether the link's port is still open afterwards: only the hangup case expects it
        // closed.
        bool port_open;
    } cases[] = {
        {"cut short",
         {"--fault", "ERD001=cut:200"},
         "\r\nTimeout ! Read fail !",
         {"WORD ESC001", "WORD ERD001", "CUT 200"},
         true},
        {"source command unanswered",
         {"--fault", "ESC001=silence"},
         "\r\nLink Error !\r\n",
         {"WORD ESC001", "WORD ESC001"},
         true},
        // "ERD001" goes out once: a generator that took it sends the image after its reply.
        {"ERD001 unanswered",
         {"--fault", "ERD001=silence"},
         "\r\nLink Error !\r\n",
         {"WORD ESC001", "WORD ERD001"},
         true},
        {"ERD001 answered late",
         {"--fault", "ERD001=slow:1000:1"},
         "\r\nLink Error !\r\n",
         {"WORD ESC001", "WORD ERD001"},
         true},
        {"ERD001 answered garbled",
         {"--fault", "ERD001=garbled:1"},
         "\r\nLink Error !\r\n",
         {"WORD ESC001", "WORD ERD001"},
         true},
        {"simulator hangs up mid-read",
         {"--fault", "ERD001=hangup"},
         "\r\nTimeout ! Read fail !",
         {"WORD ESC001", "WORD ERD001", "HANGUP"},
         false},
    };
    // A fresh window per fault, so one case's fault never carries over into the next case's
    // exchange.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        // A distinct image is loaded into read_buf and drawn in the READ window beforehand, so the
        // test can tell whether a failed read replaced or kept it.
        const EdidImage old = sample_edid(0xA0);
        s.module().read_buf = old;
        s.win().buf2win(2, kRead);
        s.win().set_read_shows_image(true);
        s.t().cmd_read->click();

        // The window ends with the reading line followed by only the case's error lines: the old
        // image's text is gone even though read_buf keeps the old bytes.
        EXPECT_EQ(s.win().read_text(), std::string("Reading HDMI/DVI-OUT's edid ...") + c.window);
        EXPECT_EQ(s.module().read_buf, old) << "a partial read never reaches the image";
        EXPECT_FALSE(s.module().read_ok);
        // The window no longer shows an image, so translate and checksum stay disabled, while READ
        // itself is enabled again for a retry.
        EXPECT_FALSE(s.win().read_shows_image());
        EXPECT_FALSE(s.win().cmd_read_translate->isEnabled());
        EXPECT_FALSE(s.win().cmd_sum_read->isEnabled());
        EXPECT_TRUE(s.t().cmd_read->isEnabled());
        EXPECT_EQ(back_color(s.t().cmd_read), button_face());
        // The log is compared at exactly the case's length: when ESC001 goes unanswered it appears
        // twice, meaning the source word is sent again and ERD001 never goes out.
        EXPECT_EQ(s.log(c.log.size()), c.log);
        // A hangup in the middle of the read leaves the port closed; every other fault leaves it
        // open.
        EXPECT_EQ(s.w->link().port_open(), c.port_open);
        EXPECT_TRUE(s.ui.messages.empty());
    }
}

// A generator that sends the image right behind its reply: the bytes that come with the
// reply are the image's first.
TEST(EdidSimRead, ImageRightBehindTheReply) {
    // args are the simulator's command-line options for the case, with read_pause set to 0 in
    // both.
    struct Case {
        const char* name;
        QStringList args;
    } cases[] = {
        {"at line speed", {"--delay", "read_pause=0"}},
        {"in one piece", {"--delay", "read_pause=0", "--no-pace"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.args);
        EDID_START_OR_SKIP(s);
        s.t().cmd_read->click();
        // On failure the streamed READ window text shows which error lines were printed.
        EXPECT_TRUE(s.module().read_ok) << s.win().read_text();
        EXPECT_EQ(s.module().read_buf, SimMemories::image(1));
        // Only the two words are logged, so the image bytes arriving with the reply did not make
        // the program resend anything.
        EXPECT_EQ(s.log(2), (QStringList{"WORD ESC001", "WORD ERD001"}));
    }
}

// --- WRITE

TEST(EdidSimWrite, OutcomesInTheResultFrame) {
    // One image serves every case, so raw_line(image) can be searched for in each case's log.
    const EdidImage image = sample_edid(0x55);
    struct Case {
        const char* name;
        QStringList fault;
        const char* message;  // after "Writing WRITE data ..." CR LF
        bool pass;
        // Whether the simulator logged the line of the 256 image bytes; only the unanswered EWR001
        // case sends none.
        bool bytes_sent;
    } cases[] = {
        {"written", {}, "EWR002 Write completely .", true, true},
        {"DDC error", {"--fault", "EWR001=ddc-fail"}, "EWR003 DDC Error,Write Fail !", false, true},
        {"no final reply", {"--fault", "EWR002=silence"}, "WRITE timeout error !\r\n", false, true},
        {"final reply with CR LF in one piece",
         {"--no-pace", "--fault", "EWR002=long"},
         "WRITE timeout error !\r\n",
         false,
         true},
        {"EWR001 unanswered", {"--fault", "EWR001=silence"}, "Link Error !", false, false},
        {"line drops after the bytes",
         {"--fault", "EWR001=hangup"},
         "WRITE timeout error !\r\n",
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        // prepare receives the same image in every case, so the log check can look for raw_line of
        // that image.
        s.prepare(image);
        s.win().cmd_write->click();

        // The result frame opens titled WRITE for every outcome, pass or fail.
        EXPECT_FALSE(s.t().fra_compare->isHidden());
        EXPECT_EQ(s.t().fra_compare->title(), "WRITE");
        // For example the "no final reply" case expects "Writing WRITE data ...\r\nWRITE timeout
        // error !\r\n".
        EXPECT_EQ(s.t().msg_text(), std::string("Writing WRITE data ...\r\n") + c.message);
        EXPECT_EQ(s.t().lab_pass->text(), c.pass ? "PASS" : "FAIL");
        // The verdict is drawn pure green on PASS and pure red on FAIL.
        EXPECT_EQ(text_colour(s.t().lab_pass), c.pass ? QColor(0, 255, 0) : QColor(255, 0, 0));
        EXPECT_TRUE(s.t().cmd_ok->isEnabled());
        EXPECT_TRUE(s.win().cmd_write->isEnabled());
        EXPECT_EQ(back_color(s.win().cmd_write), button_face());
        // No outcome leaves the link's receive timer running after the frame shows its verdict.
        EXPECT_FALSE(s.w->link().rx_timer_active());
        // Three log lines are awaited when the bytes went out, two otherwise; the ASSERT
        // guarantees mid(0, 2) has both words to compare.
        const QStringList log = s.log(c.bytes_sent ? 3 : 2);
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log.mid(0, 2), (QStringList{"WORD ESC001", "WORD EWR001"}));
        // The image's byte line is in the log exactly when the case says the bytes were sent.
        EXPECT_EQ(log.contains(raw_line(image)), c.bytes_sent);
        if (c.pass) {
            // The memory now holds the image: a READ gives it back.
            s.t().cmd_read->click();
            EXPECT_EQ(s.module().read_buf, image);
        }
        // OK closes the result frame again.
        s.t().cmd_ok->click();
        EXPECT_TRUE(s.t().fra_compare->isHidden());
    }
}

// A generator that took "EWR001" but whose reply came late or garbled is collecting the
// 256 bytes: WRITE sends nothing more, and a READ pressed at once waits until the generator
// has dropped the block (it logs RAW-TIMEOUT), so no word of it becomes the sink's EDID.
TEST(EdidSimWrite, FailedWordWritesNothingAndTheNextExchangeWaitsForTheBlockToBeDropped) {
    struct Case {
        const char* name;
        const char* fault;
    } cases[] = {
        {"late reply", "EWR001=slow:1000:1"},
        {"garbled reply", "EWR001=garbled:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s({"--fault", c.fault});
        EDID_START_OR_SKIP(s);
        s.prepare(sample_edid(0x55));
        s.win().cmd_write->click();
        // The failed word ends the WRITE at once with a link error, and the WRITE button is usable
        // again.
        EXPECT_EQ(s.t().msg_text(), "Writing WRITE data ...\r\nLink Error !");
        EXPECT_EQ(s.t().lab_pass->text(), "FAIL");
        EXPECT_TRUE(s.win().cmd_write->isEnabled());

        // The READ is pressed straight after the failed WRITE, while the generator may still be
        // collecting the block.
        s.t().cmd_read->click();
        EXPECT_TRUE(s.module().read_ok) << s.win().read_text();
        // The READ still succeeds with source 1's image, showing the abandoned block did not
        // overwrite the sink's memory.
        EXPECT_EQ(s.module().read_buf, SimMemories::image(1)) << "the sink keeps its EDID";
        // The abandoned block is empty: nothing reached it.
        EXPECT_EQ(s.log(5), (QStringList{"WORD ESC001", "WORD EWR001", "RAW-TIMEOUT 0 ",
                                         "WORD ESC001", "WORD ERD001"}));
        EXPECT_TRUE(s.ui.messages.empty());
    }
}

// --- VERIFY

TEST(EdidSimVerify, ComparesTheSinkWithTheWriteImageWithoutRedrawingTheReadWindow) {
    struct Case {
        const char* name;
        QStringList fault;
        const char* message;
        bool pass;
        // Whether the sink read itself fails, as opposed to reading and then comparing.
        bool read_fails;
    } cases[] = {
        {"equal", {}, "Comparing ...\r\nMatch entirely.", true, false},
        {"three bytes differ",
         {"--fault", "ERD001=corrupt:3"},
         "Comparing ...\r\nThere are 3 wrong data !",
         false,
         false},
        {"read fails", {"--fault", "ERD001=cut:100"}, "Read sink's edid fail !\r\n", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        // The WRITE side holds source 1's own image, so an unfaulted read matches it entirely.
        s.prepare(SimMemories::image(1));
        // A different image is drawn in the READ window and its text kept, to show afterwards
        // whether VERIFY redrew that window.
        const EdidImage shown = sample_edid(0x77);
        s.module().read_buf = shown;
        s.win().buf2win(2, kRead);
        const std::string read_window = s.win().read_text();
        s.win().cmd_verify->click();

        EXPECT_EQ(s.t().fra_compare->title(), "VERIFY");
        EXPECT_EQ(s.t().msg_text(), std::string("Reading sink's edid ...\r\n") + c.message);
        EXPECT_EQ(s.t().lab_pass->text(), c.pass ? "PASS" : "FAIL");
        EXPECT_TRUE(s.win().cmd_verify->isEnabled());
        EXPECT_EQ(back_color(s.win().cmd_verify), button_face());
        // A failed read leaves read_buf untouched and appends only the timeout lines to the READ
        // window's existing text.
        if (c.read_fails) {
            EXPECT_EQ(s.module().read_buf, shown);
            EXPECT_EQ(s.win().read_text(), read_window + "\r\nTimeout ! Read fail !");
        } else {
            // A successful read replaces read_buf with the sink's bytes, yet the READ window text
            // stays exactly as captured.
            EXPECT_NE(s.module().read_buf, shown) << "read_buf holds the sink's EDID";
            EXPECT_EQ(s.win().read_text(), read_window) << "the READ window is not redrawn";
        }
        // VERIFY reads through the same two words as READ: source select, then read.
        EXPECT_EQ(s.log(2).mid(0, 2), (QStringList{"WORD ESC001", "WORD ERD001"}));
    }
}

// --- ERASE

TEST(EdidSimErase, AnsweredNoSendsNothing) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    // The queued answer No is what the confirmation question receives.
    s.ui.answers.push_back(common::Answer::No);
    s.t().cmd_erase->click();
    ASSERT_EQ(s.ui.messages.size(), 1u);
    EXPECT_EQ(s.ui.messages[0].text, "Are you sure to erase sink's EDID ?");
    EXPECT_EQ(s.ui.messages[0].icon, common::MsgIcon::None);
    EXPECT_EQ(s.ui.messages[0].buttons, common::MsgButtons::YesNo);
    EXPECT_TRUE(s.t().fra_compare->isHidden());
    EXPECT_EQ(back_color(s.t().cmd_erase), button_face());
    // Nothing reaches the simulator within the wait after the refusal.
    EXPECT_TRUE(s.sim.wait_log(1, 300).isEmpty());
}

TEST(EdidSimErase, AnsweredYes) {
    struct Case {
        const char* name;
        QStringList fault;
        const char* message;  // after "Erasing sink's edid ..." CR LF
        bool pass;
        // Whether the sink's memory ends up erased, checked by a READ afterwards.
        bool erased;
    } cases[] = {
        {"erased", {}, "ERS002 ERASE complete.", true, true},
        {"DDC error",
         {"--fault", "ERS001=ddc-fail"},
         "ERS003 DDC Error,Erase fail !",
         false,
         false},
        {"ERS001 unanswered", {"--fault", "ERS001=silence"}, "Link Error !\r\n", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        // Set by the timer callback, which runs while the ERASE click is still inside its
        // exchange.
        bool red_and_enabled_during = false;
        // Fires 100 after the click starts; the flag can only be true if the callback runs while
        // ERASE is red, that is during the exchange.
        QTimer::singleShot(100, s.w.get(), [&] {
            QPushButton* b = s.t().cmd_erase;
            red_and_enabled_during = back_color(b) == QColor(255, 0, 0) && b->isEnabled();
            // A click on it meanwhile is dropped, not queued: no second question follows.
            post_click(b);
        });
        s.t().cmd_erase->click();
        // Delivers the click posted during the exchange; had it been queued, it would run here and
        // ask a second question.
        QCoreApplication::processEvents();
        // A single message in all: the confirmation, with no second question from the posted
        // click.
        EXPECT_EQ(s.ui.messages.size(), 1u);
        EXPECT_TRUE(red_and_enabled_during) << "ERASE is red and stays enabled while it waits";
        EXPECT_EQ(s.t().fra_compare->title(), "ERASE");
        EXPECT_EQ(s.t().msg_text(), std::string("Erasing sink's edid ...\r\n") + c.message);
        EXPECT_EQ(s.t().lab_pass->text(), c.pass ? "PASS" : "FAIL");
        EXPECT_EQ(back_color(s.t().cmd_erase), button_face());
        EXPECT_TRUE(s.t().cmd_ok->isEnabled());
        EXPECT_FALSE(s.w->link().rx_timer_active());
        s.t().cmd_read->click();
        // An erased memory reads back as 256 bytes of 0xFF; after a failed erase the sink still
        // holds source 1's image.
        EXPECT_EQ(s.module().read_buf, c.erased ? EdidImage(0xFF) : SimMemories::image(1));
    }
}

// --- COMPARE

TEST(EdidSimCompare, NeedsAReadImageInTheReadWindow) {
    // The first READ is cut short by the fault, and the second READ in this test succeeds.
    SimWindow s({"--fault", "ERD001=cut:50:1"});
    EDID_START_OR_SKIP(s);
    const EdidImage other = sample_edid(0x31);
    s.prepare(SimMemories::image(1));
    s.module().read_buf = SimMemories::image(1);  // an image that would match, but not shown

    s.t().cmd_read->click();  // cut short: the window shows only the error lines
    // COMPARE refuses because the READ window shows no image, even though read_buf would match; it
    // still opens the frame titled COMPARE with an empty verdict.
    s.t().cmd_compare->click();
    EXPECT_EQ(s.ui.texts(), QStringList{"READ or WRITE data is empty!"});
    EXPECT_EQ(s.ui.messages[0].icon, common::MsgIcon::Critical);
    EXPECT_EQ(s.t().fra_compare->title(), "COMPARE");
    EXPECT_EQ(s.t().lab_pass->text(), "");

    s.t().cmd_read->click();  // a good READ
    s.t().cmd_compare->click();
    // Still a single message: the good COMPARE adds none.
    EXPECT_EQ(s.ui.messages.size(), 1u);
    EXPECT_FALSE(s.t().fra_compare->isHidden());
    EXPECT_EQ(s.t().msg_text(), "Comparing ...\r\nMatch entirely.");
    EXPECT_EQ(s.t().lab_pass->text(), "PASS");

    // With a different WRITE image the count in the message is computed with count_differences
    // against the read image.
    s.module().write_buf = other;
    s.t().cmd_compare->click();
    EXPECT_EQ(s.t().msg_text(),
              "Comparing ...\r\nThere are " +
                  std::to_string(edid::count_differences(other, s.module().read_buf)) +
                  " wrong data!");
    EXPECT_EQ(s.t().lab_pass->text(), "FAIL");

    // Clearing the READ window makes COMPARE refuse again: a second message, the verdict emptied,
    // the frame left open.
    s.win().cmd_clear_read->click();
    s.t().cmd_compare->click();
    EXPECT_EQ(s.ui.texts().size(), 2);
    EXPECT_EQ(s.t().lab_pass->text(), "") << "the verdict is emptied, the frame stays";
    EXPECT_FALSE(s.t().fra_compare->isHidden());
}

// --- production runs: WRITE and VERIFY report into the programmer dialog

// The programmer dialog's part in a run: its message box, its OK, and WRITE kept busy.
struct StandIn : edid::session::DiagReport {
    // Set by run_step before each run; write_begins dereferences it, so it must be set before
    // production_run calls it.
    EdidTransfers* transfers = nullptr;
    // Collects the dialog's message lines: set_message replaces them and append_message adds to
    // them.
    common::Text text;
    bool ok_enabled = true;
    void set_message(const common::Text& t) override { text = t; }
    void append_message(const common::Text& t) override { text += t; }
    void set_ok_enabled(bool on) override { ok_enabled = on; }
    // Keeps WRITE busy in the main window: the test then sees WRITE disabled and red after the
    // write step.
    void write_begins() override { transfers->keep_write_busy(); }
};

// One step of a production run, as the dialog runs it, with the image's own serial number.
void run_step(SimWindow& s, StandIn& dialog, bool write) {
    dialog.transfers = &s.t();
    edid::session::RunRequest request;
    request.write = write;
    // verify is always the opposite of write, so each call runs exactly one of the two steps.
    request.verify = !write;
    // The serial number is taken from the WRITE image itself, as the dialog would do.
    request.serial_no = edid::get_sn(s.module().write_buf);
    edid::session::production_run(s.w->link(), s.w->gen.edid_src, s.module(), request, s.t(),
                                  dialog);
}

TEST(EdidSimProgrammer, WriteAndVerifyReportIntoTheDialog) {
    struct Case {
        const char* name;
        QStringList fault;
        const char* report;
        bool pass;
    } cases[] = {
        {"write and verify",
         {},
         "Writing WRITE data ...\r\nEWR002 Write completely .\r\n"
         "Reading sink's edid ...\r\nComparing ...\r\nMatch entirely .",
         true},
        {"verify reads one byte wrong",
         {"--fault", "ERD001=corrupt:1"},
         "Writing WRITE data ...\r\nEWR002 Write completely .\r\n"
         "Reading sink's edid ...\r\nComparing ...\r\nThere are 1 wrong data !",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        StandIn dialog;
        // The run mode is set before either step.
        s.module().diag_mode = common::kDiagSerialRun;
        s.prepare(sample_edid(0x42));

        // Both cases write without fault, so diag_pass is true after the write step even when the
        // later verify fails.
        run_step(s, dialog, true);
        EXPECT_TRUE(s.module().diag_pass);
        EXPECT_FALSE(s.win().cmd_write->isEnabled()) << "WRITE stays red and disabled";
        EXPECT_EQ(back_color(s.win().cmd_write), QColor(255, 0, 0));
        run_step(s, dialog, false);
        // The dialog text holds both steps' lines: the write report, then the read and compare
        // lines.
        EXPECT_EQ(dialog.text, c.report);
        // The OK button is left disabled after the verify step.
        EXPECT_FALSE(dialog.ok_enabled);
        EXPECT_EQ(s.module().diag_pass, c.pass);
        // Neither step opens the main window's result frame; all output goes through the dialog.
        EXPECT_TRUE(s.t().fra_compare->isHidden()) << "the main window's frame is not used";
        EXPECT_TRUE(s.win().cmd_verify->isEnabled());
        EXPECT_EQ(back_color(s.win().cmd_verify), button_face());
    }
}

TEST(EdidSimProgrammer, FailedWriteAndFailedVerifyRead) {
    // Two faults together: the write gets a DDC error and the verify read is cut short.
    SimWindow s({"--fault", "EWR001=ddc-fail", "--fault", "ERD001=cut:10"});
    EDID_START_OR_SKIP(s);
    StandIn dialog;
    // Old text in the dialog, to show that the write step replaces earlier lines rather than
    // adding to them.
    dialog.text = "old lines";
    s.module().diag_mode = common::kDiagSerialRun;
    s.prepare(sample_edid(0x42));
    // The READ window is marked as showing an image, so the test can check that the failed verify
    // leaves that flag.
    s.win().set_window_text(kRead, "shown image");
    s.win().set_read_shows_image(true);

    run_step(s, dialog, true);
    // The write step's report replaced "old lines", and diag_pass is false after the DDC error.
    EXPECT_EQ(dialog.text, "Writing WRITE data ...\r\nEWR003 DDC Error,Write Fail !\r\n");
    EXPECT_FALSE(s.module().diag_pass);

    // The verify step still runs after the failed write and adds its read failure to the dialog
    // text.
    run_step(s, dialog, false);
    EXPECT_EQ(dialog.text,
              "Writing WRITE data ...\r\nEWR003 DDC Error,Write Fail !\r\n"
              "Reading sink's edid ...\r\nRead sink's edid fail !\r\n");
    EXPECT_FALSE(s.module().diag_pass);
    EXPECT_EQ(s.win().read_text(), "shown image\r\nTimeout ! Read fail !")
        << "the read's error lines still go to the main window's READ window";
    EXPECT_TRUE(s.win().read_shows_image()) << "a failed VERIFY leaves the shown image";
}

// --- files: OPEN, WRITE, SAVE through the layout dialog, the list across a run

void click_label(QLabel* l) {
    // A point just inside the label, used for both the press and the release.
    const QPointF at(3, 3);
    // Press then release, as a real click delivers: the press carries the left button as held, the
    // release carries no held button.
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, l->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        // sendEvent delivers synchronously, so the label has acted on the click when click_label
        // returns.
        QCoreApplication::sendEvent(l, &e);
    }
}

TEST(EdidSimFiles, OpenWriteSaveAndTheListAcrossARun) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    const EdidImage image = sample_edid(0x66);
    // The .bin file holds the raw image bytes in the test's temporary folder.
    const QString bin = s.files.dir.filePath("panel.bin");
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes_of(image));
    }
    edid::view::EdidFiles& files = *s.w->edid_panel()->files;

    // The queued file-dialog result makes LOAD open this file without a real dialog.
    s.ui.files.push_back(common::FileDialogResult{bin, 1});
    files.cmd_load->click();
    EXPECT_EQ(s.module().write_buf, image);
    // The window title shows the opened file's path.
    EXPECT_EQ(s.w->windowTitle(), "VELMAR  - " + bin);
    ASSERT_TRUE(s.win().cmd_write->isEnabled());
    s.win().cmd_write->click();
    EXPECT_EQ(s.t().lab_pass->text(), "PASS");
    // The WRITE that follows the load sends exactly the bytes read from the file.
    EXPECT_TRUE(s.log(3).contains(raw_line(image)));

    // SAVE as HEX: the programmer dialog asks for the layout, C-language chosen.
    const QString hex = s.files.dir.filePath("saved.hex");
    // The file dialog returns a name without extension; the file is then found as saved.hex, so
    // SAVE adds the extension.
    s.ui.files.push_back(common::FileDialogResult{s.files.dir.filePath("saved"), 1});
    bool layout_shown = false;
    // With delay 0 this runs once the modal dialog's event loop is running: it records whether the
    // layout frame shows with diag_mode 1, chooses the second hex layout, and confirms.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<edid::view::frm_diag*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        layout_shown = !d->fra_save_hex->isHidden() && s.module().diag_mode == 1;
        d->opt_hex_type[1]->click();
        d->cmd_ok->click();
    });
    files.cmd_save_write->click();
    EXPECT_TRUE(layout_shown);
    // Choosing opt_hex_type[1] gives hex_type 2: the index plus one.
    EXPECT_EQ(s.module().hex_type, 2);
    // Closing the layout dialog returns the mode to idle.
    EXPECT_EQ(s.module().diag_mode, common::kDiagIdle);
    QFile saved(hex);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file holds exactly the C-language hex form of the WRITE window's text.
    EXPECT_EQ(saved.readAll().toStdString(), edid::c_hex_file(s.win().write_text()));
    EXPECT_EQ(s.w->windowTitle(), "VELMAR  - " + hex);
    // The list of previous files has the newest at the top: the saved hex first, then the opened
    // bin.
    EXPECT_EQ(s.w->pre_files.entries[0], hex);
    EXPECT_EQ(s.w->pre_files.entries[1], bin);

    // Pre-F shows the list; a click on entry 1 opens it again and hides the frame.
    auto* pre_f = s.w->previous_files();
    files.cmd_pre_f->click();
    EXPECT_TRUE(pre_f->fra_pre_f->isVisible());
    // Entry 1 is the bin file; opening it again moves it to the top of the list.
    click_label(pre_f->lab_pre_f[1]);
    EXPECT_TRUE(pre_f->fra_pre_f->isHidden());
    EXPECT_EQ(s.module().edid_file, bin);
    EXPECT_EQ(s.w->pre_files.entries[0], bin);
    // The clicked entry's label text is white afterwards.
    EXPECT_EQ(common::view::text_color(pre_f->lab_pre_f[1]), QColor(255, 255, 255));

    // The list is what the settings file keeps.
    EXPECT_TRUE(s.w->close());
    const common::Settings stored = common::read_settings(s.folder.settings());
    EXPECT_EQ(stored.pre_files[0], bin);
    EXPECT_EQ(stored.pre_files[1], hex);
    EXPECT_EQ(stored.pre_files[2], "");
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
}

// A checksum repaired in the WRITE window is what WRITE sends: the simulator receives the
// repaired bytes, and VERIFY reads them back from the sink.
TEST(EdidSimFiles, TheRepairedChecksumsReachTheSink) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    // Only byte 127 and byte 255 differ, the last byte of each 128-byte block, where each block's
    // checksum sits, so both block checksums are wrong.
    const EdidImage good = sample_edid(0x77);
    EdidImage bad = good;
    // XOR with a nonzero value always changes the byte, so the file is sure to differ from the
    // good image.
    bad[127] ^= 0x5A;
    bad[255] ^= 0x01;
    const QString bin = s.files.dir.filePath("bad.bin");
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes_of(bad));
    }
    s.ui.files.push_back(common::FileDialogResult{bin, 1});
    s.w->edid_panel()->files->cmd_load->click();
    ASSERT_EQ(s.module().write_buf, bad);
    // A wrong checksum in each block shows that block's repair button.
    ASSERT_FALSE(s.win().cmd_recover[0]->isHidden());
    ASSERT_FALSE(s.win().cmd_recover[1]->isHidden());

    s.win().cmd_recover[0]->click();
    s.win().cmd_recover[1]->click();
    // Repairing both checksums restores the good image exactly, since only the checksum bytes were
    // changed.
    EXPECT_EQ(s.module().write_buf, good);
    EXPECT_EQ(s.win().write_text(), edid::buf2win(good));

    s.win().cmd_write->click();
    EXPECT_EQ(s.t().lab_pass->text(), "PASS");
    const QStringList log = s.log(3);
    // The log's third line is exactly the repaired image, not the bad bytes that were loaded.
    EXPECT_EQ(log.mid(2), QStringList{raw_line(good)}) << log.join("\n").toStdString();
    s.win().cmd_verify->click();
    EXPECT_EQ(s.t().msg_text(), "Reading sink's edid ...\r\nComparing ...\r\nMatch entirely.");
    EXPECT_EQ(s.t().lab_pass->text(), "PASS");
    EXPECT_EQ(s.module().read_buf, good);
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
}

// A ".hex" file that gives no bytes shows its empty window and leaves the WRITE side
// disabled; WRITE, VERIFY and AUTO, reached all the same, each say "WRITE window is empty"
// and send nothing: neither FF nor the image of the file opened before reaches the sink.
TEST(EdidSimFiles, AFileWithoutBytesSendsNothing) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    // A valid file is reopened before each case, so WRITE is enabled and a previous image exists
    // before the bytes-less file replaces it.
    const QString valid = s.files.dir.filePath("valid.bin");
    {
        QFile f(valid);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes_of(sample_edid(0x24)));
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"comments only", "// the EDID goes here\r\n"},
        {"NUL bytes", QByteArray(64, '\0')},
        {"a binary", QByteArray("\x80\x00\xFE\xFF\x10\x7F", 6)},
    };
    edid::view::EdidPanel& panel = *s.w->edid_panel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is truncated and rewritten for each case.
        const QString hex = s.files.dir.filePath("none.hex");
        {
            QFile f(hex);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
        }
        s.ui.files.push_back(common::FileDialogResult{valid, 1});
        panel.files->cmd_load->click();
        // The valid file enables WRITE, so the later disabled state comes from the bytes-less
        // file.
        ASSERT_TRUE(s.win().cmd_write->isEnabled());
        s.ui.files.push_back(common::FileDialogResult{hex, 1});
        panel.files->cmd_load->click();
        EXPECT_EQ(s.win().write_text(), "");
        EXPECT_EQ(s.w->windowTitle(), "VELMAR  - " + hex);
        // All three WRITE-side buttons are disabled after the bytes-less file.
        for (QPushButton* b : {s.win().cmd_write, s.win().cmd_verify, s.win().cmd_w_auto})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();

        // Catches any modal programmer dialog the handlers might open; the test expects none, and
        // OK is clicked only so one could not block.
        bool dialog = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<edid::view::frm_diag*>(QApplication::activeModalWidget())) {
                dialog = true;
                d->cmd_ok->click();
            }
        });
        // The click handlers are called directly because clicking a disabled button does nothing
        // in Qt.
        s.t().cmd_write_Click();
        s.t().cmd_verify_Click();
        panel.cmd_w_auto_Click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog);
        // Each of the three handlers shows the same critical message once.
        EXPECT_EQ(s.ui.texts(), QStringList(3, "WRITE window is empty"));
        for (const auto& m : s.ui.messages) EXPECT_EQ(m.icon, common::MsgIcon::Critical);
        // Cleared so the next case counts only its own messages.
        s.ui.messages.clear();
    }
    // Across all four cases nothing at all reached the simulator.
    EXPECT_EQ(s.sim.wait_log(1, 300), QStringList());

    // The sink's memory is as it was.
    s.t().cmd_read->click();
    // A READ still returns source 1's image, so neither FF nor the valid file's image was written.
    EXPECT_EQ(s.module().read_buf, SimMemories::image(1));
}

}  // namespace
}  // namespace velmar::test::edid_sim
