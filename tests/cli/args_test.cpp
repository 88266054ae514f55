#include "cli/args.h"

#include <gtest/gtest.h>

namespace velmar::cli {
namespace {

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
        SCOPED_TRACE(c.name);
        const Outcome o = c.parse(c.args);
        EXPECT_EQ(o.error, QString::fromUtf8(c.error));
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.ok, !c.help && !*c.error);
    }
}

TEST(CliArgs, SerialNumbersOutsideWhatARunStoresAreRefusedWithTheDialogsText) {
    const QString wrong = QStringLiteral("Wrong Serial Number !\nSN. Range= 0 ~ 4294967295");
    struct Case {
        const char* n;
        std::optional<uint32_t> stored;
    } cases[] = {
        {"0", 0u},          {"007", 7u}, {" 4294967295 ", 4294967295u},
        {"4294967296", {}}, {"-1", {}},  {"1.5", {}},
        {"12abc", {}},      {"", {}},    {"1e3", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const auto p = parse_serial({"--set", c.n, "-o", "b.bin", "a.bin"});
        ASSERT_EQ(p.args.has_value(), c.stored.has_value());
        if (p.args) {
            EXPECT_EQ(p.args->set, c.stored);
        } else {
            EXPECT_EQ(p.error, wrong);
        }
    }
}

TEST(CliArgs, ValuesReadFromGoodLines) {
    const auto r = parse_report({"--stamp", "10:00:00 AM 1/2/24", "--lf", "a.bin", "b.hex"});
    ASSERT_TRUE(r.args);
    ASSERT_TRUE(r.args->stamp);
    // Split at the last blank: the title line reads the value as it was given.
    EXPECT_EQ(r.args->stamp->time, "10:00:00 AM");
    EXPECT_EQ(r.args->stamp->date, "1/2/24");
    EXPECT_TRUE(r.args->lf);
    EXPECT_EQ(r.args->files, (QStringList{"a.bin", "b.hex"}));
    EXPECT_FALSE(parse_report({"a.bin"}).args->stamp);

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
        EXPECT_EQ(p.args->out, c.args.last());
    }

    const auto bare = parse_checksum({"a.bin"});
    ASSERT_TRUE(bare.args);
    EXPECT_FALSE(bare.args->eeprom_size_idx);
    EXPECT_FALSE(bare.args->unused_fill);
    EXPECT_FALSE(bare.args->four_digits);
    EXPECT_FALSE(bare.args->fix_out);
    const auto full = parse_checksum(
        {"--eeprom", "1024", "--fill", "ff", "--4digits", "--fix", "-o", "b.bin", "a.hex"});
    ASSERT_TRUE(full.args);
    EXPECT_EQ(full.args->eeprom_size_idx, 2);
    EXPECT_EQ(full.args->unused_fill, 1);
    EXPECT_TRUE(full.args->four_digits);
    EXPECT_EQ(full.args->fix_out, QStringLiteral("b.bin"));
    EXPECT_EQ(full.args->fix_layout, edid::SaveLayout::Bin);
    EXPECT_EQ(parse_checksum({"--eeprom", "256", "--fill", "00", "a.bin"}).args->unused_fill, 0);

    const auto set = parse_serial({"--set", "42", "-o", "b.hex", "a.bin"});
    ASSERT_TRUE(set.args);
    EXPECT_EQ(set.args->out, QStringLiteral("b.hex"));
    EXPECT_EQ(set.args->layout, edid::SaveLayout::C);
}

}  // namespace
}  // namespace velmar::cli
