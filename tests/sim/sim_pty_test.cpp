// velmar-sim over a real pseudo-terminal, opened the way any serial program
// would open it (plain POSIX), checked against what it answers and logs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <chrono>
#include <string>

#include "support/sim_process.h"

namespace velmar::test {
namespace {

// Owns one file descriptor to a serial device; fd_ is -1 when the open failed or after close(),
// which is what ok() reports.
class Port {
  public:
    explicit Port(const QString& device) {
        // O_NOCTTY keeps the pty from becoming the test process's controlling terminal.
        fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (fd_ < 0) return;
        termios t{};
        tcgetattr(fd_, &t);
        // Raw mode turns off echo, line buffering and CR/LF translation, so "\r\n" and NUL bytes
        // pass both ways exactly as sent.
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
    ~Port() { close(); }
    bool ok() const { return fd_ >= 0; }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // True only when a single write took the whole string.
    bool send(const std::string& s) {
        return ::write(fd_, s.data(), s.size()) == static_cast<ssize_t>(s.size());
    }
    // Reads until n bytes came, the line went quiet for quiet_ms, or it closed.
    // hung_up tells whether the far side went away.
    std::string read(std::size_t n, int quiet_ms = 2000) {
        std::string got;
        char buf[512];
        // Each chunk may hold up to 512 bytes, so the result can be longer than n when more
        // arrived together, and an equality check then shows the extra bytes.
        while (got.size() < n) {
            pollfd p{fd_, POLLIN, 0};
            // A timeout (0) or a poll error (<0) ends the read with whatever came so far.
            if (::poll(&p, 1, quiet_ms) <= 0) break;
            // The read below is still tried, so bytes sent just before the hangup are collected.
            if (p.revents & (POLLHUP | POLLERR)) hung_up = true;
            ssize_t r = ::read(fd_, buf, sizeof buf);
            if (r <= 0) {
                hung_up = true;
                break;
            }
            got.append(buf, static_cast<std::size_t>(r));
        }
        return got;
    }
    // Sticky: set by read() and never cleared.
    bool hung_up = false;

  private:
    int fd_ = -1;
};

TEST(SimPty, AnswersWordsAndLogsWhatItReceived) {
    SimProcess sim({"--no-pace"});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    Port port(sim.path());
    ASSERT_TRUE(port.ok());

    // The cases share one simulator and run in order: "query timing" expects TIM023 only because
    // "set timing" sent it first.
    struct Case {
        const char* name;
        std::string send;
        std::string expect;
    } cases[] = {
        {"set timing", "TIM023", "TIM023"},
        {"query timing", "TIM999", "TIM023"},
        {"noise before a word is skipped", "\r\nxPAT005", "PAT005"},
        {"firmware", "VER001", "VER013"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(port.send(c.send)) << c.name;
        // Reads exactly the expected length, so a longer reply would spill into the next case's
        // read.
        EXPECT_EQ(port.read(c.expect.size()), c.expect) << c.name;
    }
    // The custom string: its 12 raw bytes follow the reply and are stored.
    ASSERT_TRUE(port.send("MOT001"));
    EXPECT_EQ(port.read(6), "MOT001");
    // Built with an explicit length because a literal would stop at its first NUL.
    ASSERT_TRUE(port.send(std::string("AB\0\0\0\0\0\0\0\0\0\0", 12)));
    ASSERT_TRUE(port.send("MOT999"));
    EXPECT_EQ(port.read(18), std::string("MOT999AB\0\0\0\0\0\0\0\0\0\0", 18));

    // wait_log, since the simulator writes its log in its own process and may lag behind the
    // replies; the noise before PAT005 gets its own JUNK line.
    EXPECT_EQ(sim.wait_log(8), (QStringList{"WORD TIM023", "WORD TIM999", "JUNK 0D0A78",
                                            "WORD PAT005", "WORD VER001", "WORD MOT001",
                                            "RAW 12 414200000000000000000000", "WORD MOT999"}));
}

TEST(SimPty, EdidReadComesAfterItsReplyAndTheLinkPointsAtTheDevice) {
    QTemporaryDir dir;
    const QString link = dir.filePath("COM3");
    SimProcess sim({"--link", link});  // paced like the real line
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    // The link must point at the pty the simulator reported.
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.path());

    Port port(link);
    ASSERT_TRUE(port.ok());
    ASSERT_TRUE(port.send("ESC002"));
    EXPECT_EQ(port.read(6), "ESC002");
    ASSERT_TRUE(port.send("ERD001"));
    // The reply alone first: the image begins only after a pause.
    EXPECT_EQ(port.read(6, 2000), "ERD001");
    // Each gap inside the image must stay under 500 ms, or the read stops short of 256.
    const std::string image = port.read(256, 500);
    // ASSERT rather than EXPECT because substr below needs at least 8 bytes.
    ASSERT_EQ(image.size(), 256u);
    EXPECT_EQ(image.substr(0, 8), std::string("\0\xFF\xFF\xFF\xFF\xFF\xFF\0", 8));

    sim.stop();
    // Checked only after stop(), so the link is removed on the simulator's own exit.
    EXPECT_FALSE(QFileInfo::exists(link)) << "the link is removed on exit";
}

TEST(SimPty, HangupClosesTheLineAndEndsTheSimulator) {
    SimProcess sim({"--no-pace", "--fault", "TIM=hangup:1"});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    Port port(sim.path());
    ASSERT_TRUE(port.ok());
    ASSERT_TRUE(port.send("TIM001"));
    // The fault gives no reply, so the read ends on the hangup or the 3000 ms quiet.
    EXPECT_EQ(port.read(6, 3000), "");
    EXPECT_TRUE(port.hung_up);
    EXPECT_TRUE(sim.wait_exit());
    // log() rather than wait_log: the process has ended, so its log is complete.
    EXPECT_EQ(sim.log(), (QStringList{"WORD TIM001", "HANGUP"}));
}

TEST(SimPty, PortCanBeClosedAndOpenedAgain) {
    SimProcess sim({"--no-pace"});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    ComFolder com(2, sim.path());
    ASSERT_TRUE(com.ok());
    EXPECT_TRUE(com.link().endsWith("/COM2"));
    // Each round's Port closes when the iteration ends, so round 1 opens the device again after a
    // close.
    for (int round = 0; round < 2; ++round) {
        Port port(com.link());
        ASSERT_TRUE(port.ok()) << "round " << round;
        ASSERT_TRUE(port.send("OUT002"));
        EXPECT_EQ(port.read(6), "OUT002") << "round " << round;
    }
}

TEST(SimPty, EdidWriteByteByByteIsStoredConfirmedAndLogged) {
    SimProcess sim({"--no-pace", "--delay", "write=20"});
    ASSERT_TRUE(sim.started()) << sim.error().toStdString();
    Port port(sim.path());
    ASSERT_TRUE(port.ok());
    ASSERT_TRUE(port.send("EWR001"));
    EXPECT_EQ(port.read(6), "EWR001");
    std::string image(256, '\0');
    for (int i = 0; i < 256; ++i) image[i] = static_cast<char>(i);
    // One write per byte, for the byte-by-byte path.
    for (char c : image) ASSERT_TRUE(port.send(std::string(1, c)));
    EXPECT_EQ(port.read(6), "EWR002");
    ASSERT_TRUE(port.send("ERD001"));
    // 6 + 256 = 262 bytes: the reply word and then the stored image.
    EXPECT_EQ(port.read(6 + 256), "ERD001" + image);

    // Three lines: the raw image is the middle one.
    const QStringList log = sim.wait_log(3);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[1],
              "RAW 256 " + QString::fromLatin1(QByteArray(image.data(), 256).toHex().toUpper()));
}

// A container's entry script runs as process 1: a simulator started from it must serve,
// not take its parent for dead.
TEST(SimPty, ServesWhenItsParentIsProcessOne) {
    // The shell becomes process 1 of a new PID namespace; it starts the simulator, passed as $0,
    // in the background and waits, so the simulator's parent is process 1.
    QProcess ns;
    ns.start(QStringLiteral("unshare"),
             {"--pid", "--fork", "--kill-child", "sh", "-c", "\"$0\" --no-pace & wait",
              QStringLiteral(VELMAR_SIM_PATH)});
    if (!ns.waitForStarted(5000)) GTEST_SKIP() << "unshare is not available here";
    while (!ns.canReadLine() && ns.state() == QProcess::Running) ns.waitForReadyRead(5000);
    const QString device = QString::fromLocal8Bit(ns.readLine()).trimmed();
    // An empty line means the namespace could not be made; unshare's stderr tells why.
    if (device.isEmpty())
        GTEST_SKIP() << "no new process namespace here: "
                     << ns.readAllStandardError().trimmed().toStdString();
    {
        // Scoped so the port closes before the namespace is terminated.
        Port port(device);
        ASSERT_TRUE(port.ok());
        ASSERT_TRUE(port.send("VER001"));
        EXPECT_EQ(port.read(6), "VER013");
    }
    ns.terminate();
    if (!ns.waitForFinished(3000)) ns.kill();
    ns.waitForFinished(3000);
}

TEST(SimPty, RefusesToStartOnABadOption) {
    struct Case {
        const char* name;
        QStringList args;
    } cases[] = {
        {"unknown fault kind", {"--fault", "TIM=sleepy"}},
        {"unknown option", {"--frobnicate"}},
        {"missing EDID file", {"--edid-out", "/nonexistent/x.bin"}},
    };
    // Each case gets its own simulator; it must neither report a device path nor still be running.
    for (const auto& c : cases) {
        SimProcess sim(c.args);
        EXPECT_FALSE(sim.started()) << c.name;
        EXPECT_FALSE(sim.running()) << c.name;
    }
}

}  // namespace
}  // namespace velmar::test
