/*
 * Turns the words after each sub-command's name into that sub-command's argument struct, a help
 * request or a usage error. Each parse_* function builds a Line over its own option set and
 * returns early through Line::refused when QCommandLineParser failed or -h was given. It then
 * checks the positional words and option values in a fixed order and stops at the first problem
 * with Parsed<T>::usage. Shared helpers read --type, --layout, --port, --source and serial
 * numbers: each writes its problem into the caller's QString and returns a fallback value, so
 * callers test that text, not the returned value, before using the result.
 */
#include "cli/args.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "cli/console.h"
#include "cli/edid_input.h"
#include "common/cp1252.h"
#include "common/module.h"
#include "common/timing_table.h"
#include "edid/programmer.h"

namespace velmar::cli {

namespace {

// A command line read with QCommandLineParser: the options given and -h/--help.
class Line {
  public:
    // Parsing runs once, here in the constructor. A failure, such as an unknown option or a valued
    // option without its value, is kept in error_ for refused() rather than reported at once, so
    // every parse_* must call refused() before it trusts files() or value().
    Line(const QList<QCommandLineOption>& options, const QStringList& args) {
        parser_.addOption(help_);
        parser_.addOptions(options);
        // The parser takes the program's name first.
        if (!parser_.parse(QStringList{QLatin1String(kProgramName)} + args))
            error_ = parser_.errorText();
    }
    bool help() const { return parser_.isSet(help_); }
    bool is_set(const QString& name) const { return parser_.isSet(name); }
    QString value(const QString& name) const { return parser_.value(name); }
    QStringList files() const { return parser_.positionalArguments(); }

    // The outcome for a line that is no good or asks for help; nothing when it is good.
    template <class T>
    std::optional<Parsed<T>> refused() const {
        // An error wins over help: "-h --bogus" gives the usage error, not the help text.
        if (!error_.isEmpty()) return Parsed<T>::usage(error_);
        // Help is reported with args unset and error empty, so the caller prints the sub-command's
        // help instead of running it.
        if (help()) {
            Parsed<T> p;
            p.help = true;
            return p;
        }
        return std::nullopt;
    }

  private:
    QCommandLineParser parser_;
    // Declared after parser_ but used only in the constructor body, by which time every member is
    // built; it answers to both "-h" and "--help".
    QCommandLineOption help_{{QStringLiteral("h"), QStringLiteral("help")}};
    // Empty after a good parse; refused() tests it.
    QString error_;
};

// A switch such as --json: it is present or absent and takes no value.
QCommandLineOption flag(const char* name) {
    return QCommandLineOption(QLatin1String(name));
}

// An option that needs a value, given as "--name value" or "--name=value".
QCommandLineOption valued(const char* name) {
    return QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"));
}

// The name of -o, shared by checksum, serial and edid, which read it through is_set and value.
const QString kOut = QStringLiteral("o");

// A whole number written in decimal digits alone, nothing else.
std::optional<qulonglong> digits(const QString& text) {
    // Trimming lets " 42 " through; a sign, a decimal point, hex digits or an empty word are
    // refused.
    const QString t = text.trimmed();
    // At most 19 digits: the largest such word, 9999999999999999999, is below the qulonglong
    // maximum, which has 20 digits, so toULongLong cannot overflow here. A 20-digit word is
    // refused even when its value would fit.
    if (t.isEmpty() || t.size() > 19 ||
        !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    return t.toULongLong();
}

// The layout of the file `out`: --layout when given, else its name. Sets `error` when
// neither says one; `word` is what the help calls the file.
edid::SaveLayout chosen_layout(const Line& line, const QString& out, const char* word,
                               QString& error) {
    // --layout wins over OUT's name, so "convert --layout simple a.bin b.bin" writes the simple
    // .hex layout into b.bin.
    if (line.is_set(QStringLiteral("layout"))) {
        const QString name = line.value(QStringLiteral("layout"));
        if (name == QLatin1String("simple")) return edid::SaveLayout::Simple;
        if (name == QLatin1String("c")) return edid::SaveLayout::C;
        if (name == QLatin1String("bin")) return edid::SaveLayout::Bin;
        // An unknown word sets error and falls through to the placeholder return below.
        error = QStringLiteral("--layout takes simple, c or bin");
    } else if (const auto by_name = layout_by_name(out)) {
        return *by_name;
    } else {
        error = QLatin1String(word) +
                QStringLiteral(" ends in neither .hex nor .bin: give --layout simple, c or bin");
    }
    // C is only a placeholder returned alongside error; callers return the usage error before they
    // use it.
    return edid::SaveLayout::C;
}

// --type: the kind of EDID standard input holds, for the EDID inputs `inputs`. Sets `error`
// for a word of no kind, for --type without "-" among the inputs, and for "-" twice:
// standard input is read to its end once.
edid::FileKind chosen_type(const Line& line, const QStringList& inputs, QString& error) {
    // The count comes first, so "-" given twice is refused even without --type.
    const auto dashes = inputs.count(QLatin1String(kStdinName));
    // No early return here. When --type is also given and its word is wrong, the error below
    // replaces this text, but error stays non-empty either way.
    if (dashes > 1) error = QStringLiteral("- (standard input) is read once: give it once");
    // Without --type, standard input is read as .bin bytes.
    if (!line.is_set(QStringLiteral("type"))) return edid::FileKind::Bin;
    // --type with no "-" among the inputs is refused, e.g. "tree --type hex a.bin".
    if (dashes == 0) {
        error = QStringLiteral("--type goes with - (standard input) as FILE");
        return edid::FileKind::Bin;
    }
    const QString name = line.value(QStringLiteral("type"));
    if (name == QLatin1String("bin")) return edid::FileKind::Bin;
    if (name == QLatin1String("hex")) return edid::FileKind::Hex;
    if (name == QLatin1String("ddc")) return edid::FileKind::Ddc;
    // The words compare case-sensitively, so "--type HEX" is refused as well.
    error = QStringLiteral("--type takes bin, hex or ddc");
    return edid::FileKind::Bin;
}

// --port: COM1 to COM8 (any case, a colon after it as the window's list shows it), or a
// device's path. Sets `error` for a COM number outside the list or an empty word.
std::optional<PortChoice> chosen_port(const Line& line, QString& error) {
    if (!line.is_set(QStringLiteral("port"))) return std::nullopt;
    const QString word = line.value(QStringLiteral("port"));
    // Built once for all calls. It is case-insensitive, so "com3" and "Com3:" both match, and the
    // optional colon accepts the form the window's list shows.
    static const QRegularExpression com(QStringLiteral("^COM([0-9]+):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    PortChoice p;
    // Any word of COM followed by digits is taken as a COM number and never as a path. "COM9" and
    // "COM0" match the pattern but fail the 1-to-8 test, so com stays 0, path stays empty, and
    // they get the error below.
    if (const QRegularExpressionMatch m = com.match(word); m.hasMatch()) {
        // digits also refuses more than 19 digits, so a very long COM number cannot overflow
        // before the range test.
        const auto n = digits(m.captured(1));
        if (n && *n >= 1 && *n <= 8) p.com = int(*n);
    } else {
        // Every other word is kept as a path as it stands, e.g. "/dev/ttyUSB0"; only an empty word
        // such as "--port=" fails.
        p.path = word;
    }
    if (p.com == 0 && p.path.isEmpty())
        error = QStringLiteral("--port takes COM1 to COM8, or a path");
    // The choice is returned even with error set; online_options' callers check the error first.
    return p;
}

// --source: the connector, HDMI/DVI OUT unless given.
int chosen_source(const Line& line, QString& error) {
    // Without --source the result is kSourceOut, which is 1, the same number that "out" gives.
    if (!line.is_set(QStringLiteral("source"))) return kSourceOut;
    const QString name = line.value(QStringLiteral("source"));
    // 1, 2 and 3 are HDMI/DVI OUT, HDMI/DVI IN and VGA OUT, the numbers EdidArgs::source and
    // ProgramArgs::source carry.
    if (name == QLatin1String("out")) return 1;
    if (name == QLatin1String("in")) return 2;
    if (name == QLatin1String("vga")) return 3;
    error = QStringLiteral("--source takes out, in or vga");
    return kSourceOut;
}

// The options of a sub-command that opens the port: --port, and --source where the
// sub-command has a connector to choose. The usage error, or an empty text.
QString online_options(const Line& line, std::optional<PortChoice>& port, int* source = nullptr) {
    // The port is read first and the source only if the port was good, so the message names the
    // first bad option. parse_set and parse_status pass no source pointer, so --source is never
    // read for them, and their Line does not declare it.
    QString error;
    port = chosen_port(line, error);
    if (source && error.isEmpty()) *source = chosen_source(line, error);
    return error;
}

// A serial number as a production run takes it; the programmer dialog's texts when it is
// none. Digits only: the dialog's box reads any text as a number ("abc" as 0), which on a
// command line would store a number nobody meant.
std::optional<uint32_t> serial_number(const QString& text, QString& error) {
    // The digits are passed to edid::serial_for_run as a double. When either digits or
    // serial_for_run gives nothing, error gets the dialog's two-line text, which refuse() prints
    // one line at a time.
    std::optional<uint32_t> sn;
    if (const auto n = digits(text)) sn = edid::serial_for_run(double(*n));
    if (!sn) error = QStringLiteral("Wrong Serial Number !\nSN. Range= 0 ~ 4294967295");
    return sn;
}

}  // namespace

// Goes by edid::file_kind of the path. A .hex name takes hex_type from a default-constructed
// common::Module, so no settings value plays a part. A .ddc name gives nothing, like any other
// name, since .ddc is only read, never written.
std::optional<edid::SaveLayout> layout_by_name(const QString& path) {
    switch (edid::file_kind(path)) {
        case edid::FileKind::Hex:
            return edid::hex_layout(common::Module{}.hex_type);
        case edid::FileKind::Bin:
            return edid::SaveLayout::Bin;
        case edid::FileKind::Ddc:
        case edid::FileKind::Other:
            break;
    }
    return std::nullopt;
}

// report takes any number of FILEs, but at least one.
Parsed<ReportArgs> parse_report(const QStringList& args) {
    const Line line({valued("stamp"), flag("lf"), valued("type")}, args);
    if (auto refused = line.refused<ReportArgs>()) return *refused;
    ReportArgs a;
    a.files = line.files();
    if (a.files.isEmpty())
        return Parsed<ReportArgs>::usage(QStringLiteral("report takes one FILE or more"));
    QString error;
    // All the files are passed in, so the count of "-" among them decides both whether --type is
    // allowed and whether "-" was given twice.
    a.stdin_kind = chosen_type(line, a.files, error);
    if (!error.isEmpty()) return Parsed<ReportArgs>::usage(error);
    a.lf = line.is_set(QStringLiteral("lf"));
    if (line.is_set(QStringLiteral("stamp"))) {
        // The title line holds the time, a blank and the date: any split at a blank gives
        // the same line, whatever blanks the time itself holds ("10:00:00 AM").
        const QString stamp = line.value(QStringLiteral("stamp"));
        // Split at the last blank: "10:00 AM X" has its last blank at index 8, giving the time
        // "10:00 AM" and the date "X".
        const qsizetype blank = stamp.lastIndexOf(u' ');
        // blank is -1 when there is no blank and 0 for a leading one; both, like a trailing blank,
        // would leave the time or the date empty.
        if (blank <= 0 || blank == stamp.size() - 1)
            return Parsed<ReportArgs>::usage(
                QStringLiteral("--stamp takes \"TIME DATE\": a time, a blank and a date"));
        // Both halves are converted to Windows-1252 here, the encoding the report is written in.
        a.stamp = common::TimeDateTexts{common::to_cp1252(stamp.left(blank)),
                                        common::to_cp1252(stamp.mid(blank + 1))};
    }
    // Here Parsed<T> is filled field by field; the later functions build the same result as the
    // aggregate {args, false, {}}.
    Parsed<ReportArgs> p;
    p.args = std::move(a);
    return p;
}

Parsed<TreeArgs> parse_tree(const QStringList& args) {
    const Line line({flag("json"), valued("type")}, args);
    if (auto refused = line.refused<TreeArgs>()) return *refused;
    // Exactly one FILE.
    if (line.files().size() != 1)
        return Parsed<TreeArgs>::usage(QStringLiteral("tree takes one FILE"));
    // Aggregate-initialised as file, then json; stdin_kind is set just below.
    TreeArgs a{line.files().first(), line.is_set(QStringLiteral("json"))};
    QString error;
    a.stdin_kind = chosen_type(line, line.files(), error);
    if (!error.isEmpty()) return Parsed<TreeArgs>::usage(error);
    Parsed<TreeArgs> p;
    p.args = std::move(a);
    return p;
}

Parsed<ConvertArgs> parse_convert(const QStringList& args) {
    const Line line({valued("layout"), valued("type")}, args);
    if (auto refused = line.refused<ConvertArgs>()) return *refused;
    const QStringList files = line.files();
    // Exactly two words, IN and OUT, in that order.
    if (files.size() != 2)
        return Parsed<ConvertArgs>::usage(QStringLiteral("convert takes IN and OUT"));
    ConvertArgs a{files[0], files[1]};
    QString error;
    // Only IN is checked for "-". An OUT of "-" does not count, so "convert --type hex a.hex -" is
    // refused because it has no "-" input.
    a.stdin_kind = chosen_type(line, {a.in}, error);
    // The layout is looked at only once the type is good, so at most one message is given.
    if (error.isEmpty()) a.layout = chosen_layout(line, a.out, "OUT", error);
    if (!error.isEmpty()) return Parsed<ConvertArgs>::usage(error);
    Parsed<ConvertArgs> p;
    p.args = std::move(a);
    return p;
}

Parsed<ChecksumArgs> parse_checksum(const QStringList& args) {
    const Line line({valued("eeprom"), valued("fill"), flag("4digits"), flag("all-digits"),
                     flag("fix"), valued("o"), valued("type")},
                    args);
    if (auto refused = line.refused<ChecksumArgs>()) return *refused;
    using P = Parsed<ChecksumArgs>;
    if (line.files().size() != 1) return P::usage(QStringLiteral("checksum takes one FILE"));
    ChecksumArgs a;
    a.file = line.files().first();
    QString error;
    a.stdin_kind = chosen_type(line, line.files(), error);
    if (!error.isEmpty()) return P::usage(error);
    if (line.is_set(QStringLiteral("eeprom"))) {
        const QString size = line.value(QStringLiteral("eeprom"));
        // For idx 0 to 3, 256 << idx gives 256, 512, 1024 and 2048, and the index, not the size,
        // is stored. The match is on the exact text, so "0512" is refused.
        for (int idx = 0; idx < 4; ++idx)
            if (size == QString::number(256 << idx)) a.eeprom_size_idx = idx;
        // eeprom_size_idx stays unset when no size matched.
        if (!a.eeprom_size_idx)
            return P::usage(QStringLiteral("--eeprom takes 256, 512, 1024 or 2048"));
    }
    if (line.is_set(QStringLiteral("fill"))) {
        // toUpper lets "ff" and "Ff" through. unused_fill stores 0 for 00 and 1 for FF.
        const QString fill = line.value(QStringLiteral("fill")).toUpper();
        if (fill == QLatin1String("00")) {
            a.unused_fill = 0;
        } else if (fill == QLatin1String("FF")) {
            a.unused_fill = 1;
        } else {
            return P::usage(QStringLiteral("--fill takes 00 or FF"));
        }
    }
    const bool four = line.is_set(QStringLiteral("4digits"));
    const bool all = line.is_set(QStringLiteral("all-digits"));
    if (four && all)
        return P::usage(QStringLiteral("--4digits and --all-digits exclude each other"));
    // four_digits is set only when one of the two flags is given; with neither it stays unset and
    // the settings file decides.
    if (four || all) a.four_digits = four;
    const bool fix = line.is_set(QStringLiteral("fix"));
    // --fix and -o come as a pair: either one alone is refused, with a message naming the missing
    // half.
    if (fix != line.is_set(kOut))
        return P::usage(fix ? QStringLiteral("--fix needs -o OUT")
                            : QStringLiteral("-o OUT goes with --fix"));
    if (fix) {
        a.fix_out = line.value(kOut);
        // The written file's layout comes only from OUT's name, since checksum declares no
        // --layout.
        const auto layout = layout_by_name(*a.fix_out);
        if (!layout) return P::usage(QStringLiteral("-o OUT must name a .hex or .bin file"));
        a.fix_layout = *layout;
    }
    P p;
    p.args = std::move(a);
    return p;
}

Parsed<SerialArgs> parse_serial(const QStringList& args) {
    const Line line({valued("set"), valued("o"), valued("type")}, args);
    if (auto refused = line.refused<SerialArgs>()) return *refused;
    using P = Parsed<SerialArgs>;
    if (line.files().size() != 1) return P::usage(QStringLiteral("serial takes one FILE"));
    SerialArgs a;
    a.file = line.files().first();
    QString error;
    a.stdin_kind = chosen_type(line, line.files(), error);
    if (!error.isEmpty()) return P::usage(error);
    const bool set = line.is_set(QStringLiteral("set"));
    // As with checksum, --set and -o come as a pair.
    if (set != line.is_set(kOut))
        return P::usage(set ? QStringLiteral("--set needs -o OUT")
                            : QStringLiteral("-o OUT goes with --set"));
    if (set) {
        // The serial number is checked before OUT, so a bad N is told even when OUT's name is
        // wrong too.
        a.set = serial_number(line.value(QStringLiteral("set")), error);
        if (!a.set) return P::usage(error);
        a.out = line.value(kOut);
        const auto layout = layout_by_name(a.out);
        if (!layout) return P::usage(QStringLiteral("-o OUT must name a .hex or .bin file"));
        a.layout = *layout;
    }
    P p;
    p.args = std::move(a);
    return p;
}

// what only shapes the message, e.g. "timings takes no arguments".
Parsed<ListArgs> parse_list(const QStringList& args, const char* what) {
    const Line line({flag("json")}, args);
    if (auto refused = line.refused<ListArgs>()) return *refused;
    if (!line.files().isEmpty())
        return Parsed<ListArgs>::usage(
            QStringLiteral("%1 takes no arguments").arg(QLatin1String(what)));
    // The aggregate of Parsed<ListArgs>: args, then help false, then an empty error.
    return {ListArgs{line.is_set(QStringLiteral("json"))}, false, {}};
}

Parsed<SetArgs> parse_set(const QStringList& args, const char* what) {
    const Line line({valued("port"), flag("any")}, args);
    if (auto refused = line.refused<SetArgs>()) return *refused;
    using P = Parsed<SetArgs>;
    SetArgs a;
    // The port is checked before N, so "timing --port COM9 x" reports the port.
    if (const QString e = online_options(line, a.port); !e.isEmpty()) return P::usage(e);
    // Three digits carry the row, and 999 asks for the current one instead of setting it.
    const auto n = line.files().size() == 1 ? digits(line.files().first()) : std::nullopt;
    // 0 is refused, and the upper bound is common::kMaxTableEntries, which the message also shows.
    if (!n || *n < 1 || *n > qulonglong(common::kMaxTableEntries))
        return P::usage(QStringLiteral("%1 takes one N, 1 to %2")
                            .arg(QLatin1String(what))
                            .arg(common::kMaxTableEntries));
    a.n = int(*n);
    a.any = line.is_set(QStringLiteral("any"));
    return P{std::move(a), false, {}};
}

Parsed<StatusArgs> parse_status(const QStringList& args) {
    const Line line({valued("port")}, args);
    if (auto refused = line.refused<StatusArgs>()) return *refused;
    using P = Parsed<StatusArgs>;
    StatusArgs a;
    if (const QString e = online_options(line, a.port); !e.isEmpty()) return P::usage(e);
    // Checked after the port, so a bad --port is told first.
    if (!line.files().isEmpty()) return P::usage(QStringLiteral("status takes no arguments"));
    return P{std::move(a), false, {}};
}

Parsed<EdidArgs> parse_edid(const QStringList& args) {
    const Line line({valued("port"), valued("source"), valued("o"), valued("layout"),
                     flag("verify"), flag("yes"), valued("type")},
                    args);
    if (auto refused = line.refused<EdidArgs>()) return *refused;
    using P = Parsed<EdidArgs>;
    EdidArgs a;
    // --port and --source are allowed with every action, and they are checked before the action
    // word.
    QString error = online_options(line, a.port, &a.source);
    if (!error.isEmpty()) return P::usage(error);
    QStringList words = line.files();
    // The first positional word is the action; whatever stays in words is that action's FILE
    // arguments.
    const QString action = words.isEmpty() ? QString() : words.takeFirst();
    // Returns a message for the first action-specific option (o, layout, verify, yes, type) that
    // is set but not in allowed, or an empty text when there is none. A one-letter name gets "-"
    // and any other gets "--": "edid erase -o x --yes" gives "edid erase takes no -o".
    const auto only = [&](std::initializer_list<const char*> allowed) -> QString {
        for (const char* name : {"o", "layout", "verify", "yes", "type"}) {
            const bool ok = std::any_of(allowed.begin(), allowed.end(),
                                        [&](const char* o) { return qstrcmp(o, name) == 0; });
            if (!ok && line.is_set(QLatin1String(name)))
                return QStringLiteral("edid %1 takes no %2%3")
                    .arg(action, QLatin1String(name[1] ? "--" : "-"), QLatin1String(name));
        }
        return {};
    };
    if (action == QLatin1String("read")) {
        a.action = EdidAction::Read;
        error = only({"o", "layout"});
        // read takes its FILE only through -o; a positional word after "read" is refused, as in
        // "edid read out.bin".
        if (error.isEmpty() && (!words.isEmpty() || !line.is_set(kOut)))
            error = QStringLiteral("edid read takes -o FILE");
        if (error.isEmpty()) {
            a.file = line.value(kOut);
            a.layout = chosen_layout(line, a.file, "FILE", error);
        }
    } else if (action == QLatin1String("write") || action == QLatin1String("verify")) {
        const bool write = action == QLatin1String("write");
        a.action = write ? EdidAction::Write : EdidAction::Verify;
        // verify refuses --verify itself; write and verify both take --type.
        error = write ? only({"verify", "type"}) : only({"type"});
        if (error.isEmpty() && words.size() != 1)
            error = QStringLiteral("edid %1 takes one FILE").arg(action);
        if (error.isEmpty()) a.file = words.first();
        // chosen_type sees only the one FILE, so --type needs that FILE to be "-".
        if (error.isEmpty()) a.stdin_kind = chosen_type(line, words, error);
        // This is set even when error is set above; the result is then discarded as a usage error.
        a.verify = write && line.is_set(QStringLiteral("verify"));
    } else if (action == QLatin1String("erase")) {
        a.action = EdidAction::Erase;
        error = only({"yes"});
        if (error.isEmpty() && !words.isEmpty()) error = QStringLiteral("edid erase takes no FILE");
        // The window asks "Are you sure to erase sink's EDID ?" first; a command line that
        // nobody may be watching asks for the answer up front.
        if (error.isEmpty() && !line.is_set(QStringLiteral("yes")))
            error = QStringLiteral("edid erase erases the sink's EDID only with --yes");
    } else {
        // An empty or unknown action word.
        error = QStringLiteral("edid takes read, write, verify or erase");
    }
    if (!error.isEmpty()) return P::usage(error);
    return P{std::move(a), false, {}};
}

Parsed<ProgramArgs> parse_program(const QStringList& args) {
    const Line line(
        {valued("port"), valued("source"), valued("sn"), valued("count"), flag("no-verify"),
         flag("keep-going"), flag("no-wait"), valued("log"), valued("type")},
        args);
    if (auto refused = line.refused<ProgramArgs>()) return *refused;
    using P = Parsed<ProgramArgs>;
    ProgramArgs a;
    // Port and source come first, then FILE, then --sn; the first check that fails is the one
    // told.
    QString error = online_options(line, a.port, &a.source);
    if (!error.isEmpty()) return P::usage(error);
    if (line.files().size() != 1) return P::usage(QStringLiteral("program takes one FILE"));
    a.file = line.files().first();
    // --sn has no default: the first serial number must be given.
    if (!line.is_set(QStringLiteral("sn")))
        return P::usage(QStringLiteral("program takes the first serial number: --sn N"));
    const auto sn = serial_number(line.value(QStringLiteral("sn")), error);
    if (!sn) return P::usage(error);
    a.sn = *sn;
    if (line.is_set(QStringLiteral("count"))) {
        const auto k = digits(line.value(QStringLiteral("count")));
        // --count ranges from 1 to INT_MAX because count is an int; "0" and "-1" are refused.
        if (!k || *k < 1 || *k > qulonglong(std::numeric_limits<int>::max()))
            return P::usage(QStringLiteral("--count takes a whole number from 1"));
        a.count = int(*k);
    }
    // verify and wait default to true, and only their --no- flags turn them off.
    a.verify = !line.is_set(QStringLiteral("no-verify"));
    a.keep_going = line.is_set(QStringLiteral("keep-going"));
    a.wait = !line.is_set(QStringLiteral("no-wait"));
    // --type is read after the other options, so a bad --count is told before a bad --type.
    a.stdin_kind = chosen_type(line, line.files(), error);
    if (!error.isEmpty()) return P::usage(error);
    // The EDID takes standard input to its end: no line is left there to wait for.
    if (a.file == QLatin1String(kStdinName) && a.wait && a.count > 1)
        return P::usage(QStringLiteral(
            "program - reads the EDID from standard input, which then gives no lines "
            "between runs: give --no-wait"));
    if (line.is_set(QStringLiteral("log"))) {
        a.log = line.value(QStringLiteral("log"));
        // "--log=" gives an empty value and is refused; any other text is taken as the file name.
        if (a.log->isEmpty()) return P::usage(QStringLiteral("--log takes a FILE"));
    }
    return P{std::move(a), false, {}};
}

}  // namespace velmar::cli
