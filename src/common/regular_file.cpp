#include "common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace velmar::common {

namespace {

using Failure = RegularFileRead::Failure;

RegularFileRead failed(Failure why, int error = 0) {
    RegularFileRead r;
    r.failure = why;
    r.error = error;
    return r;
}

RegularFileRead failed_by_system(int error) {
    return failed(error == ENOENT || error == ENOTDIR ? Failure::Missing : Failure::CannotRead,
                  error);
}

// The verdict on what a name leads to; Failure::None for a regular file.
Failure kind_of(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return Failure::Folder;
    if (!S_ISREG(st.st_mode)) return Failure::NotRegular;
    return Failure::None;
}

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

}  // namespace

RegularFileRead read_regular_file(const QByteArray& path, qint64 limit, ReadFrom from) {
    if (path.isEmpty()) return failed(Failure::Missing, ENOENT);
    // Looked at before it is opened: opening a device can already act on it.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return failed_by_system(errno);
    if (const Failure f = kind_of(st); f != Failure::None)
        return failed(f, f == Failure::Folder ? EISDIR : 0);
    // Without waiting, should the name have become a FIFO since the look.
    const Fd fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return failed_by_system(errno);
    if (::fstat(fd.get(), &st) != 0) return failed(Failure::CannotRead, errno);
    if (const Failure f = kind_of(st); f != Failure::None)
        return failed(f, f == Failure::Folder ? EISDIR : 0);
    if (from == ReadFrom::End && st.st_size > limit &&
        ::lseek(fd.get(), off_t(st.st_size - limit), SEEK_SET) < 0)
        return failed(Failure::CannotRead, errno);
    RegularFileRead r;
    if (const int error = read_up_to(fd.get(), limit, r.bytes))
        return failed(Failure::CannotRead, error);
    return r;
}

int read_up_to(int fd, qint64 limit, QByteArray& out) {
    out.clear();
    // Whatever a size said: a file that grows while it is read is still cut off.
    char chunk[64 * 1024];
    while (out.size() < limit) {
        const ssize_t n = ::read(
            fd, chunk, std::size_t(std::min<qint64>(qint64(sizeof chunk), limit - out.size())));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        out.append(chunk, qsizetype(n));
    }
    return 0;
}

int write_all(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        p += n;
        left -= n;
    }
    return 0;
}

QString system_reason(int error) {
    return QString::fromStdString(std::generic_category().message(error));
}

}  // namespace velmar::common
