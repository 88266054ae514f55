// The one decision of a load: what a path, or bytes of a kind, give the WRITE side, and why
// they give nothing usable.

#include "edid/edid_load.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "support/as_nobody.h"
#include "support/made_edid.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::Text;
using edid::FileKind;
using edid::LoadFailure;

// Copies the first n bytes of the image; the default copies all kSize bytes, and the 128-byte case
// passes n = 128 to write block 0 alone.
QByteArray bytes_of(const EdidImage& img, int n = EdidImage::kSize) {
    return QByteArray(reinterpret_cast<const char*>(img.data()), n);
}

// A view of b's own storage, not a copy, so it is valid only while b lives unchanged; each caller
// keeps the array alive across the load_edid call.
std::span<const uint8_t> span_of(const QByteArray& b) {
    return {reinterpret_cast<const uint8_t*>(b.constData()), std::size_t(b.size())};
}

// Writes `bytes` under a name given as the system's bytes, which need not be UTF-8.
bool make_file(const QByteArray& path, const QByteArray& bytes) {
    // POSIX open takes the path bytes as they are, so a name such as "caf\xE9.hex" is created
    // without passing through Qt's name encoding; O_TRUNC empties a file made twice.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    // A single write must take every byte; a short write counts as a failure, just as a failed
    // open does.
    const bool ok = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    // close runs even after a short write, and the result needs both a whole write and a clean
    // close.
    return ::close(fd) == 0 && ok;
}

// Gives an empty array when the file cannot be opened, otherwise everything up to end of file or
// the first read error, in 4096-byte pieces.
QByteArray read_file(const QByteArray& path) {
    QByteArray all;
    const int fd = ::open(path.constData(), O_RDONLY);
    char buf[4096];
    // fd is tested before each read, so a failed open never reaches read().
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;) all.append(buf, n);
    if (fd >= 0) ::close(fd);
    return all;
}

// Each test gets its own temporary directory, which is removed with the fixture.
struct Load : ::testing::Test {
    QTemporaryDir dir;
    QByteArray path(const QByteArray& name) const {
        // The directory's encoded name plus the raw name bytes, so a name that is not UTF-8 keeps
        // its bytes.
        return QFile::encodeName(dir.path()) + '/' + name;
    }
    QByteArray make(const QByteArray& name, const QByteArray& bytes) const {
        // EXPECT rather than ASSERT, because the function returns a value; a failed creation is
        // reported with its name and the case then fails on its own check.
        EXPECT_TRUE(make_file(path(name), bytes)) << name.toStdString();
        return path(name);
    }
};

// Every outcome of a path, in the order the checks find it; where the file was read, the
// bytes of its kind decide alike.
TEST_F(Load, EachPathGivesItsOutcome) {
    const EdidImage edid = sample_edid(0x31);
    // An image whose block 0 comes from the sample and whose block 1 stays 0xFF: what a 128-byte
    // file should load as.
    EdidImage half(0xFF);
    for (int i = 0; i < 128; ++i) half[i] = edid[i];
    make("plain", "kept");
    // A directory named ".bin" passes any check on the name alone, so the Folder outcome has to
    // come from the file's type.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.bin"));
    // Opening a FIFO for reading blocks until a writer opens it, so this case hangs the test
    // unless the type is checked first.
    ASSERT_EQ(::mkfifo(path("pipe.bin").constData(), 0600), 0);
    // The link points at target.bin, which holds the full sample; make returns that path to use as
    // the link's target.
    ASSERT_EQ(::symlink(make("target.bin", bytes_of(edid)).constData(), path("link.bin")), 0);

    struct Case {
        const char* name;
        QByteArray path;
        LoadFailure failure;
        const char* reason = "";
        // A default of nullopt means load_edid leaves the window text as it is.
        std::optional<Text> text = std::nullopt;  // nothing: the window keeps its text
        EdidImage image = EdidImage(0xFF);        // when usable
    } cases[] = {
        {"missing", path("missing.bin"), LoadFailure::Missing, "No such file or directory"},
        {"below a file", path("plain/x.bin"), LoadFailure::Missing, "Not a directory"},
        {"an empty name", "", LoadFailure::Missing, "No such file or directory"},
        {"a folder", path("folder.bin"), LoadFailure::Folder, "Is a directory"},
        {"a FIFO, without waiting for a writer", path("pipe.bin"), LoadFailure::NotRegular},
        {"a device", "/dev/null", LoadFailure::NotRegular},
        {"no EDID kind", make("edid.txt", "00 FF"), LoadFailure::WrongKind},
        {"a .bin over the limit", make("big.bin", QByteArray(64 * 1024 + 1, 'A')),
         LoadFailure::TooLarge},
        {"an invalid .hex line", make("bad.hex", "01 02\r\nx12\r\n"), LoadFailure::DataError, "",
         edid::bytes_text(std::vector<uint8_t>{1, 2})},
        {"an empty .bin", make("empty.bin", ""), LoadFailure::DataError, "", ""},
        {"an empty .hex", make("empty.hex", ""), LoadFailure::NoBytes, "", ""},
        {"a .hex of comments", make("comments.hex", "// none\r\n\r\n/ none\r\n"),
         LoadFailure::NoBytes, "", ""},
        {"a .hex of NUL bytes", make("nul.hex", QByteArray(300, '\0')), LoadFailure::NoBytes, "",
         ""},
        {"a binary named .hex", make("binary.hex", QByteArray("\x80\x00\xFE\x01\xFF\x7F", 6)),
         LoadFailure::NoBytes, "", ""},
        {"128 bytes", make("half.BIN", bytes_of(edid, 128)), LoadFailure::None, "",
         edid::bytes_text(half.block(0)), half},
        {"a link to a file", path("link.bin"), LoadFailure::None, "", edid::buf2win(edid), edid},
        {"a name that is no UTF-8",
         make("caf\xE9.hex", QByteArray::fromStdString(edid::buf2win(edid))), LoadFailure::None, "",
         edid::buf2win(edid), edid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const edid::EdidLoad load = edid::load_edid(c.path);
        EXPECT_EQ(load.failure, c.failure);
        // The system's error text, read as Latin-1; failures the code finds itself carry an empty
        // reason.
        EXPECT_EQ(load.reason, QString::fromLatin1(c.reason));
        EXPECT_EQ(load.window.text, c.text);
        EXPECT_EQ(load.usable(), c.failure == LoadFailure::None);
        if (load.usable()) {
            EXPECT_EQ(load.image, c.image);
        }
        // Only Missing, Folder and NotRegular come before the read; every later outcome, WrongKind
        // included, counts as read.
        const bool read = c.failure != LoadFailure::Missing && c.failure != LoadFailure::Folder &&
                          c.failure != LoadFailure::NotRegular;
        EXPECT_EQ(load.was_read(), read);
        // Only cases whose bytes were read, and whose kind is a real EDID kind, are loaded a
        // second time from memory.
        if (!read || c.failure == LoadFailure::WrongKind) continue;
        // Standard input of the same kind gives the same.
        const QByteArray all = read_file(c.path);
        const edid::EdidLoad same =
            edid::load_edid(span_of(all), edid::file_kind(QString::fromLatin1(c.path.right(3))));
        EXPECT_EQ(same.failure, load.failure);
        EXPECT_EQ(same.window.text, load.window.text);
        EXPECT_EQ(same.image, load.image);
    }
    // A name Qt cannot decode is one QTemporaryDir cannot remove.
    ::unlink(path("caf\xE9.hex").constData());
}

// Bytes that are no file, as standard input gives them: the kind is given, not read from a
// name, and the size limit holds for a ".ddc" too.
TEST(LoadBytes, TheGivenKindDecides) {
    const EdidImage edid = sample_edid(0x52);
    // The image's raw bytes; hex is the same image written as hex text.
    const QByteArray bin = bytes_of(edid);
    const QByteArray hex = QByteArray::fromStdString(edid::c_hex_file(edid::buf2win(edid)));
    struct Case {
        const char* name;
        QByteArray bytes;
        FileKind kind;
        LoadFailure failure;
    } cases[] = {
        {"bin", bin, FileKind::Bin, LoadFailure::None},
        {"hex", hex, FileKind::Hex, LoadFailure::None},
        {"ddc, the EDID at the end", QByteArray(1000, '\x11') + bin, FileKind::Ddc,
         LoadFailure::None},
        {"ddc at the limit", QByteArray(64 * 1024 - 256, '\x11') + bin, FileKind::Ddc,
         LoadFailure::None},
        {"ddc over the limit", QByteArray(64 * 1024 - 255, '\x11') + bin, FileKind::Ddc,
         LoadFailure::TooLarge},
        {"hex over the limit", QByteArray(64 * 1024 + 1, '0'), FileKind::Hex,
         LoadFailure::TooLarge},
        {"binary bytes read as hex text", bin, FileKind::Hex, LoadFailure::DataError},
        {"a .hex without bytes", "// nothing", FileKind::Hex, LoadFailure::NoBytes},
        {"nothing as bin", "", FileKind::Bin, LoadFailure::DataError},
        {"no kind", bin, FileKind::Other, LoadFailure::WrongKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const edid::EdidLoad load = edid::load_edid(span_of(c.bytes), c.kind);
        EXPECT_EQ(load.failure, c.failure);
        // Image and window text are compared only for a usable load; every usable case here should
        // give back the sample.
        if (load.usable()) {
            EXPECT_EQ(load.image, edid);
            EXPECT_EQ(load.window.text, edid::buf2win(edid));
        }
    }
}

// Root reads through the permission bits, so this runs as "nobody".
TEST_F(Load, AFileWithoutReadPermissionGivesTheSystemsReason) {
    RUN_AS_NOBODY_WHEN_ROOT();
    for (const char* name : {"locked.hex", "locked.bin", "locked.ddc"}) {
        SCOPED_TRACE(name);
        const QByteArray file = make(name, bytes_of(sample_edid(1)));
        // Mode 0200 leaves only the owner's write bit, so opening the file for reading fails with
        // EACCES.
        ASSERT_EQ(::chmod(file.constData(), 0200), 0);
        const edid::EdidLoad load = edid::load_edid(file);
        EXPECT_EQ(load.failure, LoadFailure::CannotRead);
        EXPECT_EQ(load.reason, "Permission denied");
        // CannotRead counts as not read, although it is not one of the three outcomes that come
        // before the read in the path test.
        EXPECT_FALSE(load.was_read());
    }
}

}  // namespace
}  // namespace velmar::test
