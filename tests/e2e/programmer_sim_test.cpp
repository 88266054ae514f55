// Production runs of the programmer dialog against velmar-sim: the serial number written with
// the image, the read-back, PASS or FAIL, the number stepping on, what reached the
// generator (its log), and the production log's line of each run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

#include "common/view/colours.h"
#include "edid/programmer.h"
#include "edid/serial.h"
#include "edid/view/frm_diag.h"
#include "edid_sim_window.h"

namespace velmar::test::edid_sim {
namespace {

using common::view::back_color;
using common::view::button_face;
using edid::view::frm_diag;

// What a run left in the dialog, taken before CANCEL closes it.
struct Seen {
    // Filled from the dialog only after `drive` has returned and before CANCEL is clicked. A
    // default Seen (empty texts, both flags false) means the timer found no programmer dialog.
    common::Text message;
    QString pass, pass_sn, box;
    QColor colour;
    EdidImage write_buf;
    // True only when the main window's WRITE button is both disabled and painted pure red at the
    // moment of reading. Runs expects this exactly when the image reached the generator.
    bool write_red_and_disabled = false;
    // Both RUN and CANCEL (cmd_ok) enabled once `drive` has returned, so the dialog has given its
    // buttons back after the run.
    bool run_and_cancel_enabled = false;
};

// AUTO opens the dialog; `drive` works it, then CANCEL closes it.
Seen run_dialog(SimWindow& s, const std::function<void(frm_diag&)>& drive) {
    // The zero-delay timer is queued before the AUTO click, so it fires inside the modal loop that
    // click enters. `seen` is captured by reference and is filled, and the dialog closed, before
    // click() returns below.
    Seen seen;
    QTimer::singleShot(0, [&] {
        // If no frm_diag is the active modal widget, a failure is recorded and `seen` keeps its
        // defaults.
        auto* d = qobject_cast<frm_diag*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "AUTO showed no programmer dialog";
            return;
        }
        drive(*d);
        seen.message = d->auto_msg_text();
        seen.pass = d->lab_pass->text();
        seen.pass_sn = d->lab_pass_sn->text();
        seen.box = d->txt_sn->text();
        seen.colour = common::view::text_color(d->lab_pass_sn);
        // write_buf has to be read here: CANCEL takes the image back to what the window shows,
        // which the end of Runs checks.
        seen.write_buf = s.module().write_buf;
        seen.write_red_and_disabled =
            !s.win().cmd_write->isEnabled() && back_color(s.win().cmd_write) == QColor(255, 0, 0);
        seen.run_and_cancel_enabled = d->cmd_run->isEnabled() && d->cmd_ok->isEnabled();
        // cmd_ok is CANCEL. Closing the dialog ends the modal loop, so the AUTO click at the end
        // of run_dialog can return.
        d->cmd_ok->click();
    });
    s.win().cmd_w_auto->click();
    return seen;
}

// Takes the image by value, so the caller's copy keeps its serial number. As the serial tests
// show, set_sn also keeps block 0's checksum correct.
EdidImage with_serial(EdidImage img, uint32_t sn) {
    edid::set_sn(img, sn);
    return img;
}

// Each case starts its own simulator, passing the case's fault arguments, so a fault never carries
// over into the next case.
TEST(ProgrammerSim, Runs) {
    const EdidImage image = sample_edid(0x21);
    const QColor green(0, 160, 0), red(192, 0, 0);
    const common::Text wrote = "Writing WRITE data ...\r\nEWR002 Write completely .\r\n";
    const common::Text wrong_sn = "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295";
    struct Case {
        const char* name;
        QStringList fault;
        const char* box;
        bool write, verify, auto_sn;
        common::Text message;
        const char* pass;
        const char* pass_sn;
        const char* box_after;
        QStringList log;  // "RAW" stands for the image with the box's serial number
    } cases[] = {
        {"PASS, Auto SN. steps the number",
         {},
         "305419896",
         true,
         true,
         true,
         "",
         "PASS",
         "305419896",
         "305419897",
         {"WORD ESC001", "WORD EWR001", "RAW", "WORD ESC001", "WORD ERD001"}},
        {"PASS",
         {},
         "7",
         true,
         true,
         false,
         wrote + "Reading sink's edid ...\r\nComparing ...\r\nMatch entirely .",
         "PASS",
         "7",
         "7",
         {"WORD ESC001", "WORD EWR001", "RAW", "WORD ESC001", "WORD ERD001"}},
        {"one byte stored wrong",
         {"--fault", "EWR001=corrupt:1"},
         "7",
         true,
         true,
         true,
         wrote + "Reading sink's edid ...\r\nComparing ...\r\nThere are 1 wrong data !",
         "FAIL",
         "7",
         "7",
         {"WORD ESC001", "WORD EWR001", "RAW", "WORD ESC001", "WORD ERD001"}},
        {"DDC error: no read-back",
         {"--fault", "EWR001=ddc-fail"},
         "7",
         true,
         true,
         true,
         "Writing WRITE data ...\r\nEWR003 DDC Error,Write Fail !\r\n",
         "FAIL",
         "7",
         "7",
         {"WORD ESC001", "WORD EWR001", "RAW"}},
        {"above the range",
         {},
         "4294967296",
         true,
         true,
         true,
         wrong_sn,
         "FAIL",
         "4294967296",
         "4294967296",
         {}},
        {"a fraction", {}, "1.5", true, true, true, wrong_sn, "FAIL", "1.5", "1.5", {}},
        {"neither step", {}, "7", false, false, true, "", "", "", "7", {}},
    };
    // With Auto SN. ticked the box steps only after a PASS: 305419896 becomes 305419897, while the
    // corrupt-byte case stays at 7. The refused numbers 4294967296 (one past the range) and 1.5
    // reach no exchange, so their logs are empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimWindow s(c.fault);
        EDID_START_OR_SKIP(s);
        s.prepare(image);
        const Seen seen = run_dialog(s, [&](frm_diag& d) {
            d.txt_sn->setText(c.box);
            d.chk_write->setChecked(c.write);
            d.chk_verify->setChecked(c.verify);
            d.chk_auto_sn->setChecked(c.auto_sn);
            d.cmd_run->click();
        });
        EXPECT_EQ(seen.message, c.message);
        EXPECT_EQ(seen.pass, c.pass);
        EXPECT_EQ(seen.pass_sn, c.pass_sn);
        // "neither step" shows no result, so its label has no colour to check.
        if (*c.pass) {
            EXPECT_EQ(seen.colour, std::string(c.pass) == "PASS" ? green : red);
        }
        EXPECT_EQ(seen.box, c.box_after);
        EXPECT_TRUE(seen.run_and_cancel_enabled);
        // A RAW line in the expected log means the image was sent. Then write_buf must hold it
        // with the box's number, for example 7 written at bytes 12 to 15.
        const bool stored = c.log.contains("RAW");
        // std::stoul runs only when something was stored. Boxes such as "1.5" and "4294967296"
        // have empty logs and are never parsed.
        const EdidImage sent = stored ? with_serial(image, uint32_t(std::stoul(c.box))) : image;
        EXPECT_EQ(seen.write_buf, sent) << "the run's serial number and byte 127 in write_buf";
        EXPECT_EQ(seen.write_red_and_disabled, stored) << "a run's WRITE leaves the button red";
        EXPECT_TRUE(edid::block_correct(sent, 0));

        QStringList want = c.log;
        // The anchored pattern replaces only a line that is exactly "RAW", turning it into the
        // line the simulator logs for the bytes sent.
        want.replaceInStrings(QRegularExpression("^RAW$"), raw_line(sent));
        // Waits for one line more than expected, with a 300 ms limit. An extra exchange after the
        // run would show up as that line.
        EXPECT_EQ(s.sim.wait_log(int(want.size()) + 1, 300), want);

        // CANCEL took the image back to what the window shows; AUTO gave WRITE back, and
        // the run left the rest of the WRITE side as it was.
        EXPECT_EQ(s.module().write_buf, image);
        // CANCEL must return the module to idle; a diag mode left set would affect later use of
        // the window.
        EXPECT_EQ(s.module().diag_mode, common::kDiagIdle);
        EXPECT_TRUE(s.win().cmd_write->isEnabled());
        EXPECT_EQ(back_color(s.win().cmd_write), button_face());
        EXPECT_TRUE(s.win().cmd_verify->isEnabled());
        EXPECT_TRUE(s.win().cmd_w_auto->isEnabled());
        EXPECT_TRUE(s.win().write_image_valid());
        EXPECT_TRUE(s.t().fra_compare->isHidden()) << "the result frame is not used";
        EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
    }
}

// Only VERIFY runs, since WRITE is unticked. The result names the number read from the module at
// opening, not the 99 typed into the box.
TEST(ProgrammerSim, OnlyVerifyStoresNoSerialNumber) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    const EdidImage memory = SimMemories::image(1);
    s.prepare(memory);
    const Seen seen = run_dialog(s, [](frm_diag& d) {
        d.txt_sn->setText("99");
        d.chk_write->setChecked(false);
        d.cmd_run->click();
    });
    EXPECT_EQ(seen.pass, "PASS");
    EXPECT_EQ(seen.pass_sn, QString::number(edid::get_sn(memory))) << "the number read at opening";
    EXPECT_EQ(seen.write_buf, memory);
    // Three lines are awaited but only two are expected, so a third exchange would fail the test.
    EXPECT_EQ(s.sim.wait_log(3, 300), (QStringList{"WORD ESC001", "WORD ERD001"}));
}

// Through the whole run, the pause between WRITE and VERIFY included, the dialog's own
// controls take input; the main window behind it takes none.
TEST(ProgrammerSim, TheDialogStaysUsableDuringARun) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    s.prepare(sample_edid(0x21));
    // Starts at -1, so a timer that never fired also fails the panel check.
    int panel_during = -1;
    const Seen seen = run_dialog(s, [&](frm_diag& d) {
        d.txt_sn->setText("10");
        d.txt_sn->setFocus();
        // The timer is parented to the dialog and fires 150 ms into the run. It posts a click on
        // Auto SN., the key 5 into the box and a click on the main window's Timing button, then
        // processes them while the run is still going. Box 10 with 5 typed becomes 105, and after
        // the PASS, Auto SN. steps it to 106.
        QTimer::singleShot(150, &d, [&] {
            post_click(d.chk_auto_sn);
            QCoreApplication::postEvent(
                d.txt_sn, new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5"));
            post_click(s.w->cmd_timing);
            QCoreApplication::processEvents();
            panel_during = s.w->gen.panel;
        });
        d.cmd_run->click();
    });
    // If the Timing click had reached the main window, its panel would no longer be kPanelEdid.
    EXPECT_EQ(panel_during, common::kPanelEdid) << "the main window took no click";
    EXPECT_EQ(seen.pass, "PASS");
    EXPECT_EQ(seen.pass_sn, "10") << "the number as it was when the run began";
    EXPECT_EQ(seen.box, "106") << "the box typed into and Auto SN. ticked during the run";
}

// Reads the CSV in the program folder, split on CRLF with empty lines dropped. A missing file
// gives an empty list, so the size assertion fails and prints what was read.
QStringList production_log(const SimWindow& s) {
    QFile f(s.folder.path() + "/production_log.csv");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Every run of one opening that runs a step adds its line to the production log in the
// settings file's folder, a refused number included; a run of neither step adds none.
TEST(ProgrammerSim, EachRunThatRunsAStepAddsItsLineToTheLog) {
    // The first write stores a byte wrong, the second is answered with a DDC error.
    SimWindow s({"--fault", "EWR001=corrupt:1:1", "--fault", "EWR=ddc-fail:1"});
    EDID_START_OR_SKIP(s);
    const EdidImage image = sample_edid(0x21);
    s.prepare(image);
    // Set so the EDID File column of each line holds this path.
    s.module().edid_file = QStringLiteral("/edid/panel.bin");
    // The window is widened by a second on each side, so a timestamp written to whole seconds
    // still falls between before and after.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QString runs_line;
    run_dialog(s, [&](frm_diag& d) {
        d.chk_auto_sn->setChecked(false);
        // With Auto SN. off, 7 fails at VERIFY (the stored wrong byte), 8 fails at WRITE (the DDC
        // error), 9 passes, and 4294967296 is refused. The run of neither step afterwards adds no
        // line and is not counted in "Runs:".
        for (const char* box : {"7", "8", "9", "4294967296"}) {
            d.txt_sn->setText(box);
            d.cmd_run->click();
        }
        d.chk_write->setChecked(false);
        d.chk_verify->setChecked(false);
        d.cmd_run->click();
        runs_line = d.lab_runs->text();
    });
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(runs_line, "Runs: 1 passed, 3 failed");

    // The checksum column is that of the image with the given serial number. The other arguments
    // are passed as the production log expects them.
    const auto checksum = [&](uint32_t sn) {
        return QString::fromStdString(
            edid::programmer_checksum(with_serial(image, sn), 0, 0, false));
    };
    const QString rest = QStringLiteral(",HDMI/DVI  OUT,/edid/panel.bin,");
    // The DDC message holds a comma, so it is quoted. The refused number's CRLF becomes a space,
    // and its checksum is that of the image with 9, the number the run before it stored.
    const QStringList want = {
        "7,FAIL,VERIFY,There are 1 wrong data !" + rest + checksum(7),
        "8,FAIL,WRITE,\"EWR003 DDC Error,Write Fail !\"" + rest + checksum(8),
        "9,PASS,," + rest + checksum(9),
        "4294967296,FAIL,Serial No.,Wrong Serial Number ! SN. Range= 0 ~ 4294967295" + rest +
            checksum(9),
    };
    const QStringList lines = production_log(s);
    ASSERT_EQ(lines.size(), want.size() + 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Time,Serial No.,Result,Failed Step,Message,Source,EDID File,Checksum");
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].toStdString());
        const QString line = lines[i + 1];
        // Field 0 is the ISO timestamp. section(',', 1) takes everything from field 1 on, so the
        // rest of the line is compared in one piece.
        const QDateTime time = QDateTime::fromString(line.section(',', 0, 0), Qt::ISODate);
        EXPECT_TRUE(time.isValid() && before <= time && time <= after) << line.toStdString();
        EXPECT_EQ(line.section(',', 1), want[i]);
    }
    EXPECT_TRUE(s.ui.messages.empty()) << s.ui.texts().join("|").toStdString();
}

// A log that cannot be written is told once per opening; the runs pass as they would, and
// "Auto SN." steps the number on.
TEST(ProgrammerSim, ALogThatCannotBeWrittenLeavesTheRunsAsTheyWere) {
    SimWindow s({});
    EDID_START_OR_SKIP(s);
    // A folder where the log's file should be: no one can append to it, root included.
    ASSERT_TRUE(QDir(s.folder.path()).mkdir(QStringLiteral("production_log.csv")));
    s.prepare(sample_edid(0x21));
    QStringList seen;
    // Records the box count after the first run, so the test shows the error box comes with that
    // run's append rather than later.
    std::size_t boxes_after_first = 0;
    run_dialog(s, [&](frm_diag& d) {
        d.txt_sn->setText("7");
        d.chk_auto_sn->setChecked(true);
        for (int run = 0; run < 2; ++run) {
            d.cmd_run->click();
            seen << d.lab_pass->text() + " " + d.lab_pass_sn->text() + " -> " + d.txt_sn->text();
            if (run == 0) boxes_after_first = s.ui.messages.size();
        }
        seen << d.lab_runs->text();
    });
    // 7 passes and the box steps to 8, then 8 passes and steps to 9: the unwritable log changes
    // neither result nor stepping.
    EXPECT_EQ(seen, (QStringList{"PASS 7 -> 8", "PASS 8 -> 9", "Runs: 2 passed, 0 failed"}));
    EXPECT_EQ(boxes_after_first, 1u);
    ASSERT_EQ(s.ui.messages.size(), 1u) << "once per opening";
    const QString log = s.folder.path() + "/production_log.csv";
    // Only the prefix is checked; the reason after " : " is not compared.
    EXPECT_TRUE(s.ui.messages[0].text.startsWith("Can not write " + log + " : "))
        << s.ui.messages[0].text.toStdString();
    EXPECT_EQ(s.ui.messages[0].icon, common::MsgIcon::Critical);
}

}  // namespace
}  // namespace velmar::test::edid_sim
