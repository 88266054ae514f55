#pragma once

#include <QString>
#include <array>

#include "common/field_reader.h"

namespace velmar::common {

// The fourteen values of the settings file, in file order.
struct Settings {
    int com_port = 0;                   // 1..8; 0 = no port chosen (the port stays closed)
    std::array<QString, 10> pre_files;  // previous EDID files, newest first; "" = no entry
    int eeprom_size_idx = 0;            // 0..3
    int unused_fill = 0;                // 0 or 1
    int sum_4digits = 0;                // 0 or 1

    bool operator==(const Settings&) const = default;
};

inline constexpr const char* kSettingsFileName = "tarno_rs232.ini";

// The settings file's values, and why the file was not read when it was not.
struct SettingsFile {
    Settings values;
    DataFileProblem problem;
};

// Reads a settings file. Never fails: a missing file, a short file or a bad
// value gives the default of each value concerned (no port, empty entries,
// options 0); a port outside 1..8 is no port. A file that is not a regular file of
// sane size (a FIFO, a link to a device) counts as missing, and `problem` says why.
SettingsFile read_settings_file(const QString& path);
// The values alone, for a caller that keeps quiet about a file it could not read.
Settings read_settings(const QString& path);

// Writes the fourteen lines (CR LF ends) to a temporary file and renames it
// over `path`, so that a failure part-way leaves the old file whole. A symbolic link
// is written through (the file it names is replaced) and stays a link.
// A path holding a double quote or a line break cannot be stored in the
// file's quoted form and is written as an empty entry. Returns false on failure.
bool write_settings(const QString& path, const Settings& s);

}  // namespace velmar::common
