#pragma once

// The simulated generator's state machine, without any I/O: bytes received
// from the PC go in, timed output comes back. The pty server (main.cpp) and
// the unit tests drive it the same way.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "default_edid.h"
#include "faults.h"

namespace velmar::sim {

// One piece of output: wait delay_ms (counted from the end of the previous
// step of the same answer, or from now for the first), then send the bytes;
// hangup closes the line after them.
struct Step {
    int delay_ms = 0;
    std::string bytes;
    bool hangup = false;

    bool operator==(const Step&) const = default;
};

// How long the instrument takes for things, in milliseconds.
struct Delays {
    int reply = 2;           // turn-around of a normal reply
    int reset = 1000;        // RST001: reply after the reset
    int read_pause = 50;     // ERD001: after the reply, before the first EDID byte
    int read_chunk = 64;     // ERD001: bytes per burst
    int read_gap = 10;       // ERD001: between bursts
    int write = 300;         // EWR001: after the 256th byte, before EWR002
    int erase = 500;         // ERS001: after the reply, before ERS002
    int raw_timeout = 1000;  // a raw block (MOT001, EWR001) abandoned after this silence
    int hangup_after = 100;  // ERS001 with hangup: the line drops this long after the reply
};

struct Config {
    int timings = 40;
    int patterns = 48;
    int firmware = 13;         // "VER013": F/W v1.3
    bool levels_none = false;  // colour levels unknown ("300") until a level word sets one
    std::array<EdidBytes, 3> edids = {default_edid(Connector::HdmiOut),
                                      default_edid(Connector::HdmiIn),
                                      default_edid(Connector::VgaOut)};
    std::vector<Fault> faults;
    Delays delays;
};

struct AutorunEntry {
    int timing = 1;
    int pattern = 1;
    int interval = 0;  // seconds; 0 = empty entry

    bool operator==(const AutorunEntry&) const = default;
};

// The instrument's state. Options live in the value spaces the words carry.
struct State {
    int timing = 1;
    int pattern = 1;
    int out = 4;                             // 1 PC, 2 HD, 3 DVI, 4 HDMI
    int hdcp = 0;                            // 0 off, 1 on
    int asc = 3;                             // 1 EXT 7.1CH, 2 EXT OPT, 3 INT SINE
    int pcm = 1;                             // 1 2CH, 2 5.1CH, 3 7.1CH
    int csc = 1;                             // 1 RGB444, 2 YUV444, 3 YUV422
    int deep = 1;                            // 1 8 bit, 2 10 bit, 3 12 bit
    int autorun = 0;                         // ATO
    int fav = 0;                             // FAV
    int red = 128, green = 128, blue = 128;  // or Cr, Y, Cb
    bool levels_none = false;
    std::array<uint8_t, 12> custom{};  // the custom string, NUL-filled
    std::vector<bool> fav_timing;      // index 0 = timing 1
    std::vector<bool> fav_pattern;
    std::array<AutorunEntry, 32> autorun_list{};
    int autorun_entry = 1;  // the entry that ATT/ATP/ATI address (set by ATN)
    int edid_src = 1;       // 1 HDMI/DVI OUT, 2 HDMI/DVI IN, 3 VGA OUT
    std::array<EdidBytes, 3> edid{};
};

class Generator {
  public:
    explicit Generator(Config cfg = {});

    // Bytes from the PC at time now_ms; returns what to send back.
    std::vector<Step> receive(std::string_view data, int64_t now_ms);
    // Time passes: abandons a raw block that stalled (the instrument gives up on it silently).
    void tick(int64_t now_ms);
    // When tick() next has something to do.
    std::optional<int64_t> deadline() const;

    const State& state() const { return state_; }
    // Lines for the receive log since the last call: "WORD TIM023",
    // "RAW 12 4142...", "RAW-TIMEOUT 100 ...", "JUNK 0D0A".
    std::vector<std::string> take_log();

  private:
    enum class Raw { None, Custom, EdidWrite };

    std::vector<Step> word(const std::string& w, int64_t now_ms);
    // The reply (first step) and what follows it; transfer is the ddc-fail,
    // corrupt or hangup fault of an ERD/EWR/ERS transfer.
    std::vector<Step> answer(const std::string& w, int n, const std::optional<Fault>& transfer);
    std::vector<Step> raw_done();
    void reset();
    void flush_junk();
    std::string bulk_favourites(const char* letters, const std::vector<bool>& marks) const;
    std::string bulk_autorun() const;

    Config cfg_;
    State state_;
    FaultTable faults_;
    std::string pending_;  // a word begun but not complete
    std::string junk_;
    Raw raw_mode_ = Raw::None;
    std::size_t raw_want_ = 0;
    std::string raw_bytes_;
    int64_t raw_last_ms_ = 0;
    std::optional<Fault> raw_fault_;
    std::vector<std::string> log_;
};

// The bytes as upper-case hex without separators (for the log).
std::string to_hex(std::string_view bytes);

}  // namespace velmar::sim
