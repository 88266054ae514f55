#pragma once

// The generator panels' exchanges over the link, free of widgets: SET of a timing or a
// pattern, Refresh's status queries, the Download queries, the favourite and autorun
// uploads, Panel Control's presses and Reset, the custom string and the colour levels.
// Each takes the link and plain values and gives its outcome as a value. A caller that
// runs several of them as one operation holds a link::Link::Exchange around them, and sets
// the reply completion the queries need (bulk_update for the multi-record replies).

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "link/link.h"
#include "panels/generator_words.h"

namespace velmar::panels {

// Sends `word` and waits: the reply as `read` (a reader of generator_words.h) reads it, or
// nothing when no reply came or the reader finds it unusable.
template <class Read>
auto ask(link::Link& link, const QByteArray& word, Read read) -> decltype(read(QByteArray())) {
    decltype(read(QByteArray())) v{};
    link.send_wait(word);
    if (link.rx_done()) v = read(link.rx_text());
    return v;
}

// --- SET

// Row n's word ("TIM007"): true only when the generator echoed that very word. An echo of
// the mnemonic alone does not confirm that this output is on.
bool set_selection(link::Link& link, std::string_view mnemonic, int n);
bool set_timing(link::Link& link, int n);
bool set_pattern(link::Link& link, int n);

// --- Refresh

// What one of Refresh's queries gave.
struct StatusReading {
    enum class State { NotAsked, Failed, Read };
    State state = State::NotAsked;  // NotAsked: an earlier query failed, this one was not sent
    // When read: the timing or pattern row (none when the number names no row of its list),
    // the output format's number (out_name), the HDCP state (0 OFF, 1 ON).
    std::optional<int> value;
    bool failed() const { return state == State::Failed; }
    bool operator==(const StatusReading&) const = default;
};

struct GeneratorStatus {
    StatusReading timing, pattern, out, hdcp;
    // All four were answered.
    bool complete() const;
};

// "TIM999", "PAT999", "OUT999" and "HDC999" in this order, stopping at the first that gets
// no usable reply. A timing or pattern number that names no row of its list (of
// `timing_count` or `pattern_count` rows) reads as none, and the states after it are still
// read.
GeneratorStatus query_status(link::Link& link, int timing_count, int pattern_count);

// The names beside what Refresh read, as the status frame shows them: the timing's and the
// pattern's rows in the table, the output format's and the HDCP state's. Empty where a
// query gave no value or its number names nothing.
struct StatusNames {
    QString timing, pattern, out, hdcp;
    bool operator==(const StatusNames&) const = default;
};
StatusNames status_names(const GeneratorStatus& s, const common::TimingTable& table);

// --- Panel Control

// A press of button `index` of `row`: its word. The value the row then lights
// (confirmed_value), or nothing when no reply came.
std::optional<int> press_option(link::Link& link, OptionRow row, int index);
// The state of `row` as the generator reports it ("OUT999", "HDC999", "ASC999", ...): the
// value its highlighter lights, or nothing. The audio source is the reply's last character
// alone, the HDCP state 0 or 1.
std::optional<int> query_option(link::Link& link, OptionRow row);
// "RST001": true when the generator answered.
bool reset_generator(link::Link& link);

// --- favourites

enum class FavouriteKind { Timings, Patterns };

// "FT+"/"FT-" (or "FP+"/"FP-"): the mnemonic that marks a row as a favourite or not.
const char* favourite_mnemonic(FavouriteKind kind, bool favourite);

struct FavouriteUpload {
    bool ok = false;            // every word was answered
    std::vector<int> defaults;  // the rows ticked because none was, in the order sent
};
// SET of a favourite list: each row's mark, rows 1 to ticked.size(), stopping at the first
// word that gets no reply. When every row went as no favourite, the generator's own
// defaults (timings 1 and 23, pattern 1, as far as the list has them) are ticked and sent.
FavouriteUpload upload_favourites(link::Link& link, FavouriteKind kind,
                                  const std::vector<bool>& ticked);
// "FT+999"/"FP+999" read for a list of `count` rows.
std::optional<std::vector<FavouriteMark>> download_favourites(link::Link& link, FavouriteKind kind,
                                                              int count);

// --- autorun

// An autorun entry as the list shows it: timing and pattern names and the interval text.
struct AutorunEntryText {
    QString timing, pattern, interval;
};
// SET of Autorun Config: the four words of entries 1 to 32 (autorun_words), stopping at the
// first that gets no reply. True when all were answered.
bool upload_autorun(link::Link& link, const std::array<AutorunEntryText, kAutorunEntries>& entries);
// "ATS999" read for lists of `timing_count` and `pattern_count` rows.
std::optional<std::array<AutorunRecord, kAutorunEntries>> download_autorun(link::Link& link,
                                                                           int timing_count,
                                                                           int pattern_count);

// --- the custom string (pattern 41)

struct CustomStringUpload {
    bool word_taken = false;  // "MOT001" was answered
    bool sent = false;        // and the block was written after it
};
// "MOT001", sent once, then the 12 bytes of `text` (trimmed by the caller). When the word
// got no reply, 12 NULs close a block the generator may have opened.
CustomStringUpload upload_custom_string(link::Link& link, const QString& text);
// "MOT999".
std::optional<QString> download_custom_string(link::Link& link);

// --- the colour levels (pattern 13)

struct ColourLevels {
    std::optional<int> csc;  // "CSC999"'s number: 1 RGB, any other YCbCr; none when it failed
    // "CRR999", "CRG999", "CRB999" as read, in order, up to the first that failed or read
    // none (no levels set on the generator yet), that one included.
    std::vector<Level> levels;
    bool failed = false;  // a query got no usable reply
};
ColourLevels download_levels(link::Link& link);

}  // namespace velmar::panels
