/*
 * Checks write_settings, read_settings and read_settings_file on a settings file in a temporary
 * folder. Values written read back equal, and the bytes are fourteen CRLF lines. Short or bad
 * content falls back to defaults, and odd file kinds count as missing without blocking. A link is
 * written through, and a write that fails part-way leaves the old file as it was.
 */
#include "common/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "support/fifo.h"

namespace velmar::common {
namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read
// alike.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write_all(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class SettingsFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(kSettingsFileName); }
};

TEST_F(SettingsFileTest, WrittenValuesReadBackTheSame) {
    Settings s;
    s.com_port = 3;
    s.pre_files[0] = "/home/u/edid/new,monitor.hex";  // a comma inside the quotes
    s.pre_files[1] = "/home/u/edid/b b.bin";
    s.pre_files[9] = "/last.ddc";
    s.eeprom_size_idx = 2;
    s.unused_fill = 1;
    s.sum_4digits = 1;
    ASSERT_TRUE(write_settings(path(), s));
    // Whole Settings values are compared, so every field, all ten file entries included, must
    // survive the trip.
    EXPECT_EQ(read_settings(path()), s);
}

TEST_F(SettingsFileTest, FourteenCrLfLinesWithTenEmptyEntries) {
    Settings s;
    s.com_port = 1;
    ASSERT_TRUE(write_settings(path(), s));
    // Traced for com_port 1: the port line, ten quoted empty entries, then the three option lines,
    // each 0 for an otherwise default Settings.
    EXPECT_EQ(read_all(path()),
              QByteArray("1\r\n") + QByteArray("\"\"\r\n").repeated(10) + "0\r\n0\r\n0\r\n");
    EXPECT_EQ(read_settings(path()), s);
}

TEST_F(SettingsFileTest, EntriesTheFileCannotHoldAreWrittenEmpty) {
    // A quote or a line break inside the quoted text would shift every later line.
    Settings s;
    s.com_port = 2;
    s.pre_files[0] = "/a/\"quoted\".hex";
    s.pre_files[1] = "/a/two\nlines.hex";
    s.pre_files[2] = "/a/cr\r.hex";
    s.pre_files[3] = "/a/kept.hex";
    s.sum_4digits = 1;
    ASSERT_TRUE(write_settings(path(), s));
    const Settings back = read_settings(path());
    EXPECT_EQ(back.pre_files[0], "");
    EXPECT_EQ(back.pre_files[1], "");
    EXPECT_EQ(back.pre_files[2], "");
    EXPECT_EQ(back.pre_files[3], "/a/kept.hex");
    EXPECT_EQ(back.com_port, 2);
    EXPECT_EQ(back.sum_4digits, 1);
    // Dropping the bad entries keeps the count at fourteen lines, so every later line stays where
    // the reader expects it.
    EXPECT_EQ(read_all(path()).count("\r\n"), 14);
}

// In the cases shown, ports 2 to 7 are kept, while 9 and a number too big for an int read as 0. An
// eeprom index of 1 or 3 is kept and 4 is not, and fill and sum keep 0 and 1 but not 2 or -1.
// Missing lines stay at their defaults, and a quote left open takes the rest of the file as the
// path.
TEST_F(SettingsFileTest, MissingShortOrBadValuesTakeDefaults) {
    const QByteArray ten_empty = QByteArray("\"\"\r\n").repeated(10);
    struct Case {
        const char* name;
        QByteArray content;
        int com_port, eeprom, fill, sum4;
        const char* first_file;
    } cases[] = {
        {"empty file", "", 0, 0, 0, 0, ""},
        {"port only", "5\r\n", 5, 0, 0, 0, ""},
        {"port out of range is no port", "9\r\n" + ten_empty + "1\r\n1\r\n1\r\n", 0, 1, 1, 1, ""},
        {"port zero", "0\r\n" + ten_empty + "3\r\n0\r\n1\r\n", 0, 3, 0, 1, ""},
        {"port not a number", "COM3\r\n" + ten_empty + "1\r\n0\r\n0\r\n", 0, 1, 0, 0, ""},
        {"options out of range", "4\r\n" + ten_empty + "4\r\n2\r\n-1\r\n", 4, 0, 0, 0, ""},
        {"unquoted path and LF line ends", "6\n/x/a.hex\n", 6, 0, 0, 0, "/x/a.hex"},
        {"file cut inside a quoted path", "7\r\n\"/x/a.he", 7, 0, 0, 0, "/x/a.he"},
        {"huge number", "99999999999\r\n", 0, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        write_all(path(), c.content);
        const Settings s = read_settings(path());
        EXPECT_EQ(s.com_port, c.com_port) << c.name;
        EXPECT_EQ(s.eeprom_size_idx, c.eeprom) << c.name;
        EXPECT_EQ(s.unused_fill, c.fill) << c.name;
        EXPECT_EQ(s.sum_4digits, c.sum4) << c.name;
        EXPECT_EQ(s.pre_files[0], c.first_file) << c.name;
    }
    EXPECT_EQ(read_settings(dir.filePath("absent.ini")), Settings{});
}

// A FIFO or a link to a device as the settings file counts as missing, says why, and is
// neither waited on nor read for ever.
TEST_F(SettingsFileTest, AFifoOrADeviceCountsAsMissing) {
    for (const test::OddFile& c : test::kOddFiles) {
        SCOPED_TRACE(c.name);
        QFile::remove(path());
        ASSERT_TRUE(c.make(path()));
        // returns_at_once bounds the call, so a reader that blocks on the FIFO fails the test
        // instead of hanging it.
        const auto read =
            test::returns_at_once([this] { return read_settings_file(path()); }, path());
        ASSERT_TRUE(read) << "the read waited";
        EXPECT_EQ(read->values, Settings{});
        EXPECT_EQ(read->problem.kind, DataFileProblem::Kind::NotRegular);
    }
}

// A settings file that is a symbolic link (kept with the user's other dot files) is
// written through: the file it names gets the new values whole, and the link stays.
TEST_F(SettingsFileTest, ALinkIsWrittenThroughAndStays) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("dotfiles"));
    const QString real = dir.filePath("dotfiles/velmar.ini");
    Settings old;
    old.com_port = 2;
    ASSERT_TRUE(write_settings(real, old));
    ASSERT_TRUE(QFile::link(real, path()));

    Settings next;
    next.com_port = 5;
    next.pre_files[0] = "/edid/panel.hex";
    ASSERT_TRUE(write_settings(path(), next));
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), real);
    EXPECT_EQ(read_settings(real), next);
    EXPECT_EQ(read_settings(path()), next);
    // Only the named file is in the dotfiles folder afterwards, so no side file is left beside it.
    EXPECT_EQ(QDir(dir.filePath("dotfiles")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"velmar.ini"});
}

// Fails every write past a few bytes, as a full disk does part-way.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit is set, so a write past the limit fails with an error
    // instead of ending the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &lim) == 0;
    }
    // Restores the limit before the handler, so the signal stays ignored until files may grow
    // again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    bool ok() const { return ok_; }

  private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFileWhole) {
    Settings old;
    old.com_port = 4;
    old.pre_files[0] = "/keep/me.hex";
    ASSERT_TRUE(write_settings(path(), old));
    const QByteArray before = read_all(path());

    Settings next = old;
    next.com_port = 8;
    next.pre_files[0] = "/a/much/longer/path/that/does/not/fit/in/the/disk/left.hex";
    // Starts true, so a false result can come only from write_settings.
    bool wrote = true;
    {
        // Sixteen bytes is well below the old content alone, 64 bytes: 3 for the port line, 16 for
        // the quoted path, 36 for nine empty entries and 9 for the options. The new content
        // therefore cannot be written whole, and the block lifts the limit before the file is read
        // back.
        FileSizeLimit full(16);
        if (!full.ok()) GTEST_SKIP() << "cannot limit the file size here";
        wrote = write_settings(path(), next);
    }
    EXPECT_FALSE(wrote);
    EXPECT_EQ(read_all(path()), before);
    EXPECT_EQ(read_settings(path()), old);
}

}  // namespace
}  // namespace velmar::common
