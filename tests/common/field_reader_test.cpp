// What counts as a data file (the settings file, the timing and pattern table): only a
// regular file of sane size is read, and anything else says why without waiting.

#include "common/field_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <system_error>

#include "support/fifo.h"

namespace velmar::common {
namespace {

using Kind = DataFileProblem::Kind;

QString system_text(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

bool write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(ReadDataFile, OnlyARegularFileOfSaneSizeIsRead) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
    ASSERT_TRUE(write_all(at("plain.ini"), "3\r\n"));
    ASSERT_TRUE(write_all(at("largest.ini"), QByteArray(kMaxDataFileSize, ' ')));
    ASSERT_TRUE(write_all(at("too-large.ini"), QByteArray(kMaxDataFileSize + 1, ' ')));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    ASSERT_TRUE(QFile::link(at("plain.ini"), at("link.ini")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("zero.ini")));
    ASSERT_TRUE(test::make_fifo(at("fifo.ini")));
    struct Case {
        const char* name;
        Kind kind;
        int error;  // the system's reason, when it gives one
        qsizetype size;
    } cases[] = {
        {"plain.ini", Kind::None, 0, 3},
        {"link.ini", Kind::None, 0, 3},
        {"largest.ini", Kind::None, 0, qsizetype(kMaxDataFileSize)},
        {"too-large.ini", Kind::TooLarge, 0, 0},
        {"zero.ini", Kind::NotRegular, 0, 0},
        {"fifo.ini", Kind::NotRegular, 0, 0},
        {"folder.ini", Kind::Unreadable, EISDIR, 0},
        {"absent.ini", Kind::Missing, ENOENT, 0},
        {"plain.ini/below", Kind::Missing, ENOTDIR, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = at(c.name);
        // Bounded: a reader that waits on the FIFO is set free and fails here.
        const auto r = test::returns_at_once([&path] { return read_data_file(path); }, path);
        ASSERT_TRUE(r) << "the read waited";
        EXPECT_EQ(r->problem.kind, c.kind);
        EXPECT_EQ(r->problem.reason, c.error ? system_text(c.error) : QString());
        EXPECT_EQ(r->bytes.size(), c.size);
    }
}

}  // namespace
}  // namespace velmar::common
