#pragma once

// The arguments of the sub-commands, read from the command line by plain functions: each
// gives the sub-command's arguments, a request for its help, or a usage error.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "common/time_texts.h"
#include "edid/edid_files.h"

namespace velmar::cli {

template <class T>
struct Parsed {
    std::optional<T> args;  // set when the command line is good
    bool help = false;      // --help was asked for
    QString error;          // the usage error otherwise

    static Parsed usage(QString why) {
        Parsed p;
        p.error = std::move(why);
        return p;
    }
};

struct ReportArgs {
    QStringList files;
    std::optional<common::TimeDateTexts> stamp;  // --stamp: the title line's time and date
    bool lf = false;
};
// `args` are the words after the sub-command's name, here and below.
Parsed<ReportArgs> parse_report(const QStringList& args);

struct TreeArgs {
    QString file;
    bool json = false;
};
Parsed<TreeArgs> parse_tree(const QStringList& args);

struct ConvertArgs {
    QString in;
    QString out;
    edid::SaveLayout layout = edid::SaveLayout::C;
};
Parsed<ConvertArgs> parse_convert(const QStringList& args);

struct ChecksumArgs {
    QString file;
    std::optional<int> eeprom_size_idx;  // unset: the settings file's
    std::optional<int> unused_fill;      // unset: the settings file's
    bool four_digits = false;            // unset: the settings file's
    std::optional<QString> fix_out;      // --fix -o OUT
    edid::SaveLayout fix_layout = edid::SaveLayout::C;
};
Parsed<ChecksumArgs> parse_checksum(const QStringList& args);

struct SerialArgs {
    QString file;
    std::optional<uint32_t> set;  // --set N
    QString out;                  // -o OUT, with --set
    edid::SaveLayout layout = edid::SaveLayout::C;
};
Parsed<SerialArgs> parse_serial(const QStringList& args);

// The layout a file is written in by its name, as SAVE picks it: ".hex" in the layout SAVE
// uses before any choice (the C-language one), ".bin" raw bytes; nothing for another name.
std::optional<edid::SaveLayout> layout_by_name(const QString& path);

}  // namespace velmar::cli
