// Opening and closing the port, sends with the port closed, and the failures the
// link must survive: a stuck output buffer, a vanished device, a runaway reply.

#include <QCoreApplication>
#include <QTimer>

#include "link/link_fixture.h"

namespace velmar::test {
namespace {

using common::MsgIcon;
using link::PortLook;

class Port : public LinkFixture {};

TEST_F(Port, SetCommOutcomes) {
    struct Case {
        const char* name;
        bool was_open;
        bool open_ok;
        int port;
        bool port_open;
        PortLook look;
        int opens, closes;
        QString box;  // empty: none
    } cases[] = {
        {"Opens", false, true, 3, true, PortLook::Open, 1, 0, ""},
        {"ReopensWhenOpen", true, true, 3, true, PortLook::Open, 2, 1, ""},
        {"FailureBox", false, false, 3, false, PortLook::Failed, 1, 0,
         "RS232 can not work on COM 3: !"},
        {"FailureAfterClosingOpenPort", true, false, 7, false, PortLook::Failed, 2, 1,
         "RS232 can not work on COM 7: !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_device();
        ui.messages.clear();
        if (link.port_open()) link.cmd_disconn_Click();
        if (c.was_open) open_port(c.port);
        fake->open_ok = c.open_ok;
        looks.clear();
        link.set_com_port(c.port);
        link.cmd_conn_Click();
        EXPECT_EQ(link.port_open(), c.port_open);
        EXPECT_EQ(fake->is_open, c.port_open);
        EXPECT_EQ(looks, std::vector<PortLook>{c.look});
        EXPECT_EQ(fake->opens, c.opens);
        EXPECT_EQ(fake->closes, c.closes);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].text, c.box);
            EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
        }
    }
}

TEST_F(Port, PortListEntryPicksPortNumber) {
    link.cbo_com_Click(4);
    EXPECT_EQ(link.com_port(), 5);
    EXPECT_EQ(fake->opened_path, "/dev/ttyUSB4");  // no COM5 link: the fifth reported port
    EXPECT_EQ(fake->settings.baud, 19200);
    EXPECT_EQ(fake->settings.parity, link::Parity::None);
    EXPECT_EQ(fake->settings.data_bits, 8);
    EXPECT_EQ(fake->settings.stop_bits, 1);
    EXPECT_TRUE(link.port_open());
}

// A Connect lists the system's ports once for its open and for what it shows with it; after
// a failure's box, which may have shown while a device was plugged in, they are listed
// afresh.
TEST_F(Port, ConnectListsThePortsOnceAndAfterItsBoxAgain) {
    int listings = 0;
    link.set_port_lister([&] {
        ++listings;
        return ports;
    });
    QStringList seen;  // COM1's device, as a port label painted on each change sees it
    auto see = [&] { seen << link.com_targets()[0].device; };
    QObject::connect(&link, &link::Link::portLookChanged, see);
    QObject::connect(&link, &link::Link::comTargetsChanged, see);

    link.set_com_port(1);
    link.set_comm();
    ASSERT_TRUE(link.port_open());
    EXPECT_EQ(listings, 1);
    EXPECT_EQ(seen, QStringList{"/dev/ttyUSB0"});

    link.cmd_disconn_Click();
    listings = 0;
    seen.clear();
    ports.clear();  // nothing behind COM1 now
    ui.on_message = [&](const QString&) {
        ports = {{"ttyUSB0", "/dev/ttyUSB0", "", true}};  // plugged in while the box shows
    };
    link.set_comm();
    EXPECT_FALSE(link.port_open());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].informative.startsWith("No device behind COM1."));
    EXPECT_EQ(seen, (QStringList{"", "/dev/ttyUSB0"}))
        << "the look behind the box as the box tells it, then the labels listed afresh";
    EXPECT_EQ(listings, 2);
    link.com_targets();
    EXPECT_EQ(listings, 3);
}

// The port row behind a failed open's box already shows the failure: the Connect and
// Disconnect colours, and a closed port.
TEST_F(Port, FailedOpenIsPaintedBeforeItsBox) {
    open_port(2);
    new_device();
    fake->open_ok = false;
    std::vector<PortLook> looks_at_box;
    bool open_at_box = true;
    ui.on_message = [&](const QString&) {
        looks_at_box = looks;
        open_at_box = link.port_open();
    };
    link.cbo_com_Click(2);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(looks_at_box, std::vector<PortLook>{PortLook::Failed});
    EXPECT_FALSE(open_at_box);
    EXPECT_EQ(looks, std::vector<PortLook>{PortLook::Failed}) << "painted once";
}

// An exchange that got no byte on any attempt leaves a note naming the device, given once
// after each opening of the port; an exchange that got any byte leaves none.
TEST_F(Port, SilentExchangeLeavesANoteOncePerOpening) {
    const QString note = QStringLiteral(
        "No answer from the generator on /dev/ttyUSB0. Check that it is switched on, that its "
        "cable is on this port, and that no other device is connected here.");
    open_port(1);
    EXPECT_EQ(link.silent_port_note(), "") << "nothing was exchanged yet";

    struct Step {
        const char* name;
        std::vector<QByteArray> replies;  // one per attempt; empty: silence
        QString note;
        bool reopen = false;  // Connect before the exchange
    } steps[] = {
        {"a wrong reply", {"TIM02A", "TIM02A"}, ""},
        {"silent, then a wrong reply", {"", "TIM02A"}, ""},
        {"answered", {"TIM001"}, ""},
        {"silent after a wrong reply", {"", ""}, note},
        {"silent again", {"", ""}, ""},
        {"silent after Connect", {"", ""}, note, true},
        {"answered after Connect", {"TIM001"}, "", true},
        {"silent after that", {"", ""}, note},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.name);
        if (st.reopen) link.cmd_conn_Click();
        std::size_t attempt = 0;
        fake->on_write = [&](FakeDevice& f, const QByteArray&) {
            if (attempt < st.replies.size() && !st.replies[attempt].isEmpty())
                f.chunks.push_back(st.replies[attempt]);
            ++attempt;
        };
        link.send_wait("TIM001");
        EXPECT_EQ(link.silent_port_note(), st.note);
    }
    EXPECT_EQ(link.silent_port_note(), "") << "given once";
}

// The box keeps its text; its second text says why the device did not open and how to
// mend the usual causes.
TEST_F(Port, FailedOpenTellsWhy) {
    using link::OpenFailure;
    ports = {{"ttyS0", "/dev/ttyS0", "", false}, {"ttyUSB0", "/dev/ttyUSB0", "FT232R", true}};
    struct Case {
        const char* name;
        int port;
        OpenFailure kind;
        QString device;  // as the device reports it; empty: the one tried
        QString system_text;
        QString owner, group;
        bool group_may_use;
        QString informative;
    } cases[] = {
        {"PermissionDeniedGroupMayUse", 1, OpenFailure::PermissionDenied, "", "Permission denied",
         "root", "dialout", true,
         "Permission denied on /dev/ttyUSB0. Its group dialout may use it: join that group with\n"
         "    sudo usermod -aG dialout $USER\nthen log out and in again."},
        {"PermissionDeniedOwnerOnly", 2, OpenFailure::PermissionDenied, "", "Permission denied",
         "root", "root", false, "Permission denied on /dev/ttyS0 (owner root, group root)."},
        {"PermissionDeniedGroupRoot", 2, OpenFailure::PermissionDenied, "", "", "root", "root",
         true, "Permission denied on /dev/ttyS0 (owner root, group root)."},
        {"LockedElsewhere", 1, OpenFailure::Busy, "", "Permission error while locking the device",
         "", "", false,
         "/dev/ttyUSB0 is locked or busy in another program. Close that program, then pick the "
         "port again."},
        {"Missing", 1, OpenFailure::Missing, "", "No such file or directory", "", "", false,
         "No such device: /dev/ttyUSB0.\nPorts present: COM2: /dev/ttyS0."},
        {"NotATty", 2, OpenFailure::NotSerial, "", "Inappropriate ioctl for device", "", "", false,
         "/dev/ttyS0 is not a serial device (Inappropriate ioctl for device)."},
        {"OtherSaysTheSystemsWords", 1, OpenFailure::Other, "", "Input/output error", "", "", false,
         "/dev/ttyUSB0 did not open: Input/output error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_device();
        ui.messages.clear();
        fake->open_ok = false;
        fake->failure = {c.kind, c.device, c.system_text, c.owner, c.group, c.group_may_use};
        link.set_com_port(c.port);
        link.cmd_conn_Click();
        EXPECT_FALSE(link.port_open());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  QStringLiteral("RS232 can not work on COM %1: !").arg(c.port));
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
        EXPECT_EQ(ui.messages[0].informative, c.informative);
    }
}

TEST_F(Port, NothingBehindTheNumberNamesThePortsThatExist) {
    struct Case {
        const char* name;
        std::vector<link::PortInfo> listed;
        int port;
        QString informative;
    } cases[] = {
        {"NoPortAtAll", {}, 1, "No device behind COM1.\nNo serial port is present."},
        {"PastTheListedPorts",
         {{"ttyS0", "/dev/ttyS0", "", false}, {"ttyUSB0", "/dev/ttyUSB0", "FT232R", true}},
         5,
         "No device behind COM5.\nPorts present: COM1: /dev/ttyUSB0, COM2: /dev/ttyS0."},
        {"NoNumber",
         {{"ttyUSB0", "/dev/ttyUSB0", "", true}},
         0,
         "No device behind COM0.\nPorts present: COM1: /dev/ttyUSB0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_device();
        ui.messages.clear();
        ports = c.listed;
        link.set_com_port(c.port);
        link.cmd_conn_Click();
        EXPECT_FALSE(link.port_open());
        EXPECT_EQ(fake->opens, 0) << "no device is tried";
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].informative, c.informative);
    }
}

TEST_F(Port, DisconnectClosesOnceAndOnlyWhenOpen) {
    open_port();
    link.cmd_disconn_Click();
    EXPECT_FALSE(link.port_open());
    EXPECT_FALSE(fake->is_open);
    EXPECT_EQ(looks, std::vector<PortLook>{PortLook::Closed});
    looks.clear();
    link.cmd_disconn_Click();  // already closed: not even the colours change
    EXPECT_TRUE(looks.empty());
    EXPECT_EQ(fake->closes, 1);
}

TEST_F(Port, SendsWithPortClosedShowBoxAndSendNothing) {
    struct Case {
        const char* name;
        void (*send)(link::Link&);
        bool rx_done;  // send_nowait leaves the reply state alone
    } cases[] = {
        {"send_wait", [](link::Link& l) { l.send_wait("TIM001"); }, false},
        {"send_nowait", [](link::Link& l) { l.send_nowait("TIM001"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        complete_an_exchange();
        link.cmd_disconn_Click();
        ui.messages.clear();
        c.send(link);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "RS232 is disconnected !");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(fake->writes.empty());
        EXPECT_FALSE(link.busy());
        EXPECT_EQ(link.rx_done(), c.rx_done);
    }
}

TEST_F(Port, SendNowaitSendsSixAndLeavesReplyState) {
    open_port();
    complete_an_exchange();
    fake->chunks.push_back("stale");
    link.send_nowait("CRR128xyz");
    ASSERT_EQ(fake->writes.size(), 1u);
    EXPECT_EQ(fake->writes[0], "CRR128");
    EXPECT_TRUE(fake->chunks.empty());  // pending input discarded before the send
    EXPECT_EQ(link.rx_text(), "TIM001");
    EXPECT_TRUE(link.rx_done());
    EXPECT_FALSE(link.rx_timer_active());
}

TEST_F(Port, InputBeforeTheSendIsNotTheReply) {
    open_port();
    fake->chunks.push_back("TIM001");  // a late answer to an earlier word
    link.send_wait("TIM002");
    EXPECT_FALSE(link.rx_done());
    EXPECT_EQ(fake->writes.size(), 2u);
}

TEST_F(Port, ResetWaitsLongerThanOtherWords) {
    // The answer shows up after 50 polls of 20 ms: past an ordinary word's 151 delays of
    // at least 2 ms, within the 801 that a reset is given.
    struct Case {
        const char* name;
        QByteArray cmd;
        bool done;
    } cases[] = {{"Reset", "RST001", true}, {"OtherWord", "TIM001", false}};
    open_port();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake->writes.clear();
        fake->on_write = [](FakeDevice& f, const QByteArray& w) {
            f.hidden_polls = 50;
            f.chunks.push_back(w);
        };
        link.send_wait(c.cmd);
        EXPECT_EQ(link.rx_done(), c.done);
        EXPECT_EQ(fake->writes.size(), c.done ? 1u : 2u);
    }
}

TEST_F(Port, StuckOutputFailsTheExchangeInsteadOfHanging) {
    open_port();
    fake->stuck_output = 6;
    fake->on_write = FakeDevice::answer({"TIM001"});
    link.send_wait("TIM001");
    EXPECT_FALSE(link.rx_done());
    EXPECT_TRUE(fake->writes.empty());
    EXPECT_TRUE(fake->output_discarded);
    EXPECT_FALSE(link.busy());

    fake->stuck_output = 1;
    EXPECT_FALSE(link.tx_byte(0x5A));
    EXPECT_TRUE(fake->writes.empty());
    EXPECT_TRUE(link.tx_byte(0x5A));  // the stale byte was discarded: the line is free
    ASSERT_EQ(fake->writes.size(), 1u);
    EXPECT_EQ(fake->writes[0], QByteArray(1, 0x5A));
}

TEST_F(Port, DeviceLostDuringWaitEndsItLikeDisconnect) {
    open_port();
    fake->on_write = [](FakeDevice& f, const QByteArray&) {
        QTimer::singleShot(30, [&f] { f.lose(); });
    };
    link.send_wait("TIM001");
    EXPECT_FALSE(link.rx_done());
    EXPECT_FALSE(link.port_open());
    EXPECT_EQ(fake->writes.size(), 1u);  // no second attempt on a lost port
    EXPECT_EQ(looks, std::vector<PortLook>{PortLook::Closed});
    EXPECT_FALSE(link.rx_timer_active());
    EXPECT_TRUE(ui.messages.empty());

    link.send_wait("TIM001");  // afterwards a send reports the closed port
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "RS232 is disconnected !");
}

// The adapter pulled or the simulator gone while no exchange runs: the port closes as
// soon as the device reports it, else at the next send; picking the port again after the
// device is back opens it.
TEST_F(Port, DeviceLostWhileIdleClosesThePortAndPickingItAgainOpensIt) {
    struct Case {
        const char* name;
        bool reported;  // the device tells of its loss
    } cases[] = {{"Reported", true}, {"Silent", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        new_device();
        ui.messages.clear();
        open_port(2);
        if (c.reported) {
            fake->lose();
            QCoreApplication::processEvents();
            EXPECT_FALSE(link.port_open());
        } else {
            fake->is_open = false;
        }
        link.send_wait("TIM001");
        EXPECT_FALSE(link.port_open());
        EXPECT_EQ(looks, std::vector<PortLook>{PortLook::Closed});
        EXPECT_EQ(ui.texts(), QStringList{"RS232 is disconnected !"});
        EXPECT_TRUE(fake->writes.empty());

        link.cbo_com_Click(1);
        EXPECT_TRUE(link.port_open());
        EXPECT_TRUE(fake->is_open);
        EXPECT_EQ(fake->opened_path, "/dev/ttyUSB1");
        fake->on_write = FakeDevice::answer({"TIM001"});
        link.send_wait("TIM001");
        EXPECT_TRUE(link.rx_done());
    }
}

TEST_F(Port, TimerTickWithPortClosedStopsTheTimer) {
    link.tim_rx_Timer();  // no port at all
    EXPECT_FALSE(link.rx_timer_active());
    EXPECT_EQ(link.rx_count(), 0);

    // The device closes under a wait without reporting it: the next tick stops the timer
    // and the wait ends without a reply.
    open_port();
    fake->on_write = [](FakeDevice& f, const QByteArray&) {
        QTimer::singleShot(30, [&f] { f.is_open = false; });
    };
    link.send_wait("TIM001");
    EXPECT_FALSE(link.rx_done());
    EXPECT_FALSE(link.rx_timer_active());
    EXPECT_EQ(link.rx_count(), 0);
}

TEST_F(Port, RunawayReplyIsCappedButCounted) {
    open_port();
    ctx.panel = 2;
    ctx.bulk_update = true;
    ctx.timing_count = 999;
    fake->on_write = FakeDevice::answer({QByteArray(5000, 'r'), QByteArray(5000, 'r')});
    link.send_wait("FT+999");
    EXPECT_TRUE(link.rx_done());
    EXPECT_EQ(link.rx_count(), 10000);
    EXPECT_EQ(link.rx_text().size(), link::Link::kRxCap);
}

TEST(WireTime, At19200Baud) {
    struct Case {
        int bytes;
        int ms;
    } cases[] = {{0, 0}, {1, 1}, {6, 4}, {768, 400}, {256, 134}};
    for (const auto& c : cases) EXPECT_EQ(link::wire_ms(c.bytes), c.ms) << c.bytes;
}

}  // namespace
}  // namespace velmar::test
