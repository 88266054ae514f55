/*
 * Reads the timing and pattern table: a timing count and that many records, then a pattern count
 * and that many names, in file order through FieldReader. read_data_file first decides whether the
 * file can be read at all. A bad field later on stops reading, but the entries read up to that
 * point are kept. A count above kMaxTableEntries is still read in full so that the next count is
 * found, but only the first entries are stored. table_problem_text turns the resulting status into
 * a message for the user.
 */
#include "common/timing_table.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/field_reader.h"

namespace velmar::common {

QString pix_f_text(float f) {
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back as the same float:
    // 74.25f gives "74.25".
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    return QString::fromLatin1(buf, r.ptr - buf);
}

namespace {

std::optional<TimingRecord> read_record(FieldReader& r) {
    TimingRecord t;
    const auto name = r.text();
    if (!name) return std::nullopt;
    t.name = *name;
    // The fields come in file order: name, four horizontal counts, polarity, four vertical counts,
    // polarity, then the pixel clock. A missing field anywhere rejects the whole record.
    for (int* v : {&t.htotal, &t.hactive, &t.hdelay, &t.hsw}) {
        const auto n = r.int16();
        if (!n) return std::nullopt;
        *v = *n;
    }
    const auto hpol = r.text();
    if (!hpol) return std::nullopt;
    t.hpol = *hpol;
    for (int* v : {&t.vtotal, &t.vactive, &t.vdelay, &t.vsw}) {
        const auto n = r.int16();
        if (!n) return std::nullopt;
        *v = *n;
    }
    const auto vpol = r.text();
    if (!vpol) return std::nullopt;
    t.vpol = *vpol;
    const auto f = r.number();
    // The value is checked before the cast, so an infinite value or one beyond float's range
    // rejects the record instead of being narrowed.
    if (!f || !std::isfinite(*f) || std::fabs(*f) > std::numeric_limits<float>::max())
        return std::nullopt;
    t.pix_f = static_cast<float>(*f);
    return t;
}

// Reads `count` entries with `one`, keeping at most kMaxTableEntries of them.
// Returns false when an entry was missing or malformed.
template <class T, class ReadOne>
bool read_list(FieldReader& r, int count, std::vector<T>& out, ReadOne one) {
    for (int i = 0; i < count; ++i) {
        auto e = one(r);
        if (!e) return false;
        // Entries past the limit are read and dropped, which keeps the reader in step: a count of
        // 1000 reads 1000 records and keeps 998.
        if (i < kMaxTableEntries) out.push_back(std::move(*e));
    }
    return true;
}

}  // namespace

TimingTable read_timing_table(const QString& path) {
    TimingTable t;
    DataFileBytes file = read_data_file(path);
    if (file.problem) {
        t.status = TimingTable::Status::Missing;
        t.problem = std::move(file.problem);
        return t;
    }
    FieldReader r(std::move(file.bytes));
    bool truncated = false;
    // The table is returned with the entries read so far, because read_list has already pushed
    // them into t.
    const auto short_file = [&t] {
        t.status = TimingTable::Status::Short;
        return t;
    };

    const auto tc = r.int16();
    // A negative count is treated like a missing one.
    if (!tc || *tc < 0) return short_file();
    // The status is set only at the end, so a later short read reports Short rather than
    // Truncated.
    truncated |= *tc > kMaxTableEntries;
    if (!read_list(r, *tc, t.timings, read_record)) return short_file();

    const auto pc = r.int16();
    if (!pc || *pc < 0) return short_file();
    truncated |= *pc > kMaxTableEntries;
    if (!read_list(r, *pc, t.patterns, [](FieldReader& rr) { return rr.text(); }))
        return short_file();

    if (truncated) t.status = TimingTable::Status::Truncated;
    return t;
}

QString table_problem_text(const TimingTable& t, const QString& path) {
    switch (t.status) {
        case TimingTable::Status::Ok:
            return {};
        case TimingTable::Status::Missing:
            // With Missing, both lists are empty.
            return QString(
                       "The timing and pattern table %1 cannot be read: "
                       "the timing and pattern lists are empty.")
                .arg(path);
        case TimingTable::Status::Short:
            return QString(
                       "The timing and pattern table %1 is short or malformed: "
                       "only %2 timings and %3 patterns were read.")
                .arg(path)
                .arg(t.timings.size())
                .arg(t.patterns.size());
        case TimingTable::Status::Truncated:
            return QString(
                       "The timing and pattern table %1 holds more than %2 timings or "
                       "patterns: only the first %2 of each were read.")
                .arg(path)
                .arg(kMaxTableEntries);
    }
    // The switch returns for every listed status, so this line is reached only for a value outside
    // the enum.
    return {};
}

}  // namespace velmar::common
