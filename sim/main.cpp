// velmar-sim: plays the generator on a pseudo-terminal. The program under
// test opens the slave side like a serial port; this process answers on the
// master side, paced like a 19200-baud line.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "generator.h"

namespace {

using Clock = std::chrono::steady_clock;
using velmar::sim::Generator;
using velmar::sim::Step;

volatile sig_atomic_t g_stop = 0;  // set by SIGINT/SIGTERM/SIGHUP; async-signal safe
// Only sets the flag; run() notices it after ppoll returns, since the signals are unblocked only
// inside ppoll.
extern "C" void on_signal(int) {
    g_stop = 1;
}

// 10 bits a byte (start, 8 data, stop) at 19200 baud.
constexpr auto kByteTime = std::chrono::microseconds(521);

// An empty link_path or log_path means no link or no log; with pace off, each step goes out whole.
struct Options {
    velmar::sim::Config cfg;
    std::string link_path;
    std::string log_path;
    bool pace = true;
};

void usage(FILE* to) {
    // fault_help() fills the %s between --delay and --help.
    std::fprintf(
        to,
        "usage: velmar-sim [options]\n"
        "Plays the VELMAR generator on a pseudo-terminal. Prints the device to open as the\n"
        "first line on stdout and serves until SIGINT or SIGTERM.\n"
        "  --link PATH        also make PATH a symlink to the device (removed on exit)\n"
        "  --log FILE         write every received word and raw block to FILE, one a line:\n"
        "                       WORD TIM023          a command word\n"
        "                       RAW 12 41420000...   a raw block (count, hex bytes)\n"
        "                       RAW-TIMEOUT n HEX    a raw block abandoned after silence\n"
        "                       JUNK 0D0A            bytes that formed no word (skipped)\n"
        "                       HANGUP               the line was dropped by a fault\n"
        "                       CUT 200              ERD001 sent only 200 image bytes\n"
        "  --no-pace          send at once instead of at 19200-baud speed\n"
        "  --timings N        number of timings (default 40)\n"
        "  --patterns M       number of patterns (default 48)\n"
        "  --firmware NN      firmware version digits for VER001 (default 13: v1.3)\n"
        "  --levels-none      colour levels read 300 until a level word sets one\n"
        "  --edid-out FILE    initial EDID of HDMI/DVI OUT (.bin, up to 256 bytes)\n"
        "  --edid-in FILE     initial EDID of HDMI/DVI IN\n"
        "  --edid-vga FILE    initial EDID of VGA OUT\n"
        "  --delay NAME=MS    reply, reset, read_pause, read_gap, write, erase, raw_timeout\n"
        "                     (defaults 2, 1000, 50, 10, 300, 500, 1000); read_chunk=N bytes\n"
        "%s"
        "  --help             this text\n",
        velmar::sim::fault_help().c_str());
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "velmar-sim: %s\n", why.c_str());
    // Status 2 for every option or startup failure.
    std::exit(2);
}

int to_int(const std::string& s, const char* what) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    // Takes only a whole decimal from 0 to 1000000, e.g. "12x" and "-1" are refused; the empty
    // check is needed because an empty string leaves *end at the terminator.
    if (s.empty() || *end || errno || v < 0 || v > 1000000)
        die(std::string("bad number for ") + what + ": " + s);
    return static_cast<int>(v);
}

velmar::sim::EdidBytes load_edid(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) die("cannot read " + path);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file over 256 bytes is refused rather than truncated.
    if (bytes.empty() || bytes.size() > 256) die(path + ": expected 1 to 256 bytes");
    velmar::sim::EdidBytes e;
    e.fill(0xFF);  // a 128-byte file leaves block 1 blank, as an unprogrammed memory reads
    std::copy(bytes.begin(), bytes.end(), e.begin());
    return e;
}

void set_delay(velmar::sim::Delays& d, const std::string& spec) {
    auto eq = spec.find('=');
    if (eq == std::string::npos) die("--delay wants NAME=MS: " + spec);
    std::string name = spec.substr(0, eq);
    int v = to_int(spec.substr(eq + 1), "--delay");
    // The names accepted map to members through pointers; members not listed keep their defaults.
    struct Row {
        const char* name;
        int velmar::sim::Delays::*field;
    } rows[] = {{"reply", &velmar::sim::Delays::reply},
                {"reset", &velmar::sim::Delays::reset},
                {"read_pause", &velmar::sim::Delays::read_pause},
                {"read_chunk", &velmar::sim::Delays::read_chunk},
                {"read_gap", &velmar::sim::Delays::read_gap},
                {"write", &velmar::sim::Delays::write},
                {"erase", &velmar::sim::Delays::erase},
                {"raw_timeout", &velmar::sim::Delays::raw_timeout}};
    for (const auto& r : rows)
        if (name == r.name) {
            d.*r.field = v;
            return;
        }
    die("unknown --delay name: " + name);
}

// Options are taken in order: a repeated setting keeps its last value, while --fault entries
// accumulate in the order given.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            // value() consumes the next argument, so an option's value is never read as an option.
            if (i + 1 >= argc) die(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            usage(stdout);
            std::exit(0);
        } else if (a == "--link") {
            o.link_path = value();
        } else if (a == "--log") {
            o.log_path = value();
        } else if (a == "--no-pace") {
            o.pace = false;
        } else if (a == "--timings") {
            o.cfg.timings = to_int(value(), "--timings");
        } else if (a == "--patterns") {
            o.cfg.patterns = to_int(value(), "--patterns");
        } else if (a == "--firmware") {
            // Keeps VER's reply to three digits, e.g. 1013 becomes 13.
            o.cfg.firmware = to_int(value(), "--firmware") % 1000;
        } else if (a == "--levels-none") {
            o.cfg.levels_none = true;
        } else if (a == "--edid-out") {
            o.cfg.edids[0] = load_edid(value());
        } else if (a == "--edid-in") {
            o.cfg.edids[1] = load_edid(value());
        } else if (a == "--edid-vga") {
            o.cfg.edids[2] = load_edid(value());
        } else if (a == "--delay") {
            set_delay(o.cfg.delays, value());
        } else if (a == "--fault") {
            std::string err;
            auto f = velmar::sim::parse_fault(value(), &err);
            if (!f) die(err);
            o.cfg.faults.push_back(*f);
        } else {
            die("unknown option " + a + " (see --help)");
        }
    }
    return o;
}

// Output waiting for its time on the line.
struct Pending {
    Clock::time_point due;
    std::string bytes;
    bool hangup = false;
};

class Server {
  public:
    // gen_ is built from opt_.cfg after the move, relying on opt_ being declared first; start_ is
    // time zero of the generator's millisecond clock.
    Server(Options o, int master) : opt_(std::move(o)), gen_(opt_.cfg), master_(master) {
        start_ = Clock::now();
        tail_ = start_;
        if (!opt_.log_path.empty()) {
            log_.reset(std::fopen(opt_.log_path.c_str(), "w"));
            if (!log_) die("cannot write " + opt_.log_path);
        }
    }

    // Serves until a signal or a hangup fault.
    void run(const sigset_t& wait_mask) {
        char buf[4096];
        while (!g_stop) {
            auto now = Clock::now();
            // Due output goes first, so a hangup ends the run before the generator sees more time
            // or input.
            if (flush_due(now)) return;
            gen_.tick(ms(now));
            write_log();

            timespec ts{};
            timespec* timeout = nullptr;
            // With nothing queued and no raw block open, the timeout stays null and ppoll waits
            // for input or a signal.
            auto next = Clock::time_point::max();
            if (!queue_.empty()) next = queue_.front().due;
            if (auto d = gen_.deadline())
                next = std::min(next, start_ + std::chrono::milliseconds(*d));
            if (next != Clock::time_point::max()) {
                // A time already passed becomes a zero wait, so ppoll returns at once.
                auto wait = std::max(next - now, Clock::duration::zero());
                auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
                ts.tv_sec = static_cast<time_t>(ns / 1000000000);
                ts.tv_nsec = static_cast<long>(ns % 1000000000);
                timeout = &ts;
            }
            pollfd p{master_, POLLIN, 0};
            // wait_mask unblocks the stop signals only while waiting, so a signal ends the wait
            // instead of arriving between the g_stop check and the call.
            int r = ppoll(&p, 1, timeout, &wait_mask);
            if (r < 0) {
                // Interrupted by a signal: the loop re-checks g_stop.
                if (errno == EINTR) continue;
                die(std::string("poll: ") + std::strerror(errno));
            }
            if (r == 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(master_, buf, sizeof buf);
            if (n > 0) {
                // Stamped at read time, so raw-block silence is measured from this arrival.
                schedule(gen_.receive(std::string_view(buf, static_cast<std::size_t>(n)),
                                      ms(Clock::now())));
                write_log();
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                // No reader on the slave side (cannot happen while we hold it open,
                // but never spin on it).
                usleep(10000);
            }
        }
    }

    void log_line(const std::string& s) {
        if (!log_) return;
        std::fputs(s.c_str(), log_.get());
        std::fputc('\n', log_.get());
        // Flushed per line, so the log can be followed while the simulator runs.
        std::fflush(log_.get());
    }

  private:
    struct FileCloser {
        void operator()(FILE* f) const { std::fclose(f); }
    };

    int64_t ms(Clock::time_point t) const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t - start_).count();
    }

    void write_log() {
        for (const auto& line : gen_.take_log()) log_line(line);
    }

    void schedule(const std::vector<Step>& steps) {
        // Starts from the end of output still queued, so a new answer never overtakes it. Paced,
        // "TIM023" with reply 2 puts its bytes at 2 ms and then every 521 µs, ending 5.126 ms on.
        auto base = std::max(Clock::now(), tail_);
        for (const auto& s : steps) {
            base += std::chrono::milliseconds(s.delay_ms);
            if (opt_.pace) {
                for (char c : s.bytes) {
                    queue_.push_back({base, std::string(1, c)});
                    base += kByteTime;
                }
            } else if (!s.bytes.empty()) {
                queue_.push_back({base, s.bytes});
            }
            // The hangup entry follows the step's bytes, so they are sent before the line drops.
            if (s.hangup) queue_.push_back({base, {}, true});
        }
        // The next answer's delays count from here.
        tail_ = base;
    }

    // Writes everything whose time has come; true when a hangup is due.
    bool flush_due(Clock::time_point now) {
        std::string out;
        bool hangup = false;
        while (!queue_.empty() && queue_.front().due <= now) {
            // The hangup entry and anything after it stay queued; the bytes before it are still
            // written below.
            if (queue_.front().hangup) {
                hangup = true;
                break;
            }
            out += queue_.front().bytes;
            queue_.pop_front();
        }
        std::size_t done = 0;
        while (done < out.size()) {
            ssize_t n = write(master_, out.data() + done, out.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                break;  // the line's buffer is full (nobody reading): the bytes are lost
            }
        }
        // Returning true makes run() return, and main then closes the master.
        if (hangup) log_line("HANGUP");
        return hangup;
    }

    Options opt_;
    Generator gen_;
    int master_;
    Clock::time_point start_;
    Clock::time_point tail_;
    std::deque<Pending> queue_;
    std::unique_ptr<FILE, FileCloser> log_;
};

}  // namespace

int main(int argc, char** argv) {
    // Noted first: a parent that is gone by the time the death signal is armed shows as a
    // changed parent, whereas a parent that is process 1 (a container's entry script) is
    // alive and well.
    const pid_t parent = getppid();
    Options opt = parse(argc, argv);

    int master = posix_openpt(O_RDWR | O_NOCTTY);
    // grantpt and unlockpt are needed before the slave side can be opened.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        die(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    const char* name = ptsname(master);
    if (!name) die("ptsname failed");
    const std::string device = name;
    // Our own handle on the slave side keeps the pty alive while the program
    // closes and reopens the port.
    int slave = open(device.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) die("cannot open " + device + ": " + std::strerror(errno));
    termios tio{};
    // The slave is set raw at 19200 baud; if its attributes cannot be read it is left as it is.
    if (tcgetattr(slave, &tio) == 0) {
        cfmakeraw(&tio);
        cfsetispeed(&tio, B19200);
        cfsetospeed(&tio, B19200);
        tcsetattr(slave, TCSANOW, &tio);
    }
    // Non-blocking, so read and write never stall the loop; output that cannot be written is
    // dropped in flush_due.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    if (!opt.link_path.empty()) {
        struct stat st {};
        // Only an existing symlink is replaced; any other file at the path makes symlink fail and
        // stops the program.
        if (lstat(opt.link_path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            unlink(opt.link_path.c_str());
        if (symlink(device.c_str(), opt.link_path.c_str()) != 0)
            die("cannot create link " + opt.link_path + ": " + std::strerror(errno));
    }

    // Signals are blocked except inside ppoll, so a stop is never missed.
    sigset_t block, wait_mask;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigaddset(&block, SIGHUP);
    // The mask before blocking is saved in wait_mask, which ppoll installs during its wait.
    sigprocmask(SIG_BLOCK, &block, &wait_mask);
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
    // Writes to a pty with no reader fail with an error instead of killing the process.
    signal(SIGPIPE, SIG_IGN);
    // A test that crashes must not leave its simulator running for ever.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent already exited before the death signal was armed, so the server stops at once.
    if (getppid() != parent) g_stop = 1;

    // The device name is the first line on stdout, flushed so a parent reading a pipe gets it at
    // once.
    std::printf("%s\n", device.c_str());
    std::fflush(stdout);

    // Copied because opt moves into the server below.
    const std::string link_path = opt.link_path;
    {
        // The inner scope destroys the server, closing the log file, before the descriptors are
        // closed.
        Server server(std::move(opt), master);
        server.run(wait_mask);
    }
    // A hangup ends here too: closing the master is what the program sees go away.
    close(master);
    close(slave);
    if (!link_path.empty()) unlink(link_path.c_str());
    return 0;
}
