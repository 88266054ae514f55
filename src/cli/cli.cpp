#include "cli/cli.h"

#include <QDir>

#include "cli/commands.h"
#include "common/settings_file.h"

namespace velmar::cli {

namespace {

constexpr SubCommand kSubCommands[] = {
    {"report", "the report of each EDID file, as the report window saves it",
     R"(usage: velmar-cli report [--stamp "TIME DATE"] [--lf] FILE...

Writes to standard output, for each FILE in turn, the report that the report window
shows after OPEN of the file and TRANS of the WRITE side, as its Save writes it:
Windows-1252 text with CR LF line ends, ending with "END." and CR LF.

  --stamp "TIME DATE"  the title's time line in place of the current time and date
  --lf                 LF line ends in place of CR LF
  -h, --help           this help

A file that is missing or gives no EDID is told on standard error and skipped, and
the exit status is then 1.
)",
     run_report},
    {"tree", "the translate view's tree of an EDID file, with the text of each node",
     R"(usage: velmar-cli tree [--json] FILE

Writes the translate view's tree of FILE, after OPEN of the file and TRANS of the
WRITE side, to standard output as UTF-8 text: each node in the order the tree shows
it, indented by its depth, its text and [its key], then the text a click on it shows,
indented further; the established timings' boxes as [v] or [ ] with their names, and
the speaker pictures shown by their names.

  --json      one JSON array of the nodes in that order, each with key, text, depth,
              parent (the parent's key, or null), expanded and shown_text (the text a
              click shows), and established (17 booleans) or speakers (the pictures
              shown) on the nodes that show them
  -h, --help  this help
)",
     run_tree},
    {"convert", "an EDID file saved again as .hex (simple or C-language layout) or .bin",
     R"(usage: velmar-cli convert [--layout simple|c|bin] IN OUT

Writes OUT as SAVE of the WRITE window writes it after OPEN of IN: every byte that IN
gave. An existing OUT is replaced.

  --layout simple|c|bin  the simple .hex layout, the C-language .hex layout, or the
                         bytes themselves; without it OUT's name decides: .hex the
                         C-language layout, .bin the bytes
  -h, --help             this help
)",
     run_convert},
    {"checksum", "the block checksums and the programmer checksum of an EDID file",
     R"(usage: velmar-cli checksum [--eeprom 256|512|1024|2048] [--fill 00|FF] [--4digits] FILE
       velmar-cli checksum [OPTIONS] --fix -o OUT FILE

Writes three lines to standard output: the checksum labels of block 0 and block 1 as
the WRITE window shows them after OPEN of FILE, and the checksum an EEPROM programmer
shows for the EDID, as SUM shows it. The options default to the programmer options
that the settings file holds (tarno_rs232.ini, which the window shares).

  --eeprom 256|512|1024|2048  the EEPROM's size in bytes
  --fill 00|FF                what the EEPROM's bytes beyond the EDID's 256 hold
  --4digits                   only the checksum's lower four hex digits
  --fix                       writes the EDID with its wrong block checksums
                              repaired to OUT; the three lines then tell of OUT
  -o OUT                      the file --fix writes: .hex in the C-language layout,
                              or .bin; an existing one is replaced
  -h, --help                  this help
)",
     run_checksum},
    {"serial", "the serial number of an EDID file, or a copy with another one",
     R"(usage: velmar-cli serial FILE
       velmar-cli serial --set N -o OUT FILE

Writes the serial number held in bytes 12 to 15 of FILE's EDID to standard output.
With --set, stores N there and recomputes the block 0 checksum, as a production run
does, and writes the EDID to OUT.

  --set N     the serial number to store, 0 to 4294967295
  -o OUT      the file --set writes: .hex in the C-language layout, or .bin; an
              existing one is replaced
  -h, --help  this help
)",
     run_serial},
};

const SubCommand* find(const QString& name) {
    for (const SubCommand& c : kSubCommands)
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

}  // namespace

QString Context::settings_path() const {
    return QDir(folders.data).filePath(QLatin1String(common::kSettingsFileName));
}

std::span<const SubCommand> subcommands() {
    return kSubCommands;
}

QString overall_help() {
    QString h = QStringLiteral(
        "usage: velmar-cli SUBCOMMAND [OPTIONS] ARGS\n"
        "       velmar-cli --help | --version\n"
        "\n"
        "The VELMAR control program's work on EDID files (.hex, .bin, or .ddc for reading)\n"
        "from the command line:\n");
    for (const SubCommand& c : kSubCommands)
        h += QStringLiteral("  %1 %2\n")
                 .arg(QLatin1String(c.name), -9)
                 .arg(QLatin1String(c.summary));
    h += QStringLiteral(
        "\n"
        "velmar-cli SUBCOMMAND --help tells more. Data goes to standard output, messages to\n"
        "standard error. Exit status: 0 done, 1 failed (a file missing, invalid or not\n"
        "written), 2 a wrong command line.\n");
    return h;
}

Status refuse(bool help, const QString& error, const char* subcommand, Context& ctx) {
    if (help) {
        const SubCommand* c = find(QLatin1String(subcommand));
        ctx.console.out(c ? c->help : "");
        return kOk;
    }
    for (const QString& line : error.split(u'\n')) ctx.console.say(line);
    ctx.console.err(QStringLiteral("Try 'velmar-cli %1 --help'.").arg(QLatin1String(subcommand)));
    return kUsage;
}

Status run(const QStringList& args, Context& ctx) {
    if (args.isEmpty()) {
        ctx.console.err(overall_help().trimmed());
        return kUsage;
    }
    const QString& first = args.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        ctx.console.out(overall_help().toStdString());
        return kOk;
    }
    if (first == QLatin1String("--version")) {
        ctx.console.out("velmar-cli " VELMAR_VERSION "\n");
        return kOk;
    }
    if (const SubCommand* c = find(first)) return c->run(args.mid(1), ctx);
    ctx.console.say(QStringLiteral("no sub-command \"%1\"").arg(first));
    ctx.console.err(QStringLiteral("Try 'velmar-cli --help'."));
    return kUsage;
}

}  // namespace velmar::cli
