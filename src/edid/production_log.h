#pragma once

// The production log: one CSV line per production run (the programmer dialog's serial-number
// runs, the command line's program runs), so that it shows afterwards which serial numbers
// were programmed, when, and which failed.

#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "common/text.h"

namespace velmar::edid {

// The log's file name, in the folder of the settings file.
inline constexpr const char* kProductionLogName = "production_log.csv";

// The step of a run that failed.
enum class RunStep {
    None,          // the run passed
    SerialNumber,  // the number was refused: nothing was sent
    Write,
    Verify,
};

// One production run, as either front end ran it.
struct ProductionRun {
    QDateTime time;        // when the run ended
    double serial_no = 0;  // the number of the run; a refused one as it was read
    bool pass = false;     // PASS or FAIL
    RunStep failed_step = RunStep::None;
    common::Text message;  // the failing step's message (Windows-1252); empty on a pass
    int edid_src = 1;      // the connector: 1 HDMI/DVI OUT, 2 HDMI/DVI IN, 3 VGA OUT
    QString edid_file;     // the EDID file the image came from; empty when none
    std::string checksum;  // the programmer checksum of the image the run wrote ("0x7F80")
};

// The column names, and one run's columns (ISO 8601 time with its offset from UTC, serial
// number, PASS or FAIL, failed step, message, connector, EDID file, checksum) as one CSV
// line, both without the line end. A field that holds a comma or a quote, or has an outer
// blank, is quoted. Every run keeps to one line with the header's eight fields: a message's
// lines are joined by a blank, and any other character that could break a line (in a file
// name) stands as "?".
QString production_log_header();
QString production_log_line(const ProductionRun& run);

// Appends runs to the log at one path. Each append opens the file, writes, syncs and
// closes it: a line is in the file when append returns, and a later writer on the same
// file (the next opening of the dialog, the next run of the program, another station on a
// shared log) goes on after it. The header check and the append hold an exclusive lock
// on the file, so that writers at the same moment neither write the header twice nor
// mix their lines; where the file system refuses the lock, the append goes on without it.
class ProductionLog {
  public:
    explicit ProductionLog(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // Appends the run's line, after the header line when the file is new or empty.
    // An unended last line is ended when it holds the header's fields, and cut off when it
    // does not (a line cut part-way, whose run was reported as not logged).
    // Nothing when the line was written; otherwise the system's reason, for the caller to
    // show as it sees fit (the run itself is not affected), and the file is cut back to
    // where it ended, so that no part of the line stays.
    std::optional<QString> append(const ProductionRun& run) const;

  private:
    QString path_;
};

}  // namespace velmar::edid
