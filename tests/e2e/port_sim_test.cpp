// The port against velmar-sim when the simulator goes away while no exchange runs, and
// when a new one takes its place.

#include <QComboBox>
#include <QFile>

#include "common/view/colours.h"
#include "e2e/sim_window.h"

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

}  // namespace
}  // namespace velmar::test
