/*
 * Starts the simulator as a child process with its log in a fresh temporary folder, takes the pty
 * path from the first line it prints, and reads that log file. The constructor's failure path, the
 * destructor and stop() all end the process through terminate, then kill. ComFolder only places a
 * COMn symlink to a device in its own temporary folder.
 */
#include "support/sim_process.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace velmar::test {

SimProcess::SimProcess(const QStringList& args, int start_timeout_ms)
    : proc_(std::make_unique<QProcess>()) {
    if (!dir_.isValid()) {
        error_ = "no temporary folder";
        return;
    }
    log_path_ = dir_.filePath("sim.log");
    // stderr goes straight to the test's output, while stdout stays readable for the path line.
    proc_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proc_->start(QStringLiteral(VELMAR_SIM_PATH), QStringList(args) << "--log" << log_path_);
    if (!proc_->waitForStarted(start_timeout_ms)) {
        error_ = "cannot start " VELMAR_SIM_PATH ": " + proc_->errorString();
        return;
    }
    // A second bound, counted after the start, for the path line.
    QDeadlineTimer deadline(start_timeout_ms);
    while (!proc_->canReadLine() && !deadline.hasExpired() && proc_->state() == QProcess::Running)
        proc_->waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    if (!proc_->canReadLine()) {
        error_ = "velmar-sim told no device path";
        stop();
        return;
    }
    path_ = QString::fromLocal8Bit(proc_->readLine()).trimmed();
}

SimProcess::~SimProcess() {
    stop();
}

QStringList SimProcess::log() const {
    QFile f(log_path_);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(f.readAll()).split('\n');
    // Drops the empty piece that follows the final newline.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QStringList SimProcess::wait_log(int n, int timeout_ms) const {
    QDeadlineTimer deadline(timeout_ms);
    QStringList lines = log();
    while (lines.size() < n && !deadline.hasExpired()) {
        // Polls the file every 5 ms.
        QThread::msleep(5);
        lines = log();
    }
    return lines;
}

bool SimProcess::running() const {
    return proc_ && proc_->state() != QProcess::NotRunning;
}

bool SimProcess::wait_exit(int timeout_ms) {
    // A process that has already ended counts as exited.
    if (!running()) return true;
    return proc_->waitForFinished(timeout_ms);
}

void SimProcess::stop() {
    if (!running()) return;
    proc_->terminate();
    if (!proc_->waitForFinished(3000)) {
        proc_->kill();
        proc_->waitForFinished(3000);
    }
}

ComFolder::ComFolder(int n, const QString& device) {
    if (!dir_.isValid()) return;
    link_ = dir_.filePath(QStringLiteral("COM%1").arg(n));
    ok_ = QFile::link(device, link_);
}

}  // namespace velmar::test
