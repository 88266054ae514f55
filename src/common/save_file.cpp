#include "common/save_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <ctime>
#include <optional>

#include "common/regular_file.h"

namespace velmar::common {

namespace {

SaveResult failed(int error) {
    return {false, system_reason(error)};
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
        error = write_all(fd, bytes);
        held.note(error);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return failed(error);
    return SaveResult{true, {}};
}

// The whole-file replace of a regular file (or a new one). QSaveFile follows a chain of
// symbolic links to the file it names, a dangling one included, and replaces that file in
// its own folder: the links stay.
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
    return replace_whole(path, bytes);
}

SaveResult save_whole_text(const QString& path, const Text& bytes) {
    return save_whole_file(path, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

QString cannot_write_text(const QString& path, const SaveResult& failed) {
    return QStringLiteral("Can not write ") + path + QStringLiteral(" : ") + failed.reason;
}

}  // namespace velmar::common
