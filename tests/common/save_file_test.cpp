// A whole-file save: what a failed one tells, and what it leaves on disk.

#include "common/save_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/as_nobody.h"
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
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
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

}  // namespace
}  // namespace velmar::test
