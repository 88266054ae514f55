#pragma once

// Misbehaviour switches of the simulated generator: a fault is tied to a
// received command word (or a whole mnemonic) and changes how the instrument
// answers it, for a number of times or for ever.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::sim {

enum class FaultKind {
    Silence,    // no reply; the word is not acted on (as if it were lost on the line)
    Garbled,    // the sixth character of the reply becomes 'A' (TIM023 -> TIM02A)
    Short,      // only the first four characters of the reply
    Pieces,     // the reply in two halves with a gap between them
    Slow,       // the reply after an extra delay (arg: milliseconds)
    WrongEcho,  // the first three characters of the reply name another word
    Long,       // the reply followed by CR LF
    DdcFail,    // EWR/ERS: the final reply reports a DDC error, the memory is left alone
    Corrupt,    // EWR: corrupt arg stored bytes; ERD: corrupt arg sent bytes
    Hangup,     // the line goes away (mid-transfer for ERD/EWR/ERS)
    Cut,        // ERD: only the first arg bytes of the image, then silence
};

struct Fault {
    std::string key;  // "TIM023" (one word), "TIM" / "FT+" (a mnemonic) or "*" (every word)
    FaultKind kind = FaultKind::Silence;
    int arg = 0;     // Slow: milliseconds; Corrupt, Cut: number of bytes; Pieces: gap in ms
    int count = -1;  // times it still applies; -1 = every time
};

// Parses "KEY=KIND[:ARG][:COUNT]" (ARG only for slow, corrupt, cut and pieces).
// On failure returns nothing and sets *error.
std::optional<Fault> parse_fault(std::string_view spec, std::string* error);

// The help text describing the syntax above.
std::string fault_help();

// The faults of one run. take() finds the fault for a word, most specific key
// first (whole word, then mnemonic, then "*"), among those of the given kinds
// whose count is not used up, and uses one count of it.
class FaultTable {
  public:
    FaultTable() = default;
    explicit FaultTable(std::vector<Fault> faults) : faults_(std::move(faults)) {}

    std::optional<Fault> take(std::string_view word, const std::vector<FaultKind>& kinds,
                              bool exact_only = false);

  private:
    std::vector<Fault> faults_;
};

}  // namespace velmar::sim
