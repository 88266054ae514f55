// convert, checksum and serial against the loaders, the save layouts and the image
// functions; the exit status and the two streams of each kind of failure.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "cli/cli.h"
#include "cli_fixture.h"
#include "common/settings_file.h"
#include "edid/checksum.h"
#include "edid/edid_files.h"
#include "edid/edid_load.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "edid/programmer.h"
#include "edid/serial.h"
#include "support/samples.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::Text;

// Each test gets its own temporary folder. path names a file inside it, and file also writes bytes
// there.
class CliFiles : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QString file(const char* name, const QByteArray& bytes) const {
        const QString p = path(name);
        // EXPECT, not ASSERT: gtest's fatal assertions can only be used in functions returning
        // void, and this one returns the path.
        EXPECT_TRUE(write_file(p, bytes));
        return p;
    }
    // The WRITE window's text after OPEN of `p`, by the loaders themselves.
    static Text window_of(const QString& p) {
        const edid::EdidLoad load = edid::load_edid(p);
        EXPECT_TRUE(load.usable());
        // If the load is unusable, the EXPECT above reports it and the window counts as empty
        // text.
        return load.window.text.value_or("");
    }
};

// Copies the Text bytes so they can be compared with bytes read from a file.
QByteArray bytes_of(const Text& t) {
    return QByteArray(t.data(), qsizetype(t.size()));
}

// A .bin through the C-language and the simple .hex layout and back to .bin keeps every
// byte; each file is what SAVE writes for the window, and loads back to the same window.
TEST_F(CliFiles, ConvertRoundTripsThroughTheThreeLayouts) {
    const QByteArray e256 = read_file(sample_path("real/SAM-0D90-5fe41f5c.bin"));
    const QByteArray e128 = read_file(sample_path("real-128/") +
                                      QDir(sample_path("real-128")).entryList({"*.bin"}).first());
    // 256 bytes plus the first 44 again make a 300-byte file. The round trip below must give all
    // 300 back, not just 256.
    QByteArray b300 = e256 + e256.left(44);
    struct Case {
        const char* name;
        QByteArray bin;
    } cases[] = {{"256 bytes", e256}, {"128 bytes", e128}, {"300 bytes", b300}};
    ASSERT_EQ(e256.size(), 256);
    ASSERT_EQ(e128.size(), 128);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same in.bin.
        const QString in = file("in.bin", c.bin);
        const Text window = window_of(in);
        // With no --layout, a .hex output gets the C layout.
        ASSERT_EQ(run_cli({"convert", in, path("c.hex")}).status, 0);
        EXPECT_EQ(read_file(path("c.hex")), bytes_of(edid::c_hex_file(window)));
        ASSERT_EQ(run_cli({"convert", "--layout", "simple", path("c.hex"), path("s.hex")}).status,
                  0);
        EXPECT_EQ(read_file(path("s.hex")), bytes_of(edid::simple_hex_file(window)));
        // Back to binary by the .bin name. A successful convert prints nothing on either stream.
        const CliRun back = run_cli({"convert", path("s.hex"), path("out.bin")});
        ASSERT_EQ(back.status, 0);
        EXPECT_EQ(back.out + back.err, QByteArray());
        EXPECT_EQ(read_file(path("out.bin")), c.bin);
        // Each of the three outputs must load back to the window of the original file.
        for (const char* name : {"c.hex", "s.hex", "out.bin"})
            EXPECT_EQ(window_of(path(name)), window) << name;
    }

    // A .ddc holding block 0 only: block 1 is shown as FF, and SAVE writes it.
    QByteArray ddc = QByteArray(40, '\x11') + e128;
    // The .dat name has no save kind, so --layout bin is required. The result is 256 bytes: the
    // 128 of block 0, then 128 bytes of FF.
    ASSERT_EQ(run_cli({"convert", "--layout", "bin", file("in.ddc", ddc), path("ddc.dat")}).status,
              0);
    EXPECT_EQ(read_file(path("ddc.dat")), e128 + QByteArray(128, '\xFF'));
}

TEST_F(CliFiles, ChecksumLinesAreTheLabelsAndTheProgrammerChecksum) {
    const std::vector<Sample> samples = load_samples(0xFF);
    ASSERT_FALSE(samples.empty());
    // One sample of each kind: a correct one, a wrong extension checksum, 128 bytes.
    std::vector<const Sample*> picked;
    // The first sample with each trait, in this order; break keeps only one per trait.
    for (const char* trait : {"len256", "ext_cksum_bad", "len128"})
        for (const Sample& s : samples)
            if (s.traits.count(trait)) {
                picked.push_back(&s);
                break;
            }
    // Fails when the sample set lacks any of the three traits.
    ASSERT_EQ(picked.size(), 3u);
    // size_idx and fill are what the options parse to: 2048 gives 3, 512 gives 1, and FF or ff
    // gives 1.
    struct Options {
        QStringList args;
        int size_idx, fill;
        bool four;
    } options[] = {
        {{"--eeprom", "256", "--fill", "00", "--4digits"}, 0, 0, true},
        {{"--eeprom", "2048", "--fill", "FF", "--4digits"}, 3, 1, true},
        {{"--eeprom", "512", "--fill", "ff", "--4digits"}, 1, 1, true},
    };
    for (const Sample* s : picked) {
        SCOPED_TRACE(s->name());
        const EdidImage& img = s->img;
        // Each label comes from the block's computed checksum and the byte stored at that block's
        // end, 127 or 255. A 128-byte sample has the fixed text "BK1" in place of the second
        // label.
        const std::string label0 =
            edid::checksum_label(0, edid::block_checksum(img, 0), img[127]).text;
        const std::string label1 =
            s->size == 256 ? edid::checksum_label(1, edid::block_checksum(img, 1), img[255]).text
                           : "BK1";
        for (const Options& o : options) {
            const CliRun r =
                run_cli(QStringList{"checksum"} + o.args + QStringList{sample_path(s->name())});
            ASSERT_EQ(r.status, 0);
            EXPECT_EQ(r.err, QByteArray());
            // Standard output holds three lines, each ending in a line feed: the two labels, then
            // the programmer checksum for these options.
            EXPECT_EQ(r.out.toStdString(),
                      label0 + "\n" + label1 + "\n" +
                          edid::programmer_checksum(img, o.size_idx, o.fill, o.four) + "\n");
        }
    }
}

// --fix repairs what the WRITE window's repair buttons would: each judged block that is
// wrong, and nothing else.
TEST_F(CliFiles, ChecksumFixRepairsTheWrongBlocks) {
    EdidImage bad = image_of(read_file(sample_path("real/SAM-0D90-5fe41f5c.bin")));
    // Both stored checksum bytes are changed, so both blocks are wrong.
    bad[127] ^= 0x5A;
    bad[255] ^= 0x01;
    const QString in = file("bad.bin", image_bytes(bad));
    const CliRun r = run_cli({"checksum", "--fix", "-o", path("fixed.hex"), "--eeprom", "256",
                              "--fill", "00", "--4digits", in});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QByteArray());
    EdidImage fixed = bad;
    fixed[127] = edid::block_checksum(bad, 0);
    fixed[255] = edid::block_checksum(bad, 1);
    // written starts as all zeros, so any byte the window leaves out shows up as a difference.
    EdidImage written(0);
    edid::win2buff(window_of(path("fixed.hex")), written, true);
    EXPECT_EQ(written, fixed);
    EXPECT_EQ(read_file(path("fixed.hex")), bytes_of(edid::c_hex_file(edid::buf2win(fixed))));
    // Repaired blocks are reported with modified labels instead of checksum labels. The last line
    // uses size 0, fill 0 and four digits, from --eeprom 256, --fill 00 and --4digits.
    EXPECT_EQ(r.out.toStdString(), edid::modified_label(0, fixed[127]).text + "\n" +
                                       edid::modified_label(1, fixed[255]).text + "\n" +
                                       edid::programmer_checksum(fixed, 0, 0, true) + "\n");

    // A 128-byte file: block 1 was never judged, so it stays all FF.
    const QString half = file("half.bin", image_bytes(bad).left(128));
    ASSERT_EQ(run_cli({"checksum", "--fix", "-o", path("half-fixed.bin"), half}).status, 0);
    EdidImage half_fixed(0xFF);
    // Bytes 0 to 126 are unchanged, byte 127 is repaired, and the rest stays FF.
    for (int i = 0; i < 127; ++i) half_fixed[i] = bad[i];
    half_fixed[127] = fixed[127];
    EXPECT_EQ(read_file(path("half-fixed.bin")), image_bytes(half_fixed));
}

// Without options the checksum takes the programmer options of the settings file, which
// the window's SUM stores; each option given overrides its own.
TEST_F(CliFiles, ChecksumOptionsDefaultToTheSettingsFile) {
    const QString in = sample_path("real/SAM-0D90-5fe41f5c.bin");
    const EdidImage img = image_of(read_file(in));
    struct Case {
        const char* name;
        std::optional<common::Settings> stored;
        QStringList args;
        int size_idx, fill;
        bool four;
    } cases[] = {
        {"no settings file", std::nullopt, {}, 0, 0, false},
        {"stored options", common::Settings{0, {}, 3, 1, 1}, {}, 3, 1, true},
        {"options over the stored ones",
         common::Settings{0, {}, 3, 1, 0},
         {"--eeprom", "512", "--fill", "00", "--4digits"},
         1,
         0,
         true},
        {"all digits over stored four",
         common::Settings{0, {}, 3, 1, 1},
         {"--all-digits"},
         3,
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        CapturedConsole console;
        // Runs in this process with its own settings path and a console that keeps the output, so
        // no process and no shared settings file are involved.
        cli::Context ctx{console, common::ProgramFolders::in(folder.path())};
        if (c.stored) {
            ASSERT_TRUE(common::write_settings(ctx.settings_path(), *c.stored));
        }
        EXPECT_EQ(cli::run(QStringList{"checksum"} + c.args + QStringList{in}, ctx), cli::kOk);
        EXPECT_TRUE(console.err_lines.isEmpty()) << console.err_lines.join('\n').toStdString();
        const std::string out = console.out_text;
        // Takes the last output line. Searching back from size-2 skips the final line feed: for
        // "A\nB\nC\n", size 6, rfind('\n', 4) gives 3, so the substring is "C\n".
        EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1),
                  edid::programmer_checksum(img, c.size_idx, c.fill, c.four) + "\n");
    }
}

TEST_F(CliFiles, SerialReadAndSetAsAProductionRunStoresIt) {
    const QString in = sample_path("real/SAM-0D90-5fe41f5c.bin");
    const EdidImage img = image_of(read_file(in));
    // Without --set, serial prints the stored number and one line feed.
    const CliRun read = run_cli({"serial", in});
    ASSERT_EQ(read.status, 0);
    EXPECT_EQ(read.out.toStdString(), std::to_string(edid::get_sn(img)) + "\n");

    // The lowest value, a middle one and the largest 32-bit value.
    for (const uint32_t n : {0u, 123456789u, 4294967295u}) {
        SCOPED_TRACE(n);
        EdidImage expected = img;
        edid::set_sn(expected, n);
        const CliRun set =
            run_cli({"serial", "--set", QString::number(n), "-o", path("sn.bin"), in});
        ASSERT_EQ(set.status, 0);
        // A successful set prints nothing. The .bin output is the whole image with the number
        // stored by set_sn.
        EXPECT_EQ(set.out + set.err, QByteArray());
        EXPECT_EQ(read_file(path("sn.bin")), image_bytes(expected));
        ASSERT_EQ(run_cli({"serial", "--set", QString::number(n), "-o", path("sn.hex"), in}).status,
                  0);
        EXPECT_EQ(read_file(path("sn.hex")), bytes_of(edid::c_hex_file(edid::buf2win(expected))));
        // Reading the .hex output back gives the number that was set.
        EXPECT_EQ(run_cli({"serial", path("sn.hex")}).out.toStdString(), std::to_string(n) + "\n");
    }
}

// Each failure: its status, nothing on standard output, and its message on standard error.
TEST_F(CliFiles, FailuresTellWhyOnStandardError) {
    const QString good = sample_path("real/SAM-0D90-5fe41f5c.bin");
    const QString missing = path("missing.bin");
    const QString bad_hex = file("bad.hex", "00 FF FF FF\r\nx12\r\n");
    const QString empty_bin = file("empty.bin", "");
    const QString no_header = file("no-header.ddc", QByteArray(300, '\x20'));
    const QString text = file("edid.txt", "00 FF");
    const QString comments = file("comments.hex", "// nothing but a comment\r\n");
    // A path inside a folder that does not exist, so the write must fail.
    const QString no_folder = path("no-folder/out.bin");
    struct Case {
        const char* name;
        QStringList args;
        int status;
        QString err;
        // Set only where standard output is expected to hold something as well.
        bool out = false;  // something on standard output too
    } cases[] = {
        {"missing file",
         {"report", missing},
         1,
         "velmar-cli: " + missing + ": No such file or directory\n"},
        {"invalid .hex", {"tree", bad_hex}, 1, "velmar-cli: " + bad_hex + ": Data Error !\n"},
        {"empty .bin", {"checksum", empty_bin}, 1, "velmar-cli: " + empty_bin + ": Data Error !\n"},
        {".ddc without a header",
         {"serial", no_header},
         1,
         "velmar-cli: " + no_header + ": Data Error !\n"},
        {"no EDID kind",
         {"convert", text, path("x.bin")},
         1,
         "velmar-cli: " + text + ": Wrong file format !\nvelmar-cli: " + text + ": Data Error !\n"},
        {"an empty window to save",
         {"convert", comments, path("x.bin")},
         1,
         "velmar-cli: " + comments + ": WRITE window is empty\n"},
        {"a file that cannot be written",
         {"serial", "--set", "1", "-o", no_folder, good},
         1,
         "velmar-cli: Can not write " + no_folder + " : "},
        {"one bad file among good ones",
         {"report", good, missing, good},
         1,
         "velmar-cli: " + missing + ": No such file or directory\n",
         true},
        {"bad option",
         {"checksum", "--eeprom", "4096", good},
         2,
         "velmar-cli: --eeprom takes 256, 512, 1024 or 2048\nTry 'velmar-cli checksum --help'.\n"},
        {"unknown option",
         {"tree", "--xml", good},
         2,
         "velmar-cli: Unknown option 'xml'.\nTry 'velmar-cli tree --help'.\n"},
        {"wrong serial number",
         {"serial", "--set", "4294967296", "-o", path("x.bin"), good},
         2,
         "velmar-cli: Wrong Serial Number !\nvelmar-cli: SN. Range= 0 ~ 4294967295\n"
         "Try 'velmar-cli serial --help'.\n"},
        {"unknown sub-command",
         {"decode", good},
         2,
         "velmar-cli: no sub-command \"decode\"\nTry 'velmar-cli --help'.\n"},
        {"no sub-command", {}, 2, cli::overall_help()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run_cli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(!r.out.isEmpty(), c.out);
        // Only the start is compared because the "Can not write" message goes on with the system's
        // reason. The next check makes sure that reason is not empty.
        EXPECT_TRUE(QString::fromUtf8(r.err).startsWith(c.err)) << r.err.toStdString();
        EXPECT_FALSE(QString::fromUtf8(r.err).endsWith(" : \n"));
    }
    // No failing run may leave an x.bin behind.
    EXPECT_FALSE(QFile::exists(path("x.bin")));
}

// A file that cannot be read is told as command-line tools tell it, with the system's
// reason; a name that is no UTF-8 is found as the system gives it; "-" reads standard
// input in the kind --type gives.
TEST_F(CliFiles, FileReasonsAndStandardInput) {
    const EdidImage img = image_of(read_file(sample_path("real/SAM-0D90-5fe41f5c.bin")));
    const QByteArray bin = image_bytes(img);
    const QByteArray hex = bytes_of(edid::c_hex_file(edid::buf2win(img)));
    // The expected labels pass each stored checksum byte as both the computed and the stored
    // value.
    const std::string labels = edid::checksum_label(0, img[127], img[127]).text + "\n" +
                               edid::checksum_label(1, img[255], img[255]).text + "\n";
    // The folder and the FIFO both have .bin names, so only the kind of file differs from a good
    // input.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bin"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.bin")).constData(), 0600), 0);
    struct Case {
        const char* name;
        QStringList args;
        QByteArray input;
        QByteArray err;  // with the labels on standard output when empty
    } cases[] = {
        {"missing", {path("monitor.bin")}, {}, ": No such file or directory"},
        {"a folder", {path("folder.bin")}, {}, ": Is a directory"},
        {"a FIFO", {path("pipe.bin")}, {}, ": not a regular file"},
        {"a device", {"/dev/null"}, {}, ": not a regular file"},
        {"- without --type", {"-"}, bin, {}},
        {"- as bin", {"--type", "bin", "-"}, bin, {}},
        {"- as hex", {"--type", "hex", "-"}, hex, {}},
        {"- as ddc", {"--type", "ddc", "-"}, QByteArray(500, '\x20') + bin, {}},
        {"- as hex, without bytes", {"--type", "hex", "-"}, "// none\n", ": WRITE window is empty"},
        {"- as bin, empty", {"-"}, {}, ": Data Error !"},
        {"- over the limit",
         {"--type", "ddc", "-"},
         QByteArray(64 * 1024 + 1, '\x20') + bin,
         ": Data Error ! (more than 65536 bytes)"},
    };
    // --4digits is fixed for every case, so the good cases all print the same labels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run_cli(QStringList{"checksum", "--4digits"} + c.args, c.input);
        if (c.err.isEmpty()) {
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, QByteArray());
            EXPECT_TRUE(r.out.startsWith(QByteArray::fromStdString(labels))) << r.out.toStdString();
        } else {
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.out, QByteArray());
            // The message names the last argument as given, which is "-" for standard input.
            EXPECT_EQ(r.err, "velmar-cli: " + c.args.last().toUtf8() + c.err + "\n");
        }
    }

    // Names that are no UTF-8 reach the program as the system's bytes: only a shell passes
    // them on unchanged.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xE9.bin";
    {
        // POSIX open creates the file under exactly these bytes, including the single byte \xE9.
        const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bin.constData(), std::size_t(bin.size())), bin.size());
        ::close(fd);
    }
    // $0 is the program and $1 the folder prefix. printf '\351' gives in octal the same byte as
    // \xE9, which is appended to $1 so the name reaches the program as raw bytes.
    const QString run = QStringLiteral("exec \"$0\" checksum \"$1\"$(printf '\\351.bin')");
    const QString folder = dir.path() + "/caf";
    const CliRun found = run_process("/bin/sh", {"-c", run, VELMAR_CLI_PATH, folder});
    EXPECT_EQ(found.status, 0) << found.err.toStdString();
    EXPECT_TRUE(found.out.startsWith(QByteArray::fromStdString(labels)));
    // A name one letter off, which does not exist; the error must show its raw bytes unchanged.
    const CliRun missing = run_process("/bin/sh", {"-c", run, VELMAR_CLI_PATH, folder + "x"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "velmar-cli: " + QFile::encodeName(folder) + "x\xE9.bin: No such file or directory\n")
        << "the name as it was given";
    ::unlink(latin1.constData());
}

// Each sub-command's --help and -h print exactly its help text on standard output, with status 0
// and nothing on standard error.
TEST(CliHelp, EverySubCommandHasItsHelpOnStandardOutput) {
    for (const cli::SubCommand& c : cli::subcommands()) {
        SCOPED_TRACE(c.name);
        for (const char* ask : {"--help", "-h"}) {
            const CliRun r = run_cli({c.name, ask});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, QByteArray());
            EXPECT_EQ(r.out, QByteArray(c.help));
            EXPECT_TRUE(r.out.startsWith(QByteArray("usage: velmar-cli ") + c.name + " "));
        }
    }
    const CliRun help = run_cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(QString::fromUtf8(help.out), cli::overall_help());
    // Only the start of the version line is checked.
    const CliRun version = run_cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("velmar-cli ")) << version.out.toStdString();
    EXPECT_EQ(version.err, QByteArray());
}

}  // namespace
}  // namespace velmar::test
