#include "edid/edid_load.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "edid/hex_text.h"

namespace velmar::edid {

namespace {

// A descriptor closed when it goes.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

EdidLoad failed(LoadFailure why, int error = 0) {
    EdidLoad r;
    r.failure = why;
    if (error) r.reason = system_reason(error);
    return r;
}

// Up to `limit` bytes from `offset` on, or the errno of a failed read.
int read_at(int fd, off_t offset, std::size_t limit, std::vector<uint8_t>& out) {
    out.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::pread(fd, out.data() + got, limit - got, offset + off_t(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) break;
        got += std::size_t(n);
    }
    out.resize(got);
    return 0;
}

}  // namespace

bool EdidLoad::was_read() const {
    switch (failure) {
        case LoadFailure::Missing:
        case LoadFailure::Folder:
        case LoadFailure::NotRegular:
        case LoadFailure::CannotRead:
            return false;
        case LoadFailure::None:
        case LoadFailure::WrongKind:
        case LoadFailure::TooLarge:
        case LoadFailure::DataError:
        case LoadFailure::NoBytes:
            break;
    }
    return true;
}

QString system_reason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

EdidLoad load_edid(const QByteArray& path) {
    if (path.isEmpty()) return failed(LoadFailure::Missing, ENOENT);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const int e = errno;
        return failed(e == ENOENT || e == ENOTDIR ? LoadFailure::Missing : LoadFailure::CannotRead,
                      e);
    }
    if (S_ISDIR(st.st_mode)) return failed(LoadFailure::Folder, EISDIR);
    // Checked before the open: opening a serial device can already change its lines.
    if (!S_ISREG(st.st_mode)) return failed(LoadFailure::NotRegular);
    const FileKind kind = file_kind(QString::fromLatin1(path.right(3)));
    if (kind == FileKind::Other) return failed(LoadFailure::WrongKind);

    // Without waiting, should the name have become a FIFO since the check.
    const Fd fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return failed(LoadFailure::CannotRead, errno);
    if (::fstat(fd.get(), &st) != 0) return failed(LoadFailure::CannotRead, errno);
    if (S_ISDIR(st.st_mode)) return failed(LoadFailure::Folder, EISDIR);
    if (!S_ISREG(st.st_mode)) return failed(LoadFailure::NotRegular);

    std::vector<uint8_t> data;
    const int error =
        kind == FileKind::Ddc
            // Only the tail, whatever the file's size.
            ? read_at(fd.get(), std::max<off_t>(0, st.st_size - 256), 256, data)
            // Never more than the limit and one byte: enough to tell a file too large.
            : read_at(fd.get(), 0, std::size_t(kMaxLoadSize) + 1, data);
    if (error) return failed(LoadFailure::CannotRead, error);
    return load_edid(std::span<const uint8_t>(data), kind);
}

EdidLoad load_edid(const QString& path) {
    return load_edid(QFile::encodeName(path));
}

EdidLoad load_edid(std::span<const uint8_t> bytes, FileKind kind) {
    if (kind == FileKind::Other) return failed(LoadFailure::WrongKind);
    if (bytes.size() > std::size_t(kMaxLoadSize)) return failed(LoadFailure::TooLarge);
    EdidLoad r;
    switch (kind) {
        case FileKind::Hex:
            r.window = load_hex_file(bytes);
            break;
        case FileKind::Bin:
            r.window = load_bin_file(bytes);
            break;
        case FileKind::Ddc:
            r.window = load_ddc_file(bytes.last(std::min<std::size_t>(bytes.size(), 256)));
            break;
        case FileKind::Other:
            break;
    }
    if (!r.window.file_ok) {
        r.failure = LoadFailure::DataError;
    } else if (!r.window.text || r.window.text->empty()) {
        // A ".hex" file of comments, empty lines or no hex digits at all: the window shows
        // it empty, but an image of FF from it would erase a sink's EDID.
        r.failure = LoadFailure::NoBytes;
    } else {
        win2buff(*r.window.text, r.image, true);
    }
    return r;
}

}  // namespace velmar::edid
