/*
 * Turns bytes from the PC into timed output steps. receive() assembles six-character words and
 * logs bytes that cannot begin one as junk. word() takes any reply fault from the table, answer()
 * applies the word to state_ and builds the reply and what follows it, and shaped() rewrites the
 * first step for the fault. MOT001 and EWR001 switch receive() into a raw mode that collects a
 * fixed byte count, finished by raw_done() or abandoned by tick() after raw_timeout of silence,
 * with deadline() telling the caller when that check is due. Words, raw blocks and junk all go to
 * log_, which take_log() hands out and empties.
 */
#include "generator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace velmar::sim {

namespace {

// The heads could_start accepts; bytes of a mnemonic not listed here never form a word and are
// logged as junk.
constexpr const char* kMnemonics[] = {
    "TIM", "PAT", "OUT", "HDC", "ASC", "PCM", "CSC", "DEE", "ATO", "FAV",  //
    "FT+", "FT-", "FP+", "FP-", "ATN", "ATT", "ATP", "ATI", "ATS", "MOT",  //
    "CRR", "CRG", "CRB", "CRY", "RST", "VER", "ESC", "ERD", "EWR", "ERS",
};

// Three mnemonic characters plus three digits; receive() hands a word on when pending_ reaches
// this length.
constexpr std::size_t kWordSize = 6;
// Byte count of a MOT001 block, copied whole into the 12-byte State::custom by raw_done().
constexpr std::size_t kCustomSize = 12;
// Byte count of an EWR001 block, copied into the selected EDID memory by raw_done().
constexpr std::size_t kEdidSize = 256;

// Every kind that changes a reply; the transfer kinds act on what follows it.
const std::vector<FaultKind> kReplyKinds = {
    FaultKind::Silence, FaultKind::Garbled,   FaultKind::Short, FaultKind::Pieces,
    FaultKind::Slow,    FaultKind::WrongEcho, FaultKind::Long,  FaultKind::Hangup};
// Used for ERD001/EWR001/ERS001 so that a Hangup keyed to them is left for the kTransferKinds
// lookup, which drops the line mid-transfer rather than instead of the reply.
const std::vector<FaultKind> kReplyKindsNoHangup = {
    FaultKind::Silence, FaultKind::Garbled,   FaultKind::Short, FaultKind::Pieces,
    FaultKind::Slow,    FaultKind::WrongEcho, FaultKind::Long};
const std::vector<FaultKind> kTransferKinds = {FaultKind::DdcFail, FaultKind::Corrupt,
                                               FaultKind::Hangup, FaultKind::Cut};

// Zero-padded to three digits, e.g. 23 gives "023"; the 16-byte buffer holds any int.
std::string num3(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return buf;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Could these bytes be the start of a command word?
bool could_start(std::string_view p) {
    // Characters from the fourth on must all be digits, e.g. "TIM0A" fails at 'A'.
    for (std::size_t i = 3; i < p.size(); ++i)
        if (!is_digit(p[i])) return false;
    // The head may be partial, so "T" or "FT" passes while the word is still arriving; an empty
    // head matches every mnemonic, but receive() never calls with an empty string.
    auto head = p.substr(0, 3);
    return std::any_of(std::begin(kMnemonics), std::end(kMnemonics),
                       [&](const char* m) { return std::string_view(m).starts_with(head); });
}

// Alters n bytes spread over the image, each to a different value.
void corrupt(std::string& bytes, int n) {
    if (bytes.empty()) return;
    // With n clamped to the size, the index below stays in range; n = 0 skips the loop, so there
    // is no division by zero.
    n = std::clamp(n, 0, static_cast<int>(bytes.size()));
    for (int k = 0; k < n; ++k) {
        // Spreads the positions evenly, e.g. 256 bytes and n = 4 give 0, 64, 128, 192; XOR with a
        // non-zero value always changes the byte.
        auto at = static_cast<std::size_t>(k) * bytes.size() / static_cast<std::size_t>(n);
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    }
}

// A reply as the fault shapes it.
std::vector<Step> shaped(Step reply, const std::optional<Fault>& f) {
    if (!f) return {reply};
    std::string& b = reply.bytes;
    switch (f->kind) {
        case FaultKind::Silence:
            // Nothing is sent for this word.
            return {};
        case FaultKind::Hangup:
            // The bytes are dropped but the reply delay is kept, so the line closes when the reply
            // would have come.
            return {Step{reply.delay_ms, "", true}};
        case FaultKind::Garbled:
            // Only a reply of at least six characters is garbled; shorter ones pass unchanged.
            if (b.size() >= kWordSize) b[5] = 'A';
            break;
        case FaultKind::Short:
            b.resize(std::min<std::size_t>(b.size(), 4));
            break;
        case FaultKind::Pieces: {
            // The first half keeps the reply delay and the second follows after arg ms, e.g.
            // "TIM023" becomes "TIM" then "023"; with an odd length the second half gets the extra
            // byte.
            auto half = b.size() / 2;
            return {Step{reply.delay_ms, b.substr(0, half)}, Step{f->arg, b.substr(half)}};
        }
        case FaultKind::Slow:
            reply.delay_ms += f->arg;
            break;
        case FaultKind::WrongEcho:
            // A reply that already begins with PAT is given TIM instead, so the echo always
            // differs.
            b.replace(0, 3, b.starts_with("PAT") ? "TIM" : "PAT");
            break;
        case FaultKind::Long:
            b += "\r\n";
            break;
        case FaultKind::DdcFail:
        case FaultKind::Corrupt:
        // The transfer kinds are applied by answer() and raw_done(), so the reply itself passes
        // unchanged.
        case FaultKind::Cut:
            break;
    }
    return {reply};
}

void append(std::vector<Step>& out, std::vector<Step> more) {
    out.insert(out.end(), std::make_move_iterator(more.begin()),
               std::make_move_iterator(more.end()));
}

}  // namespace

// High nibble then low per byte, e.g. "\r\n" gives "0D0A"; reading as unsigned char keeps bytes
// above 0x7F in range of digits.
std::string to_hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// faults_ is built from cfg_ after the move, which depends on cfg_ being declared before faults_.
Generator::Generator(Config cfg) : cfg_(std::move(cfg)), faults_(cfg_.faults) {
    // 999 is the query argument and replies carry three digits, so the counts stay within 0 to
    // 998.
    cfg_.timings = std::clamp(cfg_.timings, 0, 998);
    cfg_.patterns = std::clamp(cfg_.patterns, 0, 998);
    state_.fav_timing.assign(cfg_.timings, false);
    state_.fav_pattern.assign(cfg_.patterns, false);
    // The factory favourites: timings 1 and 23, pattern 1.
    if (cfg_.timings >= 1) state_.fav_timing[0] = true;
    if (cfg_.timings >= 23) state_.fav_timing[22] = true;
    if (cfg_.patterns >= 1) state_.fav_pattern[0] = true;
    state_.edid = cfg_.edids;
    // Sets the output settings and levels_none; the memory fields filled above are left as they
    // are.
    reset();
}

// A reset returns the output settings to their defaults; what the instrument
// keeps in its memory (favourites, autorun list, custom string, EDIDs) stays.
void Generator::reset() {
    // Only the fields listed are copied from a default State; custom, the favourite lists,
    // autorun_list, edid, autorun_entry and edid_src keep their values.
    State fresh;
    state_.timing = fresh.timing;
    state_.pattern = fresh.pattern;
    state_.out = fresh.out;
    state_.hdcp = fresh.hdcp;
    state_.asc = fresh.asc;
    state_.pcm = fresh.pcm;
    state_.csc = fresh.csc;
    state_.deep = fresh.deep;
    state_.autorun = fresh.autorun;
    state_.fav = fresh.fav;
    state_.red = fresh.red;
    state_.green = fresh.green;
    state_.blue = fresh.blue;
    // Taken from the configuration rather than the default State, so --levels-none holds again
    // after RST001.
    state_.levels_none = cfg_.levels_none;
}

std::vector<std::string> Generator::take_log() {
    std::vector<std::string> out;
    // Swapping empties log_, so each line is handed out once.
    out.swap(log_);
    return out;
}

void Generator::flush_junk() {
    if (junk_.empty()) return;
    // One JUNK line for the whole run of skipped bytes.
    log_.push_back("JUNK " + to_hex(junk_));
    junk_.clear();
}

std::vector<Step> Generator::receive(std::string_view data, int64_t now_ms) {
    std::vector<Step> out;
    for (char c : data) {
        // In raw mode bytes skip the word parser and are stored as they come; each byte restarts
        // the silence timer that tick() checks.
        if (raw_mode_ != Raw::None) {
            raw_bytes_ += c;
            raw_last_ms_ = now_ms;
            // Bytes after the block in the same data go back to word parsing.
            if (raw_bytes_.size() == raw_want_) append(out, raw_done());
            continue;
        }
        // Bytes that cannot begin a word are dropped one at a time until the
        // stream lines up with a word again, as the instrument's parser does.
        pending_ += c;
        while (!pending_.empty() && !could_start(pending_)) {
            junk_ += pending_.front();
            pending_.erase(0, 1);
        }
        // Junk is logged before the word it preceded, so the log keeps stream order; a partial
        // word in pending_ carries over to the next call.
        if (pending_.size() == kWordSize) {
            flush_junk();
            std::string w;
            w.swap(pending_);
            append(out, word(w, now_ms));
        }
    }
    // Bytes skipped after the last word are logged now, not held until the next word.
    flush_junk();
    return out;
}

void Generator::tick(int64_t now_ms) {
    // No byte for raw_timeout ms: the block is logged and dropped without a reply, along with the
    // transfer fault it carried.
    if (raw_mode_ != Raw::None && now_ms - raw_last_ms_ >= cfg_.delays.raw_timeout) {
        log_.push_back("RAW-TIMEOUT " + std::to_string(raw_bytes_.size()) + " " +
                       to_hex(raw_bytes_));
        raw_mode_ = Raw::None;
        raw_bytes_.clear();
        raw_fault_.reset();
    }
}

std::optional<int64_t> Generator::deadline() const {
    if (raw_mode_ == Raw::None) return std::nullopt;
    // In the same millisecond clock as now_ms.
    return raw_last_ms_ + cfg_.delays.raw_timeout;
}

std::vector<Step> Generator::word(const std::string& w, int64_t now_ms) {
    log_.push_back("WORD " + w);
    // Only argument 001 of ERD/EWR/ERS is a transfer.
    const bool transfer = w == "ERD001" || w == "EWR001" || w == "ERS001";
    auto f = faults_.take(w, transfer ? kReplyKindsNoHangup : kReplyKinds);
    // Returns before answer(), so the word changes no state and opens no raw block.
    if (f && f->kind == FaultKind::Silence) return {};
    // A non-transfer word with Hangup is not acted on; the line drops after the reply delay.
    if (f && f->kind == FaultKind::Hangup) return shaped(Step{cfg_.delays.reply, ""}, f);

    std::optional<Fault> tf;
    if (transfer) tf = faults_.take(w, kTransferKinds);
    // The last three characters are all digits, since could_start admitted them.
    auto steps = answer(w, std::stoi(w.substr(3)), tf);
    // Raw mode opens after the reply is built, so EWR001 is still echoed; raw_fault_ carries its
    // transfer fault to raw_done(). MOT001 never has one, since it is not a transfer.
    if (w == "EWR001" || w == "MOT001") {
        raw_mode_ = w == "EWR001" ? Raw::EdidWrite : Raw::Custom;
        raw_want_ = w == "EWR001" ? kEdidSize : kCustomSize;
        raw_bytes_.clear();
        raw_last_ms_ = now_ms;
        raw_fault_ = tf;
    }
    // Only the first step is shaped; EDID bursts and final status steps keep their own timing.
    std::vector<Step> out = shaped(steps.front(), f);
    append(out, std::vector<Step>(steps.begin() + 1, steps.end()));
    return out;
}

std::vector<Step> Generator::answer(const std::string& w, int n, const std::optional<Fault>& t) {
    const std::string m = w.substr(0, 3);
    const Delays& d = cfg_.delays;
    auto reply = [&](std::string s) { return std::vector<Step>{Step{d.reply, std::move(s)}}; };
    // A set word takes a value inside its range and is echoed; 999 asks for the value.
    auto setting = [&](int& field, int lo, int hi) {
        if (n == 999) return reply(m + num3(field));
        if (n >= lo && n <= hi) field = n;
        return reply(w);
    };
    auto level = [&](int& field) {
        // Arguments 256 to 998 are echoed without effect; a query reads 300 while levels_none is
        // set.
        if (n == 999) return reply(m + num3(state_.levels_none ? 300 : field));
        if (n <= 255) {
            field = n;
            state_.levels_none = false;
        }
        return reply(w);
    };
    auto favourite = [&](std::vector<bool>& marks, const char* letters) {
        // A '+' query lists every mark, a '-' query is only echoed; FT+005 marks fav_timing[4] and
        // FT-005 clears it.
        if (n == 999) return reply(m[2] == '+' ? bulk_favourites(letters, marks) : w);
        if (n >= 1 && n <= static_cast<int>(marks.size())) marks[n - 1] = m[2] == '+';
        return reply(w);
    };
    // ATN keeps autorun_entry in 1..32, so this index is valid; the reference is taken for every
    // word.
    AutorunEntry& entry = state_.autorun_list[state_.autorun_entry - 1];

    if (m == "TIM") return setting(state_.timing, 1, cfg_.timings);
    if (m == "PAT") return setting(state_.pattern, 1, cfg_.patterns);
    if (m == "OUT") return setting(state_.out, 1, 4);
    if (m == "HDC") return setting(state_.hdcp, 0, 1);
    if (m == "ASC") return setting(state_.asc, 1, 3);
    if (m == "CSC") return setting(state_.csc, 1, 3);
    if (m == "DEE") return setting(state_.deep, 1, 3);
    if (m == "ATO") return setting(state_.autorun, 0, 1);
    if (m == "FAV") return setting(state_.fav, 0, 1);
    if (m == "PCM") {
        // The optical input carries a bitstream: there is no LPCM channel choice.
        if (state_.asc == 2) return reply("PCM100");
        return setting(state_.pcm, 1, 3);
    }
    if (m == "CRR") return level(state_.red);
    if (m == "CRG") return level(state_.green);
    if (m == "CRB") return level(state_.blue);
    if (m == "CRY") {
        // A query reports green, the Y value in YCbCr.
        if (n == 999) return reply(m + num3(state_.levels_none ? 300 : state_.green));
        if (n <= 255) {
            // Grey sets all three in RGB; in YCbCr it is the luma with neutral chroma.
            state_.green = n;
            state_.red = state_.blue = state_.csc == 1 ? n : 128;
            state_.levels_none = false;
        }
        return reply(w);
    }
    if (m == "FT+" || m == "FT-") return favourite(state_.fav_timing, "FT");
    if (m == "FP+" || m == "FP-") return favourite(state_.fav_pattern, "FP");
    // Range 1 to 32 keeps the autorun_list index above valid.
    if (m == "ATN") return setting(state_.autorun_entry, 1, 32);
    if (m == "ATT") return setting(entry.timing, 0, 998);
    if (m == "ATP") return setting(entry.pattern, 0, 998);
    if (m == "ATI") return setting(entry.interval, 0, 998);
    if (m == "ATS") return reply(n == 999 ? bulk_autorun() : w);
    if (m == "MOT") {
        // Only MOT999 reads back: the word plus the 12 custom bytes, NULs included, 18 bytes in
        // all; MOT001 also opens raw mode in word().
        if (n != 999) return reply(w);
        return reply(w + std::string(reinterpret_cast<const char*>(state_.custom.data()),
                                     state_.custom.size()));
    }
    if (m == "RST") {
        // Only RST001 resets, and its echo waits the reset delay instead of the reply delay.
        if (n != 1) return reply(w);
        reset();
        return {Step{d.reset, w}};
    }
    // The argument is ignored, e.g. firmware 13 gives "VER013".
    if (m == "VER") return reply("VER" + num3(cfg_.firmware));
    // Range 1 to 3 keeps the edid index below valid.
    if (m == "ESC") return setting(state_.edid_src, 1, 3);

    EdidBytes& memory = state_.edid[state_.edid_src - 1];
    if (w == "ERD001") {
        std::string image(memory.begin(), memory.end());
        // Only the copy sent is corrupted; the memory stays intact.
        if (t && t->kind == FaultKind::Corrupt) corrupt(image, t->arg);
        const bool hangup = t && t->kind == FaultKind::Hangup;
        // Half the image is sent, then the line drops after one more read_gap.
        if (hangup) image.resize(image.size() / 2);
        if (t && t->kind == FaultKind::Cut) {
            // The memory answers part of the image and then nothing: the PC's read must
            // time out on the silence.
            image.resize(std::min(image.size(), static_cast<std::size_t>(t->arg)));
            log_.push_back("CUT " + std::to_string(image.size()));
        }
        auto steps = reply(w);
        // At least one byte per burst, so a read_chunk of 0 cannot stall the loop; 256 bytes at 64
        // give four bursts, the first after read_pause, the rest read_gap apart.
        const std::size_t chunk = static_cast<std::size_t>(std::max(1, d.read_chunk));
        for (std::size_t at = 0; at < image.size(); at += chunk)
            steps.push_back(Step{at == 0 ? d.read_pause : d.read_gap, image.substr(at, chunk)});
        if (hangup) steps.push_back(Step{d.read_gap, "", true});
        return steps;
    }
    if (w == "ERS001") {
        auto steps = reply(w);
        // The line drops hangup_after ms after the reply; the memory is not erased.
        if (t && t->kind == FaultKind::Hangup) {
            steps.push_back(Step{d.hangup_after, "", true});
            return steps;
        }
        const bool ddc = t && t->kind == FaultKind::DdcFail;
        if (!ddc) memory.fill(0xFF);
        // Reply faults are taken for the word ERS002 itself with exact_only set, so the final
        // status can be shaped apart from ERS001's reply.
        append(steps, shaped(Step{d.erase, ddc ? "ERS003" : "ERS002"},
                             faults_.take("ERS002", kReplyKinds, true)));
        return steps;
    }
    // EWR001 (its 256 bytes come next) and every other argument of ERD/EWR/ERS.
    return reply(w);
}

std::vector<Step> Generator::raw_done() {
    const Raw kind = raw_mode_;
    std::string bytes;
    bytes.swap(raw_bytes_);
    // Raw mode ends before anything else, so later bytes parse as words.
    raw_mode_ = Raw::None;
    auto f = raw_fault_;
    raw_fault_.reset();
    log_.push_back("RAW " + std::to_string(bytes.size()) + " " + to_hex(bytes));
    if (kind == Raw::Custom) {
        // A custom block gets no reply and ignores raw_fault_.
        std::copy(bytes.begin(), bytes.end(), state_.custom.begin());
        return {};
    }
    // The line drops at once and the memory keeps its old contents.
    if (f && f->kind == FaultKind::Hangup) return {Step{0, "", true}};
    const bool ddc = f && f->kind == FaultKind::DdcFail;
    if (!ddc) {
        if (f && f->kind == FaultKind::Corrupt) corrupt(bytes, f->arg);
        // Stored into the EDID selected by ESC; edid_src cannot change while raw mode lasts, since
        // no words are parsed.
        std::copy(bytes.begin(), bytes.end(), state_.edid[state_.edid_src - 1].begin());
    }
    return shaped(Step{cfg_.delays.write, ddc ? "EWR003" : "EWR002"},
                  faults_.take("EWR002", kReplyKinds, true));
}

std::string Generator::bulk_favourites(const char* letters, const std::vector<bool>& marks) const {
    std::string s;
    for (std::size_t i = 0; i < marks.size(); ++i)
        s += std::string(letters) + (marks[i] ? '+' : '-') + num3(static_cast<int>(i) + 1);
    return s;
}

// 32 records of 24 characters: the words that would set the entry,
// "ATN001ATT012ATP005ATI030", so the timing, pattern and interval numbers sit
// at characters 10-12, 16-18 and 22-24.
std::string Generator::bulk_autorun() const {
    std::string s;
    // All 32 entries in order, empty ones (interval 0) included: 768 characters.
    for (int i = 0; i < 32; ++i) {
        const auto& e = state_.autorun_list[i];
        s += "ATN" + num3(i + 1) + "ATT" + num3(e.timing) + "ATP" + num3(e.pattern) + "ATI" +
             num3(e.interval);
    }
    return s;
}

}  // namespace velmar::sim
