/*
 * Holds the table of sub-commands, each with its name, a one-line summary, its help text and the
 * function that runs it, and dispatches the command line to them. run() handles an empty command
 * line, and --help or --version as the first word. Otherwise it finds the sub-command by name and
 * hands it the remaining words. refuse() is the shared path for a sub-command whose parse asked
 * for help or failed. Context reads the settings file on first use, keeps the values, and tells
 * any problem other than a missing file once.
 */
#include "cli/cli.h"

#include "cli/commands.h"

namespace velmar::cli {

namespace {

// The --type option of the sub-commands that read an EDID file, in their help.
#define TYPE_OPTION                                                                         \
    "  --type bin|hex|ddc   what - (standard input) holds: .bin bytes (without it), .hex\n" \
    "                       text or a .ddc file; at most 65536 bytes are read"

// The port option of the sub-commands that talk to the generator, in their help.
#define PORT_OPTION                                                                        \
    "  --port COMn|PATH     the serial port: COM1 to COM8 as the window finds them (the\n" \
    "                       COMn link beside the settings file, else the n-th serial\n"    \
    "                       port, USB adapters first), or a device's path; without it,\n"  \
    "                       the port the settings file stores; 19200 baud, 8N1"

// One entry per sub-command, as {name, summary, help, run}. The order here is the order
// overall_help lists them in and find searches them. Each help text joins raw string literals with
// TYPE_OPTION and PORT_OPTION by adjacent-literal concatenation, so it is a single constant
// string; tree and convert write their --type lines inline, aligned to their own option column.
// Every option a help names must also be declared by the matching parse_* function, since an
// option missing there is an unknown option and a usage error.
constexpr SubCommand kSubCommands[] = {
    {"report", "the report of each EDID file, as the report window saves it",
     R"(usage: velmar-cli report [--stamp "TIME DATE"] [--lf] [--type bin|hex|ddc] FILE...

Writes to standard output, for each FILE in turn, the report that the report window
shows after OPEN of the file and TRANS of the WRITE side, as its Save writes it:
Windows-1252 text with CR LF line ends, ending with "END." and CR LF. One FILE may be
- for standard input.

  --stamp "TIME DATE"  the title's time line in place of the current time and date
  --lf                 LF line ends in place of CR LF
)" TYPE_OPTION R"(
  -h, --help           this help

A file that is missing or gives no EDID is told on standard error and skipped, and
the exit status is then 1.
)",
     run_report},
    {"tree", "the translate view's tree of an EDID file, with the text of each node",
     R"(usage: velmar-cli tree [--json] [--type bin|hex|ddc] FILE

Writes the translate view's tree of FILE (- for standard input), after OPEN of the
file and TRANS of the WRITE side, to standard output as UTF-8 text: each node in the
order the tree shows it, indented by its depth, its text and [its key], then the text
a click on it shows, indented further; the established timings' boxes as [v] or [ ]
with their names, and the speaker pictures shown by their names.

  --json              one JSON array of the nodes in that order, each with key, text,
                      depth, parent (the parent's key, or null), expanded and
                      shown_text (the text a click shows), and established (17
                      booleans) or speakers (the pictures shown) on the nodes that
                      show them
  --type bin|hex|ddc  what - (standard input) holds: .bin bytes (without it), .hex
                      text or a .ddc file; at most 65536 bytes are read
  -h, --help          this help
)",
     run_tree},
    {"convert", "an EDID file saved again as .hex (simple or C-language layout) or .bin",
     R"(usage: velmar-cli convert [--layout simple|c|bin] [--type bin|hex|ddc] IN OUT

Writes OUT as SAVE of the WRITE window writes it after OPEN of IN (- for standard
input): every byte that IN gave. An existing OUT is replaced.

  --layout simple|c|bin  the simple .hex layout, the C-language .hex layout, or the
                         bytes themselves; without it OUT's name decides: .hex the
                         C-language layout, .bin the bytes
  --type bin|hex|ddc     what - (standard input) holds: .bin bytes (without it),
                         .hex text or a .ddc file; at most 65536 bytes are read
  -h, --help             this help
)",
     run_convert},
    {"checksum", "the block checksums and the programmer checksum of an EDID file",
     R"(usage: velmar-cli checksum [--eeprom 256|512|1024|2048] [--fill 00|FF]
                          [--4digits|--all-digits] [--type bin|hex|ddc] FILE
       velmar-cli checksum [OPTIONS] --fix -o OUT FILE

Writes three lines to standard output: the checksum labels of block 0 and block 1 as
the WRITE window shows them after OPEN of FILE (- for standard input), and the
checksum an EEPROM programmer shows for the EDID, as SUM shows it. The options
default to the programmer options that the settings file holds (tarno_rs232.ini,
which the window shares).

  --eeprom 256|512|1024|2048  the EEPROM's size in bytes
  --fill 00|FF                what the EEPROM's bytes beyond the EDID's 256 hold
  --4digits                   only the checksum's lower four hex digits
  --all-digits                all of the checksum's digits
  --fix                       writes the EDID with its wrong block checksums
                              repaired to OUT; the three lines then tell of OUT
  -o OUT                      the file --fix writes: .hex in the C-language layout,
                              or .bin; an existing one is replaced
  --type bin|hex|ddc          what - (standard input) holds: .bin bytes (without
                              it), .hex text or a .ddc file; at most 65536 bytes
                              are read
  -h, --help                  this help
)",
     run_checksum},
    {"serial", "the serial number of an EDID file, or a copy with another one",
     R"(usage: velmar-cli serial [--type bin|hex|ddc] FILE
       velmar-cli serial [--type bin|hex|ddc] --set N -o OUT FILE

Writes the serial number held in bytes 12 to 15 of FILE's EDID (- for standard
input) to standard output. With --set, stores N there and recomputes the block 0
checksum, as a production run does, and writes the EDID to OUT.

  --set N              the serial number to store, 0 to 4294967295
  -o OUT               the file --set writes: .hex in the C-language layout, or
                       .bin; an existing one is replaced
)" TYPE_OPTION R"(
  -h, --help           this help
)",
     run_serial},
    {"timings", "the timings of the timing and pattern table, by number and name",
     R"(usage: velmar-cli timings [--json]

Writes the timings of the timing and pattern table (timing_pattern.ini, which the
window reads) to standard output, in the order of the Timing Select list: one line
"N NAME" for each, N being the number that velmar-cli timing N and the generator take.

  --json      one JSON array of the timings, each {"number": N, "name": "NAME"}
  -h, --help  this help

A table that is missing or was not read whole is told on standard error and the exit
status is 1; the timings that were read are listed all the same.
)",
     run_timings},
    {"patterns", "the patterns of the timing and pattern table, by number and name",
     R"(usage: velmar-cli patterns [--json]

Writes the patterns of the timing and pattern table (timing_pattern.ini, which the
window reads) to standard output, in the order of the Pattern Select list: one line
"N NAME" for each, N being the number that velmar-cli pattern N and the generator take.

  --json      one JSON array of the patterns, each {"number": N, "name": "NAME"}
  -h, --help  this help

A table that is missing or was not read whole is told on standard error and the exit
status is 1; the patterns that were read are listed all the same.
)",
     run_patterns},
    {"timing", "sets the generator's output timing",
     R"(usage: velmar-cli timing [--port COMn|PATH] [--any] N

Sets the generator's output timing to row N of the timing table (1 to 998), as SET on
the Timing Select panel does, and writes "timing=N NAME" to standard output, NAME
being the row's name in the table. The generator must echo the command word exactly:
another answer, or none, is told as "Link Error" and the exit status is 1.

When the table is found, an N that names none of its rows is refused, as the window
can only send rows of its list: the exit status is 2 and nothing is sent. Without a
table every N is sent. velmar-cli timings lists the rows.

  --any                sends N also when the table has no row N, for a generator
                       that knows more timings than the table
)" PORT_OPTION R"(
  -h, --help           this help
)",
     run_timing},
    {"pattern", "sets the generator's test pattern",
     R"(usage: velmar-cli pattern [--port COMn|PATH] [--any] N

Sets the generator's test pattern to row N of the pattern table (1 to 998), as SET on
the Pattern Select panel does, and writes "pattern=N NAME" to standard output, NAME
being the row's name in the table. The generator must echo the command word exactly:
another answer, or none, is told as "Link Error" and the exit status is 1.

When the table is found, an N that names none of its rows is refused, as the window
can only send rows of its list: the exit status is 2 and nothing is sent. Without a
table every N is sent. velmar-cli patterns lists the rows.

  --any                sends N also when the table has no row N, for a generator
                       that knows more patterns than the table
)" PORT_OPTION R"(
  -h, --help           this help
)",
     run_pattern},
    {"status", "the generator's timing, pattern, output format and HDCP state",
     R"(usage: velmar-cli status [--port COMn|PATH]

Asks the generator for its output timing, pattern, output format and HDCP state, as
Refresh does, and writes a line for each to standard output:

  timing=N NAME         the timing and its name in the timing table
  pattern=N NAME        the pattern and its name in the pattern table
  output_format=N NAME  1 PC, 2 HD, 3 DVI, 4 HDMI
  hdcp=N NAME           0 OFF, 1 ON

NAME is left out where the table or the list has none for N. The first query that
gets no answer is told as "KEY: Link Error" on standard error, the ones after it are
not sent, and the exit status is 1.

)" PORT_OPTION R"(
  -h, --help           this help
)",
     run_status},
    {"edid", "reads, writes, verifies or erases the sink's EDID through the generator",
     R"(usage: velmar-cli edid read [--source out|in|vga] [--layout simple|c|bin] -o FILE
       velmar-cli edid write [--source out|in|vga] [--verify] [--type bin|hex|ddc] FILE
       velmar-cli edid verify [--source out|in|vga] [--type bin|hex|ddc] FILE
       velmar-cli edid erase [--source out|in|vga] --yes
       each with [--port COMn|PATH]

The EDID of the sink on one of the generator's connectors, as READ, WRITE, VERIFY and
ERASE of the EDID Read/Write panel: read writes it to FILE, in the layout FILE's name
gives (.hex the C-language layout, .bin the bytes) unless --layout says another; write
writes the EDID that OPEN of FILE (- for standard input) gives; verify reads the
sink's EDID back and compares it with that EDID; erase erases it. The lines the READ
window and the result frame would show go to standard error: after a read the READ
window's two block checksum labels ("BK0=... Correct." or "... Error."), and each
verdict on a line of its own behind the step it judges ("WRITE PASS", "VERIFY FAIL",
"ERASE PASS"). Without --verify, WRITE PASS means that the generator confirmed the
write, not that the bytes were read back. A FAIL, a Link Error or a time-out makes the
exit status 1.

  --source out|in|vga  the connector: HDMI/DVI OUT (the default), HDMI/DVI IN or
                       VGA OUT
  --layout simple|c|bin
                       read: the simple .hex layout, the C-language .hex layout, or
                       the bytes themselves
  -o FILE              read: the file to write; an existing one is replaced
  --verify             write: after a PASS, a pause of one second and VERIFY
  --yes                erase: yes to "Are you sure to erase sink's EDID ?"; without
                       it edid erase erases nothing
)" TYPE_OPTION R"(
)" PORT_OPTION R"(
  -h, --help           this help
)",
     run_edid},
    {"program", "production runs: serial numbers written into EDIDs and verified",
     R"(usage: velmar-cli program [OPTIONS] --sn N FILE

Production runs of the programmer dialog on the EDID that OPEN of FILE gives, one
monitor after another: each run stores the serial number in bytes 12 to 15 and
recomputes the block 0 checksum, writes the EDID to the sink, and after a pause of one
second reads it back and compares, PASS or FAIL. After a PASS the next run takes the
next number, after a FAIL the same one. Each run writes "N PASS" or "N FAIL" to
standard output, N being its serial number; the dialog's messages go to standard
error, and at the end a line with the counts of PASS and FAIL. Between two runs a
line is read from standard input (the next monitor is on the fixture); the end of the
input ends the runs. On a terminal the line is asked for, and only an Enter pressed at
that prompt counts: what was typed while a run went is dropped. FILE may be - for
standard input, which then gives no lines: more than one run then needs --no-wait.

  --sn N               the first serial number, 0 to 4294967295
  --count K            K runs (1 without it)
  --no-verify          no read-back: a run passes when its write passes
  --keep-going         on after a FAIL; without it the runs stop at the first
  --no-wait            no line from standard input between two runs
  --log FILE           appends one CSV line per run to FILE as it ends: the time,
                       the serial number, PASS or FAIL, the failing step and its
                       message, the connector, the EDID file and its programmer
                       checksum (with the EEPROM options of the settings file); a
                       header line first when FILE is new. A line that cannot be
                       written is told, and the runs go on.
  --source out|in|vga  the connector: HDMI/DVI OUT (the default), HDMI/DVI IN or
                       VGA OUT
)" TYPE_OPTION R"(
)" PORT_OPTION R"(
  -h, --help           this help

Exit status: 0 when every run passed and was logged; 1 when a run failed, a line
could not be logged, or the serial numbers ran out.
)",
     run_program},
};

#undef TYPE_OPTION
#undef PORT_OPTION

// A linear search by exact, case-sensitive name, so "Report" finds nothing. It returns a pointer
// into the static table, valid for the whole program, or nullptr.
const SubCommand* find(const QString& name) {
    // Each name is compared as a QLatin1String, so no QString is built per entry.
    for (const SubCommand& c : kSubCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

}  // namespace

// Every read of the settings file goes through this path, so the path in a problem message is the
// one that was read.
QString Context::settings_path() const {
    return folders.settings_path();
}

// Reads the settings file on the first call only and keeps the values in settings_. Later calls
// return the kept values even when the read failed, so a problem is told at most once per Context.
// The returned reference stays valid as long as the Context does.
const common::Settings& Context::settings() {
    if (!settings_) {
        // The reader reports its problem in the result instead of stopping, so values and problem
        // come back together.
        common::SettingsFile read = common::read_settings_file(settings_path());
        // A missing file is a first run's: the defaults are what the user expects. Any
        // other file that was not read is told, as it may hold a port the user meant.
        if (read.problem && read.problem.kind != common::DataFileProblem::Kind::Missing)
            console.say(data_file_problem_text(settings_path(), read.problem));
        // The values are kept whatever the problem was, so the sub-command goes on with them
        // rather than failing.
        settings_ = std::move(read.values);
    }
    return *settings_;
}

// Builds "PATH: WHY". For most kinds the reader's own reason is the WHY; NotRegular and TooLarge
// replace it with a fixed text.
QString data_file_problem_text(const QString& path, const common::DataFileProblem& problem) {
    using Kind = common::DataFileProblem::Kind;
    QString why = problem.reason;
    // A fixed text for a path that exists but is not a regular file, such as a directory.
    if (problem.kind == Kind::NotRegular) why = QStringLiteral("not a regular file");
    // The limit is shown in whole MiB by integer division: a kMaxDataFileSize of 16777216 bytes
    // prints "larger than 16 MiB", and a limit that is not a whole number of MiB is rounded down.
    if (problem.kind == Kind::TooLarge)
        why = QStringLiteral("larger than %1 MiB").arg(common::kMaxDataFileSize / (1024 * 1024));
    // The path comes first so that the message names the file even when the reason is empty.
    return path + QStringLiteral(": ") + why;
}

// The span views the static table, so it stays valid for the whole program.
std::span<const SubCommand> subcommands() {
    return kSubCommands;
}

// Rebuilt from the table on each call, so an entry added to kSubCommands is listed here with
// nothing else to change.
QString overall_help() {
    QString h = QStringLiteral(
        "usage: velmar-cli SUBCOMMAND [OPTIONS] ARGS\n"
        "       velmar-cli --help | --version\n"
        "\n"
        "The VELMAR control program's work on EDID files (.hex, .bin, or .ddc for reading)\n"
        "and with the generator over its serial line, from the command line:\n");
    // arg(name, -9) left-aligns the name in a field of nine characters. Every name in the table
    // has at most eight, so "report" becomes "report   " and all the summaries start in one
    // column.
    for (const SubCommand& c : kSubCommands)
        h += QStringLiteral("  %1 %2\n")
                 .arg(QLatin1String(c.name), -9)
                 .arg(QLatin1String(c.summary));
    h += QStringLiteral(
        "\n"
        "velmar-cli SUBCOMMAND --help tells more. Data goes to standard output, messages to\n"
        "standard error. Exit status: 0 done, 1 failed (a file missing, invalid or not\n"
        "written; a port that does not open, a Link Error, a time-out, a FAIL), 2 a wrong\n"
        "command line. SIGINT (Ctrl+C), SIGTERM, SIGHUP or SIGQUIT ends a sub-command that\n"
        "talks to the generator once the running exchange is over, with the port closed;\n"
        "the exit status is then 128 + the signal (130, 143, 129, 131).\n");
    // The text ends with a newline; run() trims it where the help is printed as a usage error.
    return h;
}

// Takes the help flag and error text of a Parsed result for the sub-command named subcommand. Help
// goes to standard output with kOk; anything else is a usage error with kUsage. The help text is
// found by looking the name up in the table again.
Status refuse(bool help, const QString& error, const char* subcommand, Context& ctx) {
    if (help) {
        const SubCommand* c = find(QLatin1String(subcommand));
        // A name that is not in the table prints an empty help rather than failing.
        ctx.console.out(c ? c->help : "");
        return kOk;
    }
    // Each line of a multi-line error goes to say() on its own, so serial_number's two-line "Wrong
    // Serial Number !" text makes two calls.
    for (const QString& line : error.split(u'\n')) ctx.console.say(line);
    // The hint names the sub-command, e.g. "Try 'velmar-cli edid --help'.".
    ctx.console.err(QStringLiteral("Try 'velmar-cli %1 --help'.").arg(QLatin1String(subcommand)));
    // kUsage is the status for every wrong command line, whether it came from the parser or from a
    // check after it.
    return kUsage;
}

// Only the first word is looked at here: --help, -h and --version count only in that place, and
// every later word goes to the sub-command's parser. "velmar-cli report --version" therefore
// reaches parse_report, which does not declare --version and gives a usage error.
Status run(const QStringList& args, Context& ctx) {
    // With no words at all, the overall help, trimmed of its trailing newline, goes to standard
    // error and the status is kUsage, not kOk.
    if (args.isEmpty()) {
        ctx.console.err(overall_help().trimmed());
        return kUsage;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        // Help that was asked for goes to standard output, and the status is kOk.
        ctx.console.out(overall_help().toStdString());
        return kOk;
    }
    if (first == QLatin1String("--version")) {
        // VELMAR_VERSION is joined to the surrounding literals at compile time, so it must be a
        // string literal macro defined when this file is compiled.
        ctx.console.out("velmar-cli " VELMAR_VERSION "\n");
        return kOk;
    }
    // args.mid(1) drops the sub-command's name, since the parse_* functions take only the words
    // after it.
    if (const SubCommand* c = find(first)) return c->run(args.mid(1), ctx);
    // Any other first word is told and gives kUsage, including an option such as "--verbose" given
    // before any sub-command.
    ctx.console.say(QStringLiteral("no sub-command \"%1\"").arg(first));
    ctx.console.err(QStringLiteral("Try 'velmar-cli --help'."));
    return kUsage;
}

}  // namespace velmar::cli
