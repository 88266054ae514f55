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

// An EDID input named "-" is standard input, read as the kind --type names: bin, hex or
// ddc, bin without it. --type goes only with such an input, and "-" is read once.

struct ReportArgs {
    QStringList files;
    std::optional<common::TimeDateTexts> stamp;  // --stamp: the title line's time and date
    bool lf = false;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
// `args` are the words after the sub-command's name, here and below.
Parsed<ReportArgs> parse_report(const QStringList& args);

struct TreeArgs {
    QString file;
    bool json = false;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
Parsed<TreeArgs> parse_tree(const QStringList& args);

struct ConvertArgs {
    QString in;
    QString out;
    edid::SaveLayout layout = edid::SaveLayout::C;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
Parsed<ConvertArgs> parse_convert(const QStringList& args);

struct ChecksumArgs {
    QString file;
    std::optional<int> eeprom_size_idx;  // unset: the settings file's
    std::optional<int> unused_fill;      // unset: the settings file's
    std::optional<bool> four_digits;     // unset: the settings file's
    std::optional<QString> fix_out;      // --fix -o OUT
    edid::SaveLayout fix_layout = edid::SaveLayout::C;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
Parsed<ChecksumArgs> parse_checksum(const QStringList& args);

struct SerialArgs {
    QString file;
    std::optional<uint32_t> set;  // --set N
    QString out;                  // -o OUT, with --set
    edid::SaveLayout layout = edid::SaveLayout::C;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
Parsed<SerialArgs> parse_serial(const QStringList& args);

// timings, patterns: the table's rows.
struct ListArgs {
    bool json = false;
};
// `what` is the sub-command's name, "timings" or "patterns".
Parsed<ListArgs> parse_list(const QStringList& args, const char* what);

// --- online: the sub-commands that open the serial port

// The port an online sub-command opens: --port COMn, which the window's mapping leads to a
// device, or --port PATH, a device by its path. Not given: the settings file's port.
struct PortChoice {
    int com = 0;   // 1..8; 0 with a path
    QString path;  // the device's path; empty with COMn
};

// The connector an EDID transfer addresses: --source out|in|vga, 1 HDMI/DVI OUT (as the
// window starts), 2 HDMI/DVI IN, 3 VGA OUT.
inline constexpr int kSourceOut = 1;

// timing N, pattern N: SET of row N, 1 to 998.
struct SetArgs {
    std::optional<PortChoice> port;
    int n = 0;
    bool any = false;  // --any: also a number the table has no row for
};
// `what` is the sub-command's name, "timing" or "pattern".
Parsed<SetArgs> parse_set(const QStringList& args, const char* what);

struct StatusArgs {
    std::optional<PortChoice> port;
};
Parsed<StatusArgs> parse_status(const QStringList& args);

enum class EdidAction { Read, Write, Verify, Erase };

// edid read|write|verify|erase.
struct EdidArgs {
    std::optional<PortChoice> port;
    EdidAction action = EdidAction::Read;
    int source = kSourceOut;
    QString file;                                     // read: -o FILE; write and verify: FILE
    edid::SaveLayout layout = edid::SaveLayout::C;    // read: how FILE is written
    bool verify = false;                              // write --verify
    edid::FileKind stdin_kind = edid::FileKind::Bin;  // write and verify: --type
};
Parsed<EdidArgs> parse_edid(const QStringList& args);

// program FILE --sn N: production runs.
struct ProgramArgs {
    std::optional<PortChoice> port;
    int source = kSourceOut;
    QString file;
    uint32_t sn = 0;
    int count = 1;
    bool verify = true;       // --no-verify: false
    bool keep_going = false;  // --keep-going: on after a FAIL
    bool wait = true;         // --no-wait: false
    std::optional<QString> log;
    edid::FileKind stdin_kind = edid::FileKind::Bin;
};
Parsed<ProgramArgs> parse_program(const QStringList& args);

// The layout a file is written in by its name, as SAVE picks it: ".hex" in the layout SAVE
// uses before any choice (the C-language one), ".bin" raw bytes; nothing for another name.
std::optional<edid::SaveLayout> layout_by_name(const QString& path);

}  // namespace velmar::cli
