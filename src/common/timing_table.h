#pragma once

#include <QString>
#include <vector>

#include "common/field_reader.h"

namespace velmar::common {

// One output timing of the generator, as the table file gives it.
struct TimingRecord {
    QString name;
    int htotal = 0, hactive = 0, hdelay = 0, hsw = 0;
    QString hpol;
    int vtotal = 0, vactive = 0, vdelay = 0, vsw = 0;
    QString vpol;
    float pix_f = 0;  // MHz

    bool operator==(const TimingRecord&) const = default;
};

// The pixel clock as its shortest decimal text with a period (74.25, 148.5).
QString pix_f_text(float f);

inline constexpr const char* kTableFileName = "timing_pattern.ini";

// Command words carry the position as three digits and 999 is the query
// argument, so a list holds at most 998 entries.
inline constexpr int kMaxTableEntries = 998;

struct TimingTable {
    enum class Status {
        Ok,
        Missing,    // the file does not exist or cannot be read
        Short,      // a count or field was missing or malformed; what came before is kept
        Truncated,  // a count above 998; the first 998 entries are kept
    };
    std::vector<TimingRecord> timings;
    std::vector<QString> patterns;
    Status status = Status::Ok;
    DataFileProblem problem;  // with Missing: why the file was not read
};

// Reads the table: the timing count, the twelve-field records, the pattern
// count and the names. Reading stops at the first missing or malformed field;
// the lists hold the records actually read. A file that is not a regular file of sane
// size (a FIFO, a link to a device) counts as missing.
TimingTable read_timing_table(const QString& path);

// A one-line message for the user when the table was not read whole; empty when it was.
QString table_problem_text(const TimingTable& t, const QString& path);

}  // namespace velmar::common
