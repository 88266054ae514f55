// A whole-file save: what a failed one tells, and what it leaves on disk.

#include "common/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>
#include <thread>

#include "support/as_nobody.h"
#include "support/fifo.h"
#include "support/read_only_folder.h"

namespace velmar::test {
namespace {

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QString system_text(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

// The text a symbolic link holds.
QByteArray link_text(const QString& path) {
    char buf[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buf, sizeof buf);
    return n > 0 ? QByteArray(buf, n) : QByteArray();
}

// The kind of what stands at `path`, not following a link: S_IFREG, S_IFLNK, S_IFIFO...
mode_t kind_at(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

TEST(SaveWholeFile, WritesTheWholeFileOverAnOldOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("edid.bin");
    write_all(path, "a longer old content");
    const common::SaveResult r = common::save_whole_file(path, "new");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.reason, "");
    EXPECT_EQ(read_all(path), "new");
    EXPECT_EQ(entries(dir.path()), QStringList{"edid.bin"}) << "no temporary file left";
}

// Paths that even root cannot write.
TEST(SaveWholeFile, APathThatCannotBeWrittenGivesTheReasonAndLeavesNothing) {
    QTemporaryDir dir;
    write_all(dir.filePath("plain"), "kept");
    ASSERT_TRUE(QDir(dir.path()).mkdir("busy.hex"));
    struct Case {
        const char* name;
        const char* path;
        const char* reason;  // nullptr: any reason, as long as there is one
    } cases[] = {
        {"below a regular file", "plain/edid.hex", "Not a directory"},
        {"in a folder that does not exist", "gone/edid.hex", "No such file or directory"},
        {"a folder of that name", "busy.hex", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const common::SaveResult r = common::save_whole_file(dir.filePath(c.path), "new");
        EXPECT_FALSE(r.ok);
        if (c.reason) {
            EXPECT_EQ(r.reason, c.reason);
        } else {
            EXPECT_FALSE(r.reason.isEmpty());
        }
        EXPECT_EQ(common::cannot_write_text(dir.filePath(c.path), r),
                  "Can not write " + dir.filePath(c.path) + " : " + r.reason);
    }
    EXPECT_EQ(read_all(dir.filePath("plain")), "kept");
    EXPECT_TRUE(QFileInfo(dir.filePath("busy.hex")).isDir());
    EXPECT_EQ(entries(dir.path()), (QStringList{"busy.hex", "plain"}));
}

// A folder that cannot be written while its file can: the file is written in place, and
// only then. Root writes through the permission bits, so this runs as "nobody".
TEST(SaveWholeFile, InAReadOnlyFolderOnlyAWritableFileIsWrittenInPlace) {
    RUN_AS_NOBODY_WHEN_ROOT();
    QTemporaryDir dir;
    write_all(dir.filePath("writable.hex"), "old");
    write_all(dir.filePath("read-only.hex"), "old");
    QFile::setPermissions(dir.filePath("read-only.hex"), QFileDevice::ReadOwner);
    struct Case {
        const char* name;
        const char* file;
        bool ok;
        const char* reason;
        QByteArray content;  // afterwards
    } cases[] = {
        {"a writable file", "writable.hex", true, "", "new"},
        {"a read-only file", "read-only.hex", false, "Permission denied", "old"},
        {"a new file", "new.hex", false, "Permission denied", "(unreadable)"},
    };
    ReadOnlyFolder locked(dir.path());
    if (!locked.ok()) GTEST_SKIP() << "the folder cannot be made read-only here";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const common::SaveResult r = common::save_whole_file(dir.filePath(c.file), "new");
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.reason, c.reason);
        EXPECT_EQ(read_all(dir.filePath(c.file)), c.content);
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"read-only.hex", "writable.hex"}));
}

// A device is written in place, as a redirection writes it, and stays the device: the
// null device takes the bytes, the full one refuses them with the system's reason.
TEST(SaveWholeFile, ADeviceIsWrittenInPlaceAndStaysADevice) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        unsigned minor;  // of the memory devices (major 1)
        bool ok;
        int error;
    } cases[] = {
        {"null", 3, true, 0},
        {"full", 7, false, ENOSPC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString node = dir.filePath(c.name);
        if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, c.minor)) != 0)
            GTEST_SKIP() << "no device node can be made here: " << strerror(errno);
        const common::SaveResult r = common::save_whole_file(node, QByteArray(256, '\x5A'));
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.reason, c.error ? system_text(c.error) : QString());
        EXPECT_EQ(kind_at(node), mode_t(S_IFCHR)) << "never replaced by a regular file";
    }
    EXPECT_EQ(entries(dir.path()), (QStringList{"full", "null"})) << "no temporary file left";
}

// A FIFO is opened without waiting: with no reader the save fails at once; with one, the
// reader gets the bytes. Either way the FIFO stays. A reader that goes away part-way
// fails the save with a reason, and the program goes on.
TEST(SaveWholeFile, AFifoIsWrittenInPlaceWithoutWaiting) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.bin");
    if (!make_fifo(fifo)) GTEST_SKIP() << "no FIFO can be made here: " << strerror(errno);

    const auto alone = returns_at_once([&] { return common::save_whole_file(fifo, "new"); }, fifo);
    ASSERT_TRUE(alone) << "the save waited for a reader";
    EXPECT_FALSE(alone->ok);
    EXPECT_EQ(alone->reason, system_text(ENXIO));

    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(common::save_whole_file(fifo, "new").ok);
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    EXPECT_EQ(QByteArray(got, 3), "new");

    // More than the pipe holds; the reader takes one byte and leaves.
    auto saving = std::async(std::launch::async, [&] {
        return common::save_whole_file(fifo, QByteArray(1 << 20, 'x'));
    });
    for (int tries = 0; tries < 5000 && ::read(reader, got, 1) != 1; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::close(reader);
    const common::SaveResult broken = saving.get();
    EXPECT_FALSE(broken.ok);
    EXPECT_EQ(broken.reason, system_text(EPIPE));
    EXPECT_EQ(kind_at(fifo), mode_t(S_IFIFO));
}

// A symbolic link is saved through: the file it names is replaced whole in its own folder
// (made there when the link dangles), and the link stays as it was.
TEST(SaveWholeFile, ALinkIsSavedThroughAndStays) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("real"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("links"));
    write_all(dir.filePath("real/edid.bin"), "a longer old content");
    struct Case {
        const char* name;
        const char* link_target;  // as the link holds it
        const char* file;         // the file it names, from the test folder
    } cases[] = {
        {"a relative link to a file", "../real/edid.bin", "real/edid.bin"},
        {"a link to a link", "edid-link", "real/edid.bin"},
        {"a link to no file yet", "../real/new.bin", "real/new.bin"},
    };
    ASSERT_TRUE(::symlink("../real/edid.bin",
                          QFile::encodeName(dir.filePath("links/edid-link")).constData()) == 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = dir.filePath("links/saved");
        QFile::remove(link);
        ASSERT_EQ(::symlink(c.link_target, QFile::encodeName(link).constData()), 0);
        const common::SaveResult r = common::save_whole_file(link, c.name);
        EXPECT_TRUE(r.ok) << r.reason.toStdString();
        EXPECT_EQ(read_all(dir.filePath(c.file)), c.name);
        EXPECT_EQ(kind_at(link), mode_t(S_IFLNK));
        EXPECT_EQ(link_text(link), c.link_target);
    }
    EXPECT_EQ(entries(dir.filePath("real")), (QStringList{"edid.bin", "new.bin"}))
        << "no temporary file left";
    EXPECT_EQ(entries(dir.filePath("links")), (QStringList{"edid-link", "saved"}));
}

}  // namespace
}  // namespace velmar::test
