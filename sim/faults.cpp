/*
 * Turns --fault specifications into Fault records and picks which one applies to a received word.
 * parse_fault splits KEY=KIND[:ARG][:COUNT], looks the kind up in kKinds for its default argument
 * and whether it takes one, and checks each field. FaultTable::take then tries the exact word, its
 * three-character mnemonic and finally the * key, spending one count of the first usable fault it
 * finds.
 */
#include "faults.h"

#include <algorithm>
#include <charconv>

namespace velmar::sim {

namespace {

struct KindName {
    const char* name;
    FaultKind kind;
    // When set, the first field after the kind is read as ARG; otherwise that field is COUNT.
    bool takes_arg;
    int default_arg;
};

constexpr KindName kKinds[] = {
    {"silence", FaultKind::Silence, false, 0}, {"garbled", FaultKind::Garbled, false, 0},
    {"short", FaultKind::Short, false, 0},     {"pieces", FaultKind::Pieces, true, 60},
    {"slow", FaultKind::Slow, true, 500},      {"wrong-echo", FaultKind::WrongEcho, false, 0},
    {"long", FaultKind::Long, false, 0},       {"ddc-fail", FaultKind::DdcFail, false, 0},
    {"corrupt", FaultKind::Corrupt, true, 1},  {"hangup", FaultKind::Hangup, false, 0},
    {"cut", FaultKind::Cut, true, 128},
};

std::optional<int> number(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Empty text, negative values, trailing characters or a value too large for int give nullopt.
    if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
    return v;
}

// Always yields at least one part, empty ones kept: "a::b" gives a, empty, b; so parts[0] below
// exists even after a bare '='.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

}  // namespace

std::optional<Fault> parse_fault(std::string_view spec, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Fault> {
        if (error) *error = "bad --fault '" + std::string(spec) + "': " + why;
        return std::nullopt;
    };
    auto eq = spec.find('=');
    if (eq == std::string_view::npos) return fail("expected KEY=KIND");
    Fault f;
    f.key = std::string(spec.substr(0, eq));
    if (f.key != "*" && f.key.size() != 3 && f.key.size() != 6)
        return fail("KEY is a word (TIM023), a mnemonic (TIM, FT+) or *");
    auto parts = split(spec.substr(eq + 1), ':');
    auto k = std::find_if(std::begin(kKinds), std::end(kKinds),
                          [&](const KindName& n) { return parts[0] == n.name; });
    if (k == std::end(kKinds)) return fail("unknown kind '" + std::string(parts[0]) + "'");
    f.kind = k->kind;
    f.arg = k->default_arg;
    std::size_t next = 1;
    // For example, pieces:80:2 sets ARG 80 and COUNT 2, pieces:2 sets ARG 2 with no count, and
    // silence:3 sets COUNT 3, since silence takes no ARG.
    if (k->takes_arg && parts.size() > 1) {
        auto v = number(parts[1]);
        if (!v) return fail("ARG must be a whole number");
        f.arg = *v;
        next = 2;
    }
    if (parts.size() > next) {
        auto v = number(parts[next]);
        // COUNT 0 is refused because take treats a zero count as used up, so such a fault would
        // never fire.
        if (!v || *v == 0) return fail("COUNT must be a positive whole number");
        f.count = *v;
        ++next;
    }
    if (parts.size() > next) return fail("too many ':' fields");
    return f;
}

std::string fault_help() {
    return "  --fault KEY=KIND[:ARG][:COUNT]   misbehave on a received word (repeatable)\n"
           "      KEY   a whole word (TIM023), a mnemonic (TIM, FT+) or * for every word;\n"
           "            the most specific key that still has a count left wins.\n"
           "            EWR002 / ERS002 name the final reply of a write / erase.\n"
           "      COUNT how many times (default: every time)\n"
           "      KIND  silence        no reply, the word is not acted on\n"
           "            garbled        sixth reply character becomes 'A' (TIM02A)\n"
           "            short          only the first four reply characters\n"
           "            pieces[:MS]    reply in two halves, MS apart (default 60)\n"
           "            slow[:MS]      reply MS later than usual (default 500)\n"
           "            wrong-echo     reply under another mnemonic (TIM001 -> PAT001)\n"
           "            long           reply followed by CR LF\n"
           "            ddc-fail       EWR/ERS: final reply EWR003 / ERS003, memory unchanged\n"
           "            corrupt[:N]    EWR: N stored bytes altered; ERD: N sent bytes altered\n"
           "            cut[:N]        ERD: only the first N of the 256 bytes (default 128),\n"
           "                           then silence; the log shows CUT N\n"
           "            hangup         the line goes away: instead of the reply, or for\n"
           "                           ERD/EWR/ERS in the middle of the transfer\n"
           "      e.g. --fault TIM=wrong-echo:1  --fault EWR002=slow:3000  --fault ERD=corrupt:3\n"
           "           --fault ERD001=cut:200\n";
}

std::optional<Fault> FaultTable::take(std::string_view word, const std::vector<FaultKind>& kinds,
                                      bool exact_only) {
    auto usable = [&](const Fault& f) {
        return f.count != 0 && std::find(kinds.begin(), kinds.end(), f.kind) != kinds.end();
    };
    // Most specific first: for TIM023 the keys are TIM023, TIM, then *; within one key the
    // earliest usable fault in the table wins.
    std::string_view keys[] = {word, word.substr(0, 3), "*"};
    for (auto key : keys) {
        for (auto& f : faults_) {
            if (f.key != key || !usable(f)) continue;
            // Only positive counts are spent, so a fault whose count is below zero keeps firing;
            // the copy returned already carries the lowered count.
            if (f.count > 0) --f.count;
            return f;
        }
        // exact_only limits the search to the whole word.
        if (exact_only) break;
    }
    return std::nullopt;
}

}  // namespace velmar::sim
