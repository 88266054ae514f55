#pragma once

// A pseudo-terminal with nothing on its other side: the slave is a serial device as good as
// an adapter's, which opens and takes bytes, and no byte ever comes back. Header-only.

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <cstdlib>

namespace velmar::test {

class Pty {
  public:
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
        if (const char* name = ::ptsname(master_)) path_ = QString::fromLocal8Bit(name);
    }
    ~Pty() {
        if (master_ >= 0) ::close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    // The slave's path; empty when no pseudo-terminal could be made.
    const QString& path() const { return path_; }

  private:
    int master_ = -1;
    QString path_;
};

}  // namespace velmar::test
