#pragma once

// Runs velmar-sim for a test: starts it on a fresh pseudo-terminal with its
// receive log in a temporary folder, and stops it when the object goes.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace velmar::test {

class SimProcess {
  public:
    // Starts VELMAR_SIM_PATH with args (plus --log); waits for the device path.
    explicit SimProcess(const QStringList& args = {}, int start_timeout_ms = 5000);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // True when the simulator runs and told its device path.
    bool started() const { return !path_.isEmpty(); }
    // Why it did not start (empty when it did).
    const QString& error() const { return error_; }
    // The device to open, e.g. /dev/pts/3.
    const QString& path() const { return path_; }
    const QString& log_path() const { return log_path_; }

    // The receive log as it stands: "WORD TIM023", "RAW 12 4142...", ...
    QStringList log() const;
    // Re-reads the log until it holds at least n lines or timeout_ms passed.
    QStringList wait_log(int n, int timeout_ms = 3000) const;

    bool running() const;
    // Waits for the simulator to end by itself (a hangup fault); true when it did.
    bool wait_exit(int timeout_ms = 3000);
    // SIGTERM, then SIGKILL if it lingers.
    void stop();

  private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> proc_;
    QString path_;
    QString log_path_;
    QString error_;
};

// A temporary folder holding a symlink "COMn" to a device, as the program's
// COM map looks for beside the executable.
class ComFolder {
  public:
    ComFolder(int n, const QString& device);
    bool ok() const { return ok_; }
    QString path() const { return dir_.path(); }
    QString link() const { return link_; }

  private:
    QTemporaryDir dir_;
    QString link_;
    bool ok_ = false;
};

}  // namespace velmar::test
