// The raw exchanges beyond command words (custom string, EDID read, write and erase), the
// guard after a raw block that may have been left open, the shut-down close, and the reply
// wait's restart rule, over an in-memory port.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

#include "link/link_fixture.h"

namespace velmar::test {
namespace {

QByteArray bytes_0_to(int n) {
    QByteArray b;
    for (int i = 0; i < n; ++i) b.append(static_cast<char>(i));
    return b;
}

class Raw : public LinkFixture {
  protected:
    void SetUp() override { open_port(); }
};

TEST_F(Raw, SendRawDiscardsPendingInputAndWritesOnce) {
    fake->chunks.push_back("MOT001");  // a late reply still buffered
    const QByteArray block = QByteArray("AB") + QByteArray(10, '\0');
    EXPECT_TRUE(link.send_raw(block));
    ASSERT_EQ(fake->writes.size(), 1u);
    EXPECT_EQ(fake->writes[0], block);
    EXPECT_TRUE(fake->chunks.empty());
    EXPECT_FALSE(link.rx_timer_active());
}

TEST_F(Raw, SendRawFailureIsReported) {
    struct Case {
        const char* name;
        bool stuck;  // else: port closed
    } cases[] = {{"output that does not drain", true}, {"port closed", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        fake->writes.clear();
        if (c.stuck)
            fake->stuck_output = 3;
        else
            link.cmd_disconn_Click();
        EXPECT_FALSE(link.send_raw("ABC"));
        EXPECT_TRUE(fake->writes.empty());
    }
}

TEST_F(Raw, CollectTakesChunksUpToTheCountAndDropsTheRest) {
    const QByteArray all = bytes_0_to(256) + "extra";
    for (int at = 0; at < all.size(); at += 100) fake->chunks.push_back(all.mid(at, 100));
    fake->hidden_polls = 20;  // a pause before the first chunk, well inside the silence limit
    const auto got = link.collect_raw(256);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, bytes_0_to(256));
    EXPECT_TRUE(fake->chunks.empty()) << "the rest of the last chunk was taken and dropped";
    EXPECT_FALSE(link.rx_timer_active());
}

// A generator may begin the image right behind its reply, so that one poll of the receive
// timer takes both.
TEST_F(Raw, CollectBeginsWithWhatCameBehindTheReply) {
    const QByteArray image = bytes_0_to(256);
    fake->on_write = [&](FakeDevice& f, const QByteArray&) {
        f.chunks = {"ERD001" + image.left(40), image.mid(40, 100), image.mid(140)};
    };
    link.send_wait_once("ERD001");
    ASSERT_TRUE(link.rx_done());
    EXPECT_EQ(link.rx_text(), "ERD001" + image.left(40)) << "the reply state keeps what came";
    const auto got = link.collect_raw(256);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, image);
}

// A reply may end in a line end: CR and LF right behind it count for the image only where
// the total leaves no doubt which bytes are the image's. `arrives` is what comes after the
// six reply characters, one element a poll; the first in the same poll as the reply.
TEST_F(Raw, CollectTellsALineEndBehindTheReplyFromTheImage) {
    const QByteArray image = bytes_0_to(256);  // begins with 00
    QByteArray cr_image = image;               // a sink whose image begins with CR LF
    cr_image[0] = '\r';
    cr_image[1] = '\n';
    const QByteArray crlf = "\r\n";
    struct Case {
        const char* name;
        std::vector<QByteArray> arrives;
        std::optional<QByteArray> got;
    } cases[] = {
        {"CR LF with the reply, image in the next poll", {crlf, image}, image},
        {"CR LF in the poll after the reply", {"", crlf, image.left(100), image.mid(100)}, image},
        {"CR and LF in two polls", {"\r", "\n" + image}, image},
        {"everything in the reply's poll", {crlf + image}, image},
        {"a lone CR", {"\r", image}, image},
        {"image beginning with CR LF behind CR LF", {crlf + cr_image}, cr_image},
        {"image beginning with CR LF, no line end: cannot tell", {"", cr_image}, std::nullopt},
        {"line end and a short image", {crlf + image.left(254)}, std::nullopt},
        {"bytes behind the image", {crlf, image, crlf}, std::nullopt},
        {"line ends that never stop", std::vector<QByteArray>(200, crlf), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        fake->on_write = [&](FakeDevice& f, const QByteArray&) {
            f.chunks.assign(c.arrives.begin(), c.arrives.end());
            f.chunks.front().prepend("ERD001");
        };
        link.send_wait_once("ERD001");
        ASSERT_TRUE(link.rx_done());
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(link.collect_raw(256), c.got);
        EXPECT_LT(t.elapsed(), 2000) << "the read ends without waiting for the line to stop";
        EXPECT_FALSE(link.rx_timer_active());
    }
}

TEST_F(Raw, CollectEndsOnSilenceOrALostPort) {
    struct Case {
        const char* name;
        bool lose;
    } cases[] = {{"silence after 200 bytes", false}, {"port lost after 200 bytes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        fake->chunks = {bytes_0_to(100), bytes_0_to(100)};
        if (c.lose) QTimer::singleShot(20, [this] { fake->lose(); });
        QElapsedTimer t;
        t.start();
        EXPECT_FALSE(link.collect_raw(256).has_value());
        if (c.lose) {
            EXPECT_LT(t.elapsed(), 250) << "a lost port ends the read at once";
        }
    }
}

TEST_F(Raw, WriteSendsEveryByteAloneThenAwaitsTheFinalReply) {
    fake->chunks.push_back("stale");
    int byte_writes = 0;
    fake->on_write = [&byte_writes](FakeDevice& f, const QByteArray&) {
        if (++byte_writes == 256) f.chunks.push_back("EWR002");
    };
    const QByteArray image = bytes_0_to(256);
    EXPECT_TRUE(link.write_raw_wait(image, 150, 0.01f));
    ASSERT_EQ(fake->writes.size(), 256u);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(fake->writes[std::size_t(i)], image.mid(i, 1));
    EXPECT_TRUE(link.rx_done());
    EXPECT_EQ(link.rx_text(), "EWR002") << "input from before the write was discarded";
    EXPECT_FALSE(link.rx_timer_active());
}

TEST_F(Raw, WriteStopsAtAByteThatCannotBeSent) {
    int byte_writes = 0;
    fake->on_write = [&byte_writes](FakeDevice& f, const QByteArray&) {
        if (++byte_writes == 10) f.stuck_output = 1;  // the line stops taking bytes
    };
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(link.write_raw_wait(bytes_0_to(256), 150, 0.01f));
    EXPECT_EQ(fake->writes.size(), 10u);
    EXPECT_LT(t.elapsed(), 1500) << "no final wait after a failed byte";
    EXPECT_FALSE(link.rx_done());
    EXPECT_FALSE(link.rx_timer_active());
}

// The final waits count from their start: bytes that keep arriving do not extend them.
TEST_F(Raw, FinalWaitIsNotExtendedByArrivingBytes) {
    for (int i = 0; i < 200; ++i) fake->chunks.push_back("x");
    QElapsedTimer t;
    t.start();
    link.wait_final_reply(10, 0.01f);  // 10 delays of 11 ticks of the millisecond clock
    EXPECT_FALSE(link.rx_done());
    // 11 ticks are more than 10 ms, but may be less than 11 ms on another clock: the first
    // tick can come at once.
    EXPECT_GE(t.elapsed(), 100);
    // A wait restarted by every byte would last the 200 ticks of the chunks, 4 s; the
    // bound leaves room for a loaded machine, the chunks left over are the sure sign.
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_GT(fake->chunks.size(), 100u);
    EXPECT_FALSE(link.rx_timer_active());
}

TEST_F(Raw, FinalWaitEndsOnACompleteReply) {
    fake->hidden_polls = 5;
    fake->chunks = {"ERS", "002"};
    link.wait_final_reply(3001, 0.05f);
    EXPECT_TRUE(link.rx_done());
    EXPECT_EQ(link.rx_text(), "ERS002");
}

// After a word that opens a raw block failed, nothing is sent until the line has been
// quiet for the guard time, and the wait is an exchange (user input is held meanwhile).
TEST_F(Raw, RawBlockGuardHoldsTheNextSendOfEveryKind) {
    struct Case {
        const char* name;
        std::function<void(link::Link&)> send;
    } cases[] = {
        {"send_wait", [](link::Link& l) { l.send_wait("ESC001"); }},
        {"send_nowait", [](link::Link& l) { l.send_nowait("CRR010"); }},
        {"send_raw", [](link::Link& l) { l.send_raw(QByteArray(12, '\0')); }},
        {"tx_byte", [](link::Link& l) { l.tx_byte(0x41); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        QElapsedTimer clock;
        clock.start();
        std::vector<qint64> sent_at;
        fake->on_write = [&](FakeDevice& f, const QByteArray& bytes) {
            sent_at.push_back(clock.elapsed());
            if (bytes == "ESC001") f.chunks.push_back(bytes);
        };
        link.send_wait_once("EWR001");  // unanswered
        ASSERT_EQ(sent_at.size(), 1u);
        link.guard_raw_block();
        bool busy_meanwhile = false;
        QObject during;  // the check dies with this case
        QTimer::singleShot(link::Link::kRawBlockGuardMs / 2, &during,
                           [&] { busy_meanwhile = link.busy() && sent_at.size() == 1; });
        c.send(link);
        ASSERT_EQ(sent_at.size(), 2u);
        EXPECT_GE(sent_at[1] - sent_at[0], link::Link::kRawBlockGuardMs);
        EXPECT_TRUE(busy_meanwhile);
        EXPECT_FALSE(link.busy());
        // The guard is used up: the next send goes at once.
        fake->on_write = FakeDevice::answer({"PAT001"});
        QElapsedTimer t;
        t.start();
        link.send_wait("PAT001");
        EXPECT_TRUE(link.rx_done());
        EXPECT_LT(t.elapsed(), link::Link::kRawBlockGuardMs / 2);
    }
}

// A close right after a failed raw-block word (the program ending, Disconnect) waits the
// guard out, so the next program on the port cannot feed the generator's open block.
TEST_F(Raw, ClosesWaitOutTheRawBlockGuard) {
    struct Case {
        const char* name;
        std::function<void(link::Link&)> close;
    } cases[] = {
        {"shut-down", [](link::Link& l) { l.close_port(); }},
        {"Disconnect", [](link::Link& l) { l.cmd_disconn_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        QElapsedTimer t;
        t.start();                      // the word's bytes leave at once
        link.send_wait_once("EWR001");  // unanswered
        link.guard_raw_block();
        c.close(link);
        EXPECT_GE(t.elapsed(), link::Link::kRawBlockGuardMs);
        EXPECT_FALSE(fake->is_open);
        EXPECT_FALSE(link.busy());
        // Used up: opening and closing again is immediate.
        open_port();
        t.restart();
        c.close(link);
        EXPECT_LT(t.elapsed(), link::Link::kRawBlockGuardMs / 2);
    }
}

TEST_F(Raw, ShutDownCloseLeavesPortOpenAndColours) {
    link.close_port();
    EXPECT_FALSE(fake->is_open);
    EXPECT_TRUE(link.port_open());
    EXPECT_TRUE(looks.empty());
}

// A reply wait starts its count again only while new bytes can still make a reply.
class ReplyWait : public LinkFixture {};

TEST_F(ReplyWait, GarbageAfterSixBytesDoesNotHoldTheWait) {
    open_port();
    fake->on_write = [](FakeDevice& f, const QByteArray&) {
        for (int i = 0; i < 200; ++i) f.chunks.push_back("g");  // one byte a tick, 4 s long
    };
    QElapsedTimer t;
    t.start();
    link.send_wait("TIM001");
    EXPECT_FALSE(link.rx_done());
    EXPECT_EQ(fake->writes.size(), 2u);
    // The second attempt took its six bytes, then ran its 151 delays out: a dozen or two
    // more ticks, far from the 200 a restart on every byte would have waited for.
    EXPECT_GE(link.rx_count(), 6);
    EXPECT_LT(link.rx_count(), 80);
    EXPECT_LT(t.elapsed(), 4000);
}

TEST_F(ReplyWait, BulkReplyArrivingSlowlyStillCompletes) {
    open_port();
    ctx.panel = 5;
    ctx.bulk_update = true;
    // 800 characters at 20 a tick: 40 ticks, far longer than 151 delays of 2 ms.
    fake->on_write = [](FakeDevice& f, const QByteArray&) {
        for (int i = 0; i < 40; ++i) f.chunks.push_back(QByteArray(20, 'r'));
    };
    link.send_wait("ATS999");
    EXPECT_TRUE(link.rx_done());
    EXPECT_EQ(fake->writes.size(), 1u);
    EXPECT_GE(link.rx_count(), 768);
}

TEST_F(ReplyWait, ShortReplyTricklingInCompletes) {
    open_port();
    fake->on_write = [](FakeDevice& f, const QByteArray&) {
        for (const char ch : QByteArray("TIM001")) {
            f.chunks.push_back(QByteArray(1, ch));
        }
        f.hidden_polls = 0;
    };
    link.send_wait("TIM001");
    EXPECT_TRUE(link.rx_done());
    EXPECT_EQ(fake->writes.size(), 1u);
}

}  // namespace
}  // namespace velmar::test
