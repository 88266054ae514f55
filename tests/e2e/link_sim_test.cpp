// The serial link against velmar-sim over a real pseudo-terminal: what reaches the
// generator (its receive log) and what the link makes of the answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "common/view/input_guard.h"
#include "link/link.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"

namespace velmar::test {
namespace {

using link::PortLook;

// A link on COM3 of a folder whose COM3 points at a running simulator.
class SimLink {
  public:
    // The simulator is built before the COM folder because members initialise in declaration
    // order, so sim.path() already exists when COM3 is pointed at it.
    explicit SimLink(const QStringList& sim_args) : sim(sim_args), com(3, sim.path()) {
        // Every port look the link reports is kept in order, so a test can compare the whole
        // sequence of changes.
        QObject::connect(&link, &link::Link::portLookChanged,
                         [this](PortLook l) { looks.push_back(l); });
        // The folder and port number must be set before open() calls set_comm, which opens
        // whatever port is set at that moment.
        link.set_link_folder(com.path());
        link.set_com_port(3);
        // The exchange guard observes the link; the close-during-wait test relies on it to hold a
        // window close until send_wait returns.
        link.set_observer(&guard);
    }
    bool open() {
        link.set_comm();
        return link.port_open();
    }
    // Counts log entries equal to "WORD " plus the word, so a resent word counts twice and any
    // other line is ignored.
    int words(const QString& w) const { return sim.log().count("WORD " + w); }

    SimProcess sim;
    ComFolder com;
    ScriptedUi ui;
    common::view::ExchangeGuard guard;
    link::CompletionContext ctx;
    // The lambda returns ctx by value at each call, so fields a test sets on ctx before send_wait
    // (panel, bulk_update) are the ones the link sees.
    link::Link link{ui, [this] { return ctx; }};
    std::vector<PortLook> looks;
};

// GTEST_SKIP and ASSERT both return from the enclosing test function, so inside the Exchanges loop
// a failure here ends the remaining cases as well.
#define START_OR_SKIP(s)                                                               \
    if (!(s).sim.started())                                                            \
        GTEST_SKIP() << "velmar-sim did not start: " << (s).sim.error().toStdString(); \
    ASSERT_TRUE((s).com.ok());                                                         \
    ASSERT_TRUE((s).open()) << "cannot open " << (s).sim.path().toStdString()

// Each case pairs simulator faults with what the link should make of them: a bad echo is resent
// once (two sends), while a garbled reply, silence or a 1000 ms delay fails after two sends;
// RST001 succeeds with no fault.
TEST(LinkSim, Exchanges) {
    struct Case {
        const char* name;
        QStringList fault;  // extra simulator options
        QByteArray cmd;
        bool done;
        int sends;          // times the word reached the generator
        QByteArray starts;  // rx_text begins with it
    } cases[] = {
        {"ReplyEqualToWord", {}, "TIM023", true, 1, "TIM023"},
        {"ReplyInTwoPieces", {"--fault", "TIM=pieces:60"}, "TIM023", true, 1, "TIM023"},
        {"SevenOrMoreCharacters", {"--fault", "VER=long"}, "VER001", true, 1, "VER0"},
        {"WrongEchoResendsOnce", {"--fault", "TIM=wrong-echo:1"}, "TIM023", true, 2, "TIM023"},
        {"NeverCompleteReply", {"--fault", "TIM=garbled"}, "TIM023", false, 2, "TIM02A"},
        {"Silence", {"--fault", "TIM=silence"}, "TIM023", false, 2, ""},
        {"ResetGetsTheLongWait", {}, "RST001", true, 1, "RST001"},
        {"SameDelayFailsAnOrdinaryWord", {"--fault", "TIM=slow:1000"}, "TIM023", false, 2, ""},
    };
    // A fresh simulator and link for each case, so one case's fault or log never reaches the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimLink s(QStringList{"--no-pace"} + c.fault);
        START_OR_SKIP(s);
        s.link.send_wait(c.cmd);
        EXPECT_EQ(s.link.rx_done(), c.done);
        EXPECT_TRUE(s.link.rx_text().startsWith(c.starts)) << s.link.rx_text().toStdString();
        // rx_count must always match the received text, whether the exchange completed or not.
        EXPECT_EQ(s.link.rx_count(), s.link.rx_text().size());
        // Waits up to 500 ms for the expected number of log lines, so a resend the simulator is
        // still logging is counted.
        s.sim.wait_log(c.sends, 500);
        EXPECT_EQ(s.words(c.cmd), c.sends);
        EXPECT_TRUE(s.ui.messages.empty());
    }
}

// Without --no-pace the reply goes at line speed, outlasting an ordinary word's wait; panel 5 with
// bulk_update set is expected to get the longer wait that lets 768 characters complete.
TEST(LinkSim, BulkReplyAtLineSpeedOutlastsTheWordTimeOut) {
    SimLink s({});  // paced: the 768 characters take 400 ms on the line
    START_OR_SKIP(s);
    s.ctx.panel = 5;
    s.ctx.bulk_update = true;
    s.link.send_wait("ATS999");
    EXPECT_TRUE(s.link.rx_done());
    EXPECT_GE(s.link.rx_count(), 768);
    EXPECT_EQ(s.sim.wait_log(1), QStringList{"WORD ATS999"});
}

// With the port closed, send_wait and send_nowait each show a box (two messages in all), and
// nothing may reach the simulator within 300 ms.
TEST(LinkSim, SendWithPortClosedShowsBoxAndSendsNothing) {
    SimLink s({"--no-pace"});
    START_OR_SKIP(s);
    s.link.cmd_disconn_Click();
    s.link.send_wait("TIM023");
    EXPECT_FALSE(s.link.rx_done());
    ASSERT_EQ(s.ui.texts(), QStringList{"RS232 is disconnected !"});
    s.link.send_nowait("PAT001");
    EXPECT_EQ(s.ui.messages.size(), 2u);
    EXPECT_TRUE(s.sim.wait_log(1, 300).isEmpty());
}

TEST(LinkSim, SimulatorHangsUpMidWait) {
    SimLink s({"--no-pace", "--fault", "TIM=hangup"});
    START_OR_SKIP(s);
    // Cleared after opening, so only the looks reported during the failed wait are compared.
    s.looks.clear();
    s.link.send_wait("TIM023");
    EXPECT_FALSE(s.link.rx_done());
    EXPECT_FALSE(s.link.port_open());
    EXPECT_FALSE(s.link.rx_timer_active());
    // The hang-up must produce exactly one change, to Closed, with the receive timer stopped.
    EXPECT_EQ(s.looks, std::vector<PortLook>{PortLook::Closed});
    // Later sends report the closed port instead of touching a dead device.
    s.link.send_wait("TIM023");
    EXPECT_EQ(s.ui.texts(), QStringList{"RS232 is disconnected !"});
}

TEST(LinkSim, ReopeningTheSamePort) {
    SimLink s({"--no-pace"});
    START_OR_SKIP(s);
    // Connecting an open port closes it and opens it again; the word sent next must still
    // complete.
    s.link.cmd_conn_Click();  // open: closed and opened again
    EXPECT_TRUE(s.link.port_open());
    s.link.send_wait("PAT003");
    EXPECT_TRUE(s.link.rx_done());
    s.link.cmd_disconn_Click();
    // Index 2 of the list is COM3, so choosing it reopens the port after the disconnect.
    s.link.cbo_com_Click(2);  // COM3 chosen in the list
    EXPECT_TRUE(s.link.port_open());
    s.link.send_wait("PAT004");
    EXPECT_TRUE(s.link.rx_done());
    EXPECT_EQ(s.link.rx_text(), "PAT004");
    // Both words must reach the simulator once each and in order, across the reopen.
    EXPECT_EQ(s.sim.wait_log(2), (QStringList{"WORD PAT003", "WORD PAT004"}));
    EXPECT_TRUE(s.ui.messages.empty());
}

TEST(LinkSim, ConnectOnComWithNoDevice) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // COM4 is pointed at a path inside an empty folder, so opening it cannot succeed.
    ComFolder com(4, empty.filePath("no-such-device"));
    ASSERT_TRUE(com.ok());
    ScriptedUi ui;
    link::Link l(ui, [] { return link::CompletionContext{}; });
    std::vector<PortLook> looks;
    QObject::connect(&l, &link::Link::portLookChanged, [&](PortLook p) { looks.push_back(p); });
    l.set_link_folder(com.path());
    l.set_com_port(4);
    l.cmd_conn_Click();
    EXPECT_FALSE(l.port_open());
    // A failed connect reports one Failed look and exactly one box with no icon.
    EXPECT_EQ(looks, std::vector<PortLook>{PortLook::Failed});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "RS232 can not work on COM 4: !");
    EXPECT_EQ(ui.messages[0].icon, common::MsgIcon::None);
}

// The silence fault keeps send_wait waiting, so the timer's close attempt at 50 ms falls inside
// the exchange.
TEST(LinkSim, CloseDuringWaitIsHeldUntilTheExchangeEnds) {
    SimLink s({"--no-pace", "--fault", "TIM=silence"});
    START_OR_SKIP(s);
    QWidget window;
    window.show();
    // Starts true so the test also fails if the timer never fires during the wait.
    bool closed_inside = true;
    QTimer::singleShot(50, &window, [&] { closed_inside = window.close(); });
    s.link.send_wait("TIM023");
    EXPECT_FALSE(closed_inside);
    EXPECT_TRUE(window.isVisible());
    // The held close runs on the next event pass, after the exchange has ended.
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace velmar::test
