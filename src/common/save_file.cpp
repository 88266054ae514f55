#include "common/save_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <ctime>
#include <optional>
#include <system_error>

namespace velmar::common {

namespace {

SaveResult failed(int error) {
    return {false, QString::fromStdString(std::generic_category().message(error))};
}

// Holds SIGPIPE back from this thread while it lives: a FIFO whose reader goes away
// part-way then fails the write with "Broken pipe" instead of ending the program.
class SigpipeHeld {
  public:
    SigpipeHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        sigpending(&pending);
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~SigpipeHeld() {
        // Only the signal this save raised is taken away; one that was there before stays.
        if (raised_ && !was_pending_) {
            const timespec now{};
            while (sigtimedwait(&pipe_, nullptr, &now) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

    void note(int error) { raised_ = raised_ || error == EPIPE; }

  private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool was_pending_ = false;
    bool raised_ = false;
};

// Writes all of `bytes` to `fd`; 0, or the errno of the write that failed.
int write_all(int fd, const QByteArray& bytes, SigpipeHeld& held) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            held.note(errno);
            return errno;
        }
        if (n == 0) return EIO;  // a device that takes nothing and says nothing
        p += n;
        left -= n;
    }
    return 0;
}

// A device or a FIFO is written in place, as a shell's redirection writes it: there is no
// folder to put a temporary file in, and replacing it would destroy the device. The open
// does not wait: a FIFO without a reader fails at once ("No such device or address").
// Nothing when the target proved a regular file after all (it was replaced meanwhile).
std::optional<SaveResult> write_in_place(const QByteArray& native, const QByteArray& bytes) {
    const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // Once open, the writes may wait, as for any writer: a slow reader still gets it all.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    int error = 0;
    {
        SigpipeHeld held;
        error = write_all(fd, bytes, held);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return failed(error);
    return SaveResult{true, {}};
}

// The file a chain of symbolic links ends in, which need not exist yet: saving there keeps
// the links. A link's relative target counts from the link's own folder.
QString through_links(const QString& path) {
    QString p = path;
    for (int depth = 0; depth < 40; ++depth) {
        const QByteArray native = QFile::encodeName(p);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(native.constData(), target, sizeof target);
        if (n <= 0 || std::size_t(n) >= sizeof target) return p;
        const QString next = QFile::decodeName(QByteArray(target, n));
        p = QDir::isAbsolutePath(next) ? next : QFileInfo(p).path() + u'/' + next;
    }
    return p;  // a loop: the save then fails as the system says
}

// The whole-file replace of a regular file (or a new one).
SaveResult replace_whole(const QString& path, const QByteArray& bytes) {
    // QSaveFile words this refusal itself, repeating the path; the system's reason is
    // shorter and reads like the others.
    const QFileInfo target(path);
    if (target.exists() && !target.isDir() && !target.isWritable()) return failed(EACCES);

    QSaveFile f(path);
    // A folder that cannot be written while its file can: a plain write still succeeds
    // there, at the cost of the old file should it fail part-way. Qt takes this way only
    // when the temporary file was refused for want of permission.
    f.setDirectWriteFallback(true);
    // Unbuffered, so that a short write (a full disk) shows in write()'s count:
    // through a buffer the flush at commit() can lose the tail unnoticed and
    // rename a cut file over the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return {false, f.errorString()};
    if (f.write(bytes) != bytes.size() || f.error() != QFileDevice::NoError) {
        const QString reason = f.errorString();
        f.cancelWriting();
        return {false, reason};
    }
    if (!f.commit()) return {false, f.errorString()};
    return {true, {}};
}

}  // namespace

SaveResult save_whole_file(const QString& path, const QByteArray& bytes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failed(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            if (auto written = write_in_place(native, bytes)) return *written;
        }
    } else if (errno != ENOENT) {
        return failed(errno);  // "Not a directory", "Permission denied", a link loop
    }
    return replace_whole(through_links(path), bytes);
}

SaveResult save_whole_text(const QString& path, const Text& bytes) {
    return save_whole_file(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

QString cannot_write_text(const QString& path, const SaveResult& failed) {
    return QStringLiteral("Can not write ") + path + QStringLiteral(" : ") + failed.reason;
}

}  // namespace velmar::common
