/*
 * Table-driven tests of the command-line parsers. Each parse_* function returns a Parsed<T> that
 * holds either the read arguments, a help request or an error text. outcome reduces that result to
 * the same three facts for every T, so parsers of different argument types can share one case
 * table. Separate tests check the exact values read from good lines: the stamp, the save layouts,
 * the checksum options, serial numbers, ports, sources and production-run settings.
 */
#include "cli/args.h"

#include <gtest/gtest.h>

namespace velmar::cli {
namespace {

// ok is true only when the parser produced arguments; error holds the exact message text.
struct Outcome {
    bool ok = false;
    bool help = false;
    QString error;
};

template <class T>
Outcome outcome(const Parsed<T>& p) {
    return {p.args.has_value(), p.help, p.error};
}

using Parser = Outcome (*)(const QStringList&);
// Captureless lambdas convert to plain function pointers, which gives every parser the one type
// Parser that a case table can store.
const Parser report = [](const QStringList& a) { return outcome(parse_report(a)); };
const Parser tree = [](const QStringList& a) { return outcome(parse_tree(a)); };
const Parser convert = [](const QStringList& a) { return outcome(parse_convert(a)); };
const Parser checksum = [](const QStringList& a) { return outcome(parse_checksum(a)); };
const Parser serial = [](const QStringList& a) { return outcome(parse_serial(a)); };

// Every sub-command takes its own words and refuses the rest with a reason; --help wins
// over a line that is otherwise good or incomplete.
TEST(CliArgs, GoodLinesHelpAndUsageErrors) {
    struct Case {
        const char* name;
        Parser parse;
        QStringList args;
        const char* error;  // "" for a good line or help
        bool help = false;
    } cases[] = {
        {"report: files", report, {"a.bin", "b.hex", "c.ddc"}, ""},
        {"report: options after the files", report, {"a.bin", "--lf", "--stamp", "t d"}, ""},
        {"report: a file named like an option", report, {"--", "--lf"}, ""},
        {"report: help without files", report, {"--help"}, "", true},
        {"tree: help", tree, {"-h", "a.bin"}, "", true},
        {"report: no file", report, {"--lf"}, "report takes one FILE or more"},
        {"report: stamp without a blank",
         report,
         {"--stamp", "noon", "a.bin"},
         "--stamp takes \"TIME DATE\": a time, a blank and a date"},
        {"report: stamp ending in a blank",
         report,
         {"--stamp", "noon ", "a.bin"},
         "--stamp takes \"TIME DATE\": a time, a blank and a date"},
        {"report: stamp without its value",
         report,
         {"a.bin", "--stamp"},
         "Missing value after '--stamp'."},
        {"report: unknown option", report, {"--bogus", "a.bin"}, "Unknown option 'bogus'."},
        {"tree: two files", tree, {"a.bin", "b.bin"}, "tree takes one FILE"},
        {"convert: one file", convert, {"a.bin"}, "convert takes IN and OUT"},
        {"convert: OUT of no save kind",
         convert,
         {"a.bin", "b.txt"},
         "OUT ends in neither .hex nor .bin: give --layout simple, c or bin"},
        {"convert: .ddc is read only",
         convert,
         {"a.bin", "b.ddc"},
         "OUT ends in neither .hex nor .bin: give --layout simple, c or bin"},
        {"convert: unknown layout",
         convert,
         {"--layout", "intel", "a.bin", "b.hex"},
         "--layout takes simple, c or bin"},
        {"checksum: EEPROM size",
         checksum,
         {"--eeprom", "300", "a.bin"},
         "--eeprom takes 256, 512, 1024 or 2048"},
        {"checksum: fill", checksum, {"--fill", "0x00", "a.bin"}, "--fill takes 00 or FF"},
        {"checksum: a flag with a value",
         checksum,
         {"--4digits=1", "a.bin"},
         "Unexpected value after '--4digits'."},
        {"checksum: both digit counts",
         checksum,
         {"--4digits", "--all-digits", "a.bin"},
         "--4digits and --all-digits exclude each other"},
        {"checksum: --fix without -o", checksum, {"--fix", "a.bin"}, "--fix needs -o OUT"},
        {"checksum: -o without --fix",
         checksum,
         {"-o", "b.bin", "a.bin"},
         "-o OUT goes with --fix"},
        {"checksum: OUT of no save kind",
         checksum,
         {"--fix", "-o", "b.txt", "a.bin"},
         "-o OUT must name a .hex or .bin file"},
        {"serial: no file", serial, {}, "serial takes one FILE"},
        {"serial: --set without -o", serial, {"--set", "5", "a.bin"}, "--set needs -o OUT"},
        {"serial: -o without --set", serial, {"-o", "b.bin", "a.bin"}, "-o OUT goes with --set"},
        {"serial: OUT of no save kind",
         serial,
         {"--set", "5", "-o", "b", "a.bin"},
         "-o OUT must name a .hex or .bin file"},
    };
    for (const Case& c : cases) {
        // The case name appears in any failure report, which tells the rows apart.
        SCOPED_TRACE(c.name);
        const Outcome o = c.parse(c.args);
        // Messages are compared as exact text, so rewording one means changing its row.
        EXPECT_EQ(o.error, QString::fromUtf8(c.error));
        EXPECT_EQ(o.help, c.help);
        // A line counts as good only when it is neither help nor has an error text. "report: help
        // without files" has an empty error and help set, so ok is expected to be false.
        EXPECT_EQ(o.ok, !c.help && !*c.error);
    }
}

TEST(CliArgs, SerialNumbersOutsideWhatARunStoresAreRefusedWithTheDialogsText) {
    // The same two-line text that program gives for a number that is too big.
    const QString wrong = QStringLiteral("Wrong Serial Number !\nSN. Range= 0 ~ 4294967295");
    struct Case {
        const char* n;
        // An empty stored value means the parse must be refused with the text above.
        std::optional<uint32_t> stored;
    } cases[] = {
        {"0", 0u},          {"007", 7u}, {" 4294967295 ", 4294967295u},
        {"4294967296", {}}, {"-1", {}},  {"1.5", {}},
        {"12abc", {}},      {"", {}},    {"1e3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto p = parse_serial({"--set", c.n, "-o", "b.bin", "a.bin"});
        // ASSERT rather than EXPECT, so that a mismatch stops before p.args is dereferenced.
        ASSERT_EQ(p.args.has_value(), c.stored.has_value());
        if (p.args) {
            // Leading zeros and surrounding blanks are accepted, as "007" and " 4294967295 " show.
            // One past the largest 32-bit value, signs, fractions, exponents, trailing letters and
            // an empty word are all refused.
            EXPECT_EQ(p.args->set, c.stored);
        } else {
            EXPECT_EQ(p.error, wrong);
        }
    }
}

TEST(CliArgs, ValuesReadFromGoodLines) {
    // The options come before the files here, and --lf sits between them.
    const auto r = parse_report({"--stamp", "10:00:00 AM 1/2/24", "--lf", "a.bin", "b.hex"});
    ASSERT_TRUE(r.args);
    ASSERT_TRUE(r.args->stamp);
    // Split at the last blank: the title line reads the value as it was given.
    EXPECT_EQ(r.args->stamp->time, "10:00:00 AM");
    EXPECT_EQ(r.args->stamp->date, "1/2/24");
    EXPECT_TRUE(r.args->lf);
    EXPECT_EQ(r.args->files, (QStringList{"a.bin", "b.hex"}));
    // With no --stamp, the stamp stays unset.
    EXPECT_FALSE(parse_report({"a.bin"}).args->stamp);

    // The output name's extension picks the layout in any letter case, and .hex gives the C
    // layout. --layout overrides the name and accepts any extension, such as .dat or .txt.
    struct LayoutCase {
        const char* name;
        QStringList args;
        edid::SaveLayout layout;
    } layouts[] = {
        {".hex: the layout before any choice", {"a.bin", "b.hex"}, edid::SaveLayout::C},
        {".HEX in any case", {"a.bin", "b.HEX"}, edid::SaveLayout::C},
        {".bin", {"a.hex", "b.Bin"}, edid::SaveLayout::Bin},
        {"--layout over the name",
         {"--layout", "simple", "a.bin", "b.bin"},
         edid::SaveLayout::Simple},
        {"--layout for any name", {"--layout", "bin", "a.hex", "b.dat"}, edid::SaveLayout::Bin},
        {"--layout c", {"--layout", "c", "a.hex", "b.txt"}, edid::SaveLayout::C},
    };
    for (const LayoutCase& c : layouts) {
        SCOPED_TRACE(c.name);
        const auto p = parse_convert(c.args);
        ASSERT_TRUE(p.args) << p.error.toStdString();
        EXPECT_EQ(p.args->layout, c.layout);
        // OUT is always the last word of these lines.
        EXPECT_EQ(p.args->out, c.args.last());
    }

    // With no options given, every optional field stays unset.
    // ChecksumOptionsDefaultToTheSettingsFile shows where the defaults come from then.
    const auto bare = parse_checksum({"a.bin"});
    ASSERT_TRUE(bare.args);
    EXPECT_FALSE(bare.args->eeprom_size_idx);
    EXPECT_FALSE(bare.args->unused_fill);
    EXPECT_FALSE(bare.args->four_digits);
    EXPECT_FALSE(bare.args->fix_out);
    const auto full = parse_checksum(
        {"--eeprom", "1024", "--fill", "ff", "--4digits", "--fix", "-o", "b.bin", "a.hex"});
    ASSERT_TRUE(full.args);
    // The EEPROM size becomes its position in the list 256, 512, 1024, 2048, so 1024 gives 2. A
    // fill of "ff" in any case gives 1, and 00 gives 0.
    EXPECT_EQ(full.args->eeprom_size_idx, 2);
    EXPECT_EQ(full.args->unused_fill, 1);
    EXPECT_EQ(full.args->four_digits, true);
    EXPECT_EQ(full.args->fix_out, QStringLiteral("b.bin"));
    // The layout of the fixed file comes from the -o name, here .bin.
    EXPECT_EQ(full.args->fix_layout, edid::SaveLayout::Bin);
    EXPECT_EQ(parse_checksum({"--eeprom", "256", "--fill", "00", "a.bin"}).args->unused_fill, 0);

    const auto set = parse_serial({"--set", "42", "-o", "b.hex", "a.bin"});
    ASSERT_TRUE(set.args);
    EXPECT_EQ(set.args->out, QStringLiteral("b.hex"));
    EXPECT_EQ(set.args->layout, edid::SaveLayout::C);
}

// The online sub-commands: their usage errors, and the port, connector and run values they
// read from good lines.
TEST(CliArgs, OnlineLines) {
    // parse_set is given the sub-command's name, here "timing".
    const Parser timing = [](const QStringList& a) { return outcome(parse_set(a, "timing")); };
    const Parser status = [](const QStringList& a) { return outcome(parse_status(a)); };
    const Parser edid = [](const QStringList& a) { return outcome(parse_edid(a)); };
    const Parser program = [](const QStringList& a) { return outcome(parse_program(a)); };
    // Shared by every refused port: COM9 and com0 fall outside COM1 to COM8, and an empty word is
    // refused too.
    const char* port_error = "--port takes COM1 to COM8, or a path";
    struct Case {
        const char* name;
        Parser parse;
        QStringList args;
        const char* error;  // "" for a good line
    } cases[] = {
        {"timing: no N", timing, {"--port", "COM1"}, "timing takes one N, 1 to 998"},
        {"timing: 0", timing, {"0"}, "timing takes one N, 1 to 998"},
        {"timing: 999 is the query", timing, {"999"}, "timing takes one N, 1 to 998"},
        {"timing: not a number", timing, {"7a"}, "timing takes one N, 1 to 998"},
        {"timing: two numbers", timing, {"7", "8"}, "timing takes one N, 1 to 998"},
        {"timing: COM9", timing, {"--port", "COM9", "7"}, port_error},
        {"timing: COM0", timing, {"--port", "com0", "7"}, port_error},
        {"timing: empty port", timing, {"--port", "", "7"}, port_error},
        {"status: an argument", status, {"now"}, "status takes no arguments"},
        {"edid: no action", edid, {}, "edid takes read, write, verify or erase"},
        {"edid: unknown action", edid, {"dump"}, "edid takes read, write, verify or erase"},
        {"edid read: no -o", edid, {"read"}, "edid read takes -o FILE"},
        {"edid read: a FILE", edid, {"read", "a.bin", "-o", "b.bin"}, "edid read takes -o FILE"},
        {"edid read: OUT of no save kind",
         edid,
         {"read", "-o", "b.txt"},
         "FILE ends in neither .hex nor .bin: give --layout simple, c or bin"},
        {"edid read: --verify",
         edid,
         {"read", "--verify", "-o", "b.bin"},
         "edid read takes no --verify"},
        {"edid write: no FILE", edid, {"write"}, "edid write takes one FILE"},
        {"edid write: -o", edid, {"write", "a.bin", "-o", "b.bin"}, "edid write takes no -o"},
        {"edid verify: --verify",
         edid,
         {"verify", "--verify", "a.bin"},
         "edid verify takes no --verify"},
        {"edid erase: without --yes",
         edid,
         {"erase"},
         "edid erase erases the sink's EDID only with --yes"},
        {"edid erase: a FILE", edid, {"erase", "--yes", "a.bin"}, "edid erase takes no FILE"},
        {"edid: unknown source",
         edid,
         {"read", "--source", "dvi", "-o", "b.bin"},
         "--source takes out, in or vga"},
        {"program: no --sn", program, {"a.bin"}, "program takes the first serial number: --sn N"},
        {"program: no FILE", program, {"--sn", "1"}, "program takes one FILE"},
        {"program: serial number too big",
         program,
         {"--sn", "4294967296", "a.bin"},
         "Wrong Serial Number !\nSN. Range= 0 ~ 4294967295"},
        {"program: count 0",
         program,
         {"--sn", "1", "--count", "0", "a.bin"},
         "--count takes a whole number from 1"},
        {"program: count -2",
         program,
         {"--sn", "1", "--count", "-2", "a.bin"},
         "--count takes a whole number from 1"},
        {"program: empty log", program, {"--sn", "1", "--log", "", "a.bin"}, "--log takes a FILE"},
        {"timing: good", timing, {"--port", "/dev/ttyUSB0", "998"}, ""},
        {"edid erase: good", edid, {"erase", "--yes", "--source", "vga"}, ""},
        {"program: good", program, {"--sn", "0", "a.bin"}, ""},
    };
    // These parsers give no help outcome here, so a line is good exactly when its error text is
    // empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome o = c.parse(c.args);
        EXPECT_EQ(o.error, QString::fromUtf8(c.error));
        EXPECT_EQ(o.ok, !*c.error);
    }

    // A COMn word is recognised in any case, even with a trailing colon, and gives its number with
    // an empty path. Any other word, even "COMPORT", is kept whole as a path with com 0.
    struct PortCase {
        const char* word;
        int com;
        const char* path;
    } ports[] = {{"COM1", 1, ""},
                 {"com8:", 8, ""},
                 {"Com3", 3, ""},
                 {"/dev/pts/4", 0, "/dev/pts/4"},
                 {"COMPORT", 0, "COMPORT"}};
    for (const PortCase& c : ports) {
        SCOPED_TRACE(c.word);
        const auto p = parse_status({"--port", c.word});
        ASSERT_TRUE(p.args && p.args->port) << p.error.toStdString();
        EXPECT_EQ(p.args->port->com, c.com);
        EXPECT_EQ(p.args->port->path, QString::fromUtf8(c.path));
    }
    // With no --port, the port stays unset.
    EXPECT_FALSE(parse_status({}).args->port) << "no --port: the settings file's";

    struct SourceCase {
        const char* word;
        int source;
    } sources[] = {{"out", 1}, {"in", 2}, {"vga", 3}};
    for (const SourceCase& c : sources)
        EXPECT_EQ(parse_edid({"erase", "--yes", "--source", c.word}).args->source, c.source);
    EXPECT_EQ(parse_edid({"erase", "--yes"}).args->source, 1);

    // An output of no save kind, here x.dat, is accepted when --layout names the layout. Without
    // --layout, a .hex name gives the C layout.
    const auto read = parse_edid({"read", "-o", "x.dat", "--layout", "simple"});
    ASSERT_TRUE(read.args);
    EXPECT_EQ(read.args->action, EdidAction::Read);
    EXPECT_EQ(read.args->file, QStringLiteral("x.dat"));
    EXPECT_EQ(read.args->layout, edid::SaveLayout::Simple);
    EXPECT_EQ(parse_edid({"read", "-o", "x.hex"}).args->layout, edid::SaveLayout::C);
    const auto write = parse_edid({"write", "--verify", "a.hex"});
    ASSERT_TRUE(write.args);
    EXPECT_EQ(write.args->action, EdidAction::Write);
    EXPECT_TRUE(write.args->verify);
    EXPECT_EQ(write.args->file, QStringLiteral("a.hex"));

    // Defaults when only --sn and the file are given: one unit, verify on, stop at the first
    // failure, wait on, no log.
    const auto bare = parse_program({"--sn", "12", "a.bin"});
    ASSERT_TRUE(bare.args);
    EXPECT_EQ(bare.args->sn, 12u);
    EXPECT_EQ(bare.args->count, 1);
    EXPECT_TRUE(bare.args->verify);
    EXPECT_FALSE(bare.args->keep_going);
    EXPECT_TRUE(bare.args->wait);
    EXPECT_FALSE(bare.args->log);
    // The largest 32-bit serial number is accepted, each --no-* option turns its default off, and
    // --source in gives 2.
    const auto full =
        parse_program({"--sn", "4294967295", "--count", "50", "--no-verify", "--keep-going",
                       "--no-wait", "--log", "l.csv", "--source", "in", "a.bin"});
    ASSERT_TRUE(full.args);
    EXPECT_EQ(full.args->sn, 4294967295u);
    EXPECT_EQ(full.args->count, 50);
    EXPECT_FALSE(full.args->verify);
    EXPECT_TRUE(full.args->keep_going);
    EXPECT_FALSE(full.args->wait);
    EXPECT_EQ(full.args->log, QStringLiteral("l.csv"));
    EXPECT_EQ(full.args->source, 2);
}

}  // namespace
}  // namespace velmar::cli
