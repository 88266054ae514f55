// Opening and closing the port, sends with the port closed, and the failures the
// link must survive: a stuck output buffer, a vanished device, a runaway reply.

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
    EXPECT_EQ(fake->opened_path, "/dev/ttyS4");  // no COM5 link beside the program
    EXPECT_EQ(fake->settings.baud, 19200);
    EXPECT_EQ(fake->settings.parity, link::Parity::None);
    EXPECT_EQ(fake->settings.data_bits, 8);
    EXPECT_EQ(fake->settings.stop_bits, 1);
    EXPECT_TRUE(link.port_open());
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
