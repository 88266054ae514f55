// The window's port: against velmar-sim when the simulator goes away while no exchange
// runs and when a new one takes its place, the port row behind a failed open's box, and
// the note on a port where nothing answers.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>

#include "common/view/colours.h"
#include "e2e/sim_window.h"
#include "panels/view/autorun_config.h"
#include "support/pty.h"

namespace velmar::test {
namespace {

using common::view::back_color;
using common::view::button_face;

// The simulator's pseudo-terminal goes while the window is idle: the port closes and is
// painted as after a failed open. Once a new simulator is linked as COM1, picking the port
// again opens it. (The old terminal's name is not tried in between: with other tests
// running, the system may already have given it to another terminal.)
TEST(PortSim, SimulatorGoneWhileIdleThenANewOneLinked) {
    SimWindow s({"--no-pace"});
    START_OR_SKIP(s);
    mainwin::frm_main& w = *s.w;
    w.show();
    s.sim.stop();
    ASSERT_TRUE(spin_until([&] { return !w.link().port_open(); }));
    EXPECT_EQ(back_color(w.cmd_disconn), common::view::kRed);
    EXPECT_EQ(back_color(w.cmd_conn), button_face());
    EXPECT_TRUE(s.ui.messages.empty()) << "the loss itself shows no box";

    SimProcess next({"--no-pace"});
    ASSERT_TRUE(next.started()) << next.error().toStdString();
    const QString link = s.folder.com->link();
    ASSERT_TRUE(QFile::remove(link));
    ASSERT_TRUE(QFile::link(next.path(), link));
    w.cbo_com->setCurrentIndex(0);
    emit w.cbo_com->activated(0);
    ASSERT_TRUE(w.link().port_open());
    EXPECT_EQ(back_color(w.cmd_conn), common::view::kGreen);
    EXPECT_EQ(back_color(w.cmd_disconn), button_face());
    w.cmd_about_Click();
    EXPECT_EQ(next.wait_log(1), QStringList{"WORD VER001"});
    EXPECT_TRUE(s.ui.messages.empty());
}

// A main window whose COM1 is a pseudo-terminal that nothing answers on, as a port with
// the generator switched off.
struct SilentWindow {
    SilentWindow() : folder(true, 1, pty.path()) {
        if (!pty.path().isEmpty()) w = std::make_unique<mainwin::frm_main>(folder.path(), ui);
    }
    // Download on the Autorun Config panel: one exchange, and "Link Error !" when it fails.
    void download() {
        w->cmd_auto->click();
        w->desk()->cmd_download->click();
    }
    Pty pty;
    ProgramFolder folder;
    ScriptedUi ui;
    std::unique_ptr<mainwin::frm_main> w;
};

#define SILENT_OR_SKIP(s)                                                    \
    if ((s).pty.path().isEmpty()) GTEST_SKIP() << "no pseudo-terminal here"; \
    ASSERT_TRUE((s).w->link().port_open())

// The first "Link Error !" box after each Connect whose exchange got no byte at all says
// what to check, naming the device; the boxes after it say nothing more.
TEST(PortSim, SilentPortIsNamedInTheFirstLinkErrorBoxAfterEachConnect) {
    SilentWindow s;
    SILENT_OR_SKIP(s);
    const QString note = "No answer from the generator on " + s.pty.path() +
                         ". Check that it is switched on, that its cable is on this port, and "
                         "that no other device is connected here.";
    s.download();
    s.download();
    s.w->cmd_conn->click();
    s.download();
    ASSERT_EQ(s.ui.messages.size(), 3u);
    const QString informative[] = {note, "", note};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.ui.messages[i].text, "Link Error !");
        EXPECT_EQ(s.ui.messages[i].informative, informative[i]);
    }
}

// A failed open's box shows over a port row that already tells the failure: the new
// port's device, Connect no longer green, Disconnect red.
TEST(PortSim, PortRowShowsTheFailedPortBehindItsBox) {
    SilentWindow s;
    SILENT_OR_SKIP(s);
    mainwin::frm_main& w = *s.w;
    w.show();
    const QString missing = s.folder.tmp.filePath(QStringLiteral("ttyNONE"));
    ASSERT_TRUE(QFile::link(missing, QDir(s.folder.path()).filePath(QStringLiteral("COM2"))));
    struct Row {
        QString port, device;
        QColor conn, disconn;
    } at_box;
    s.ui.on_message = [&](const QString&) {
        at_box = {w.cbo_com->currentText(), w.lab_com_device->text(), back_color(w.cmd_conn),
                  back_color(w.cmd_disconn)};
    };
    w.cbo_com->setCurrentIndex(1);
    emit w.cbo_com->activated(1);
    ASSERT_EQ(s.ui.texts(), QStringList{"RS232 can not work on COM 2: !"});
    EXPECT_EQ(at_box.port, "COM2:");
    EXPECT_TRUE(at_box.device.startsWith(missing)) << at_box.device.toStdString();
    EXPECT_EQ(at_box.conn, button_face());
    EXPECT_EQ(at_box.disconn, common::view::kRed);
}

}  // namespace
}  // namespace velmar::test
