/*
 * Wraps each exchange with the generator in a free function over the link. Each exchange sends a
 * word with send_wait and treats rx_done as "a reply came", then reads the reply with a parser.
 * Multi-step exchanges stop at the first word that gets no reply and report what they had gathered
 * by then.
 */
#include "panels/generator_exchanges.h"

namespace velmar::panels {

// Succeeds only when the reply is the very word sent, so a reply with any other text counts as
// failure.
bool set_selection(link::Link& link, std::string_view mnemonic, int n) {
    const QByteArray word = command_word(mnemonic, n);
    link.send_wait(word);
    return link.rx_done() && link.rx_text() == word;
}

bool set_timing(link::Link& link, int n) {
    return set_selection(link, "TIM", n);
}

bool set_pattern(link::Link& link, int n) {
    return set_selection(link, "PAT", n);
}

bool GeneratorStatus::complete() const {
    // Success needs all four readings to be Read. Because query_status stops at the first failure,
    // the readings after it keep their default state.
    for (const StatusReading* r : {&timing, &pattern, &out, &hdcp})
        if (r->state != StatusReading::State::Read) return false;
    return true;
}

StatusNames status_names(const GeneratorStatus& s, const common::TimingTable& table) {
    const auto name = [](const StatusReading& r, auto of) {
        // A reading without a value, including a Read reply whose number names no row, gives an
        // empty name.
        return r.value ? of(*r.value) : QString();
    };
    return {name(s.timing, [&](int n) { return timing_name(table, n); }),
            name(s.pattern, [&](int n) { return pattern_name(table, n); }), name(s.out, out_name),
            name(s.hdcp, hdcp_name)};
}

GeneratorStatus query_status(link::Link& link, int timing_count, int pattern_count) {
    using State = StatusReading::State;
    GeneratorStatus s;
    // The current timing or pattern: a reply whose number names no row is an answer all
    // the same.
    const auto current = [&](const char* word, int count, StatusReading& r) {
        link.send_wait(QByteArray(word));
        if (!link.rx_done()) {
            r.state = State::Failed;
            return false;
        }
        r.state = State::Read;
        // The state is Read even when read_list_number finds no valid row number, so the value may
        // be empty here.
        r.value = read_list_number(link.rx_text(), count);
        return true;
    };
    const auto option = [&](OptionRow row, StatusReading& r) {
        r.value = query_option(link, row);
        r.state = r.value ? State::Read : State::Failed;
        return r.value.has_value();
    };
    // The order is timing, pattern, output, then HDCP, and each query runs only after the one
    // before it succeeded.
    if (current("TIM999", timing_count, s.timing) && current("PAT999", pattern_count, s.pattern) &&
        option(OptionRow::Out, s.out))
        option(OptionRow::Hdcp, s.hdcp);
    return s;
}

std::optional<int> press_option(link::Link& link, OptionRow row, int index) {
    link.send_wait(option_word(row, index));
    if (!link.rx_done()) return std::nullopt;
    // A reply counts only when confirmed_value matches it against the index pressed; otherwise the
    // result is empty.
    return confirmed_value(row, index, link.rx_text());
}

std::optional<int> query_option(link::Link& link, OptionRow row) {
    const QByteArray word = command_word(option_row(row).mnemonic, 999);
    // ASC and HDCP replies have their own readers; every other row reads as a plain number.
    switch (row) {
        case OptionRow::Asc:
            return ask(link, word, reply_digit);
        case OptionRow::Hdcp:
            return ask(link, word, read_hdcp);
        default:
            return ask(link, word, reply_number);
    }
}

bool reset_generator(link::Link& link) {
    link.send_wait("RST001");
    // Any reply counts as success; its text is not checked.
    return link.rx_done();
}

const char* favourite_mnemonic(FavouriteKind kind, bool favourite) {
    if (kind == FavouriteKind::Timings) return favourite ? "FT+" : "FT-";
    return favourite ? "FP+" : "FP-";
}

FavouriteUpload upload_favourites(link::Link& link, FavouriteKind kind,
                                  const std::vector<bool>& ticked) {
    FavouriteUpload up;
    const auto send = [&](bool favourite, int row) {
        link.send_wait(command_word(favourite_mnemonic(kind, favourite), row));
        return link.rx_done();
    };
    const int count = static_cast<int>(ticked.size());
    bool any = false;
    // Rows are sent as 1 to count, each as a plus or minus word. The first unanswered word returns
    // with ok still false.
    for (int r = 1; r <= count; ++r) {
        const bool on = ticked[static_cast<std::size_t>(r - 1)];
        any = any || on;
        if (!send(on, r)) return up;
    }
    if (!any) {
        // No favourite at all: the instrument's own defaults. A short table takes the
        // default rows it has.
        for (int r : kind == FavouriteKind::Timings ? std::vector<int>{1, 23} : std::vector<int>{1})
            if (r <= count) up.defaults.push_back(r);
        for (int r : up.defaults)
            if (!send(true, r)) return up;
    }
    up.ok = true;
    return up;
}

std::optional<std::vector<FavouriteMark>> download_favourites(link::Link& link, FavouriteKind kind,
                                                              int count) {
    return ask(link, kind == FavouriteKind::Timings ? "FT+999" : "FP+999",
               [count](const QByteArray& r) { return read_favourites(r, count); });
}

bool upload_autorun(link::Link& link,
                    const std::array<AutorunEntryText, kAutorunEntries>& entries) {
    // Entries are numbered from 1, and each may expand into several words. Any unanswered word
    // ends the upload with false.
    for (int n = 1; n <= kAutorunEntries; ++n) {
        const AutorunEntryText& e = entries[static_cast<std::size_t>(n - 1)];
        for (const QByteArray& w : autorun_words(n, e.timing, e.pattern, e.interval)) {
            link.send_wait(w);
            if (!link.rx_done()) return false;
        }
    }
    return true;
}

std::optional<std::array<AutorunRecord, kAutorunEntries>> download_autorun(link::Link& link,
                                                                           int timing_count,
                                                                           int pattern_count) {
    return ask(link, "ATS999",
               [&](const QByteArray& r) { return read_autorun(r, timing_count, pattern_count); });
}

CustomStringUpload upload_custom_string(link::Link& link, const QString& text) {
    CustomStringUpload up;
    // Sent once: a generator that took the word but answered late would store a repeat as
    // the string.
    link.send_wait_once("MOT001");
    up.word_taken = link.rx_done();
    if (up.word_taken) {
        // `sent` reports whether send_raw succeeded, separately from whether the word was taken.
        up.sent = link.send_raw(custom_string_block(text));
    } else {
        // Closes a block the generator may have opened, leaving an empty string; a
        // generator that did not take the word skips the NULs as bytes that begin no word.
        link.send_raw(QByteArray(kCustomStringSize, '\0'));
    }
    return up;
}

std::optional<QString> download_custom_string(link::Link& link) {
    // Decoded through the table the upload encodes with: the same string uploads again as
    // the same bytes.
    return ask(link, "MOT999", read_custom_string);
}

ColourLevels download_levels(link::Link& link) {
    ColourLevels got;
    // CSC is read first; when it fails, no level is asked and `failed` is set.
    got.csc = ask(link, "CSC999", reply_number);
    if (!got.csc) {
        got.failed = true;
        return got;
    }
    for (const char* word : {"CRR999", "CRG999", "CRB999"}) {
        const auto level = ask(link, word, read_level);
        if (!level) {
            got.failed = true;
            return got;
        }
        got.levels.push_back(*level);
        // A level with its `none` flag set is kept but ends the reads, so the colours after it are
        // not asked. A failed read keeps the levels gathered so far and sets `failed`.
        if (level->none) break;
    }
    return got;
}

}  // namespace velmar::panels
