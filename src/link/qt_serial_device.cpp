#include "link/qt_serial_device.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace velmar::link {

namespace {

// Why QSerialPort did not open `path`. Its own error cannot say it alone: it reports a
// permission error both for a device the user may not open and for one locked by another
// program, so the device itself is looked at.
OpenError classify(const QString& path, QSerialPort::SerialPortError qt_error,
                   const QString& qt_text) {
    OpenError e;
    e.device = path;
    e.system_text = qt_text;
    e.kind = OpenFailure::Other;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        e.system_text = qt_error_string(errno);
        e.kind = OpenFailure::Missing;
        return e;
    }
    if (!S_ISCHR(st.st_mode)) {
        e.kind = OpenFailure::NotSerial;
        return e;
    }
    if (::access(name.constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        e.system_text = qt_error_string(EACCES);
        e.kind = OpenFailure::PermissionDenied;
        if (const passwd* pw = ::getpwuid(st.st_uid)) e.owner = QString::fromLocal8Bit(pw->pw_name);
        if (const group* gr = ::getgrgid(st.st_gid)) e.group = QString::fromLocal8Bit(gr->gr_name);
        e.group_may_use = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
        return e;
    }
#endif
    switch (qt_error) {
        case QSerialPort::PermissionError:
            // The user may use the device (or the system does not say otherwise): what
            // stopped the open is a lock file or an exclusive open of another program.
            e.kind = OpenFailure::Busy;
            break;
        case QSerialPort::DeviceNotFoundError:
            e.kind = OpenFailure::Missing;  // a device node with nothing behind it
            break;
        case QSerialPort::UnsupportedOperationError:
            e.kind = OpenFailure::NotSerial;  // the terminal calls failed on it
            break;
        default:
            break;
    }
    return e;
}

QSerialPort::Parity to_qt(Parity p) {
    switch (p) {
        case Parity::Even:
            return QSerialPort::EvenParity;
        case Parity::Odd:
            return QSerialPort::OddParity;
        case Parity::Mark:
            return QSerialPort::MarkParity;
        case Parity::Space:
            return QSerialPort::SpaceParity;
        case Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

}  // namespace

QtSerialDevice::QtSerialDevice() {
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError e) { on_error(e); });
}

QtSerialDevice::~QtSerialDevice() {
    on_lost = nullptr;
    port_.close();
}

bool QtSerialDevice::open(const QString& path, const LineSettings& settings) {
    port_.setPortName(path);
    lost_ = false;
    error_ = {};
    // DTR and RTS are left alone: the line has no handshaking, and setting them fails on
    // a pseudo-terminal.
    if (!port_.open(QIODevice::ReadWrite)) {
        error_ = classify(path, port_.error(), port_.errorString());
        return false;
    }
    if (!apply(settings)) {
        error_.kind = OpenFailure::Other;  // it opened: the line settings were refused
        error_.device = path;
        error_.system_text = port_.errorString();
        port_.close();
        return false;
    }
    return true;
}

OpenError QtSerialDevice::open_error() const {
    return error_;
}

void QtSerialDevice::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialDevice::isOpen() const {
    return port_.isOpen();
}

bool QtSerialDevice::apply(const LineSettings& s) {
    return port_.setBaudRate(s.baud) &&
           port_.setDataBits(static_cast<QSerialPort::DataBits>(s.data_bits)) &&
           port_.setParity(to_qt(s.parity)) &&
           port_.setStopBits(s.stop_bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

qint64 QtSerialDevice::bytesAvailable() {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

QByteArray QtSerialDevice::read(qint64 max) {
    if (!port_.isOpen()) return {};
    return max > 0 ? port_.read(max) : port_.readAll();
}

bool QtSerialDevice::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    if (port_.write(bytes) != bytes.size()) return false;
    port_.flush();  // hand the bytes to the driver now rather than at the next event pass
    return true;
}

qint64 QtSerialDevice::bytesToWrite() {
    return port_.isOpen() ? port_.bytesToWrite() : 0;
}

bool QtSerialDevice::waitForBytesWritten(int msecs) {
    return port_.isOpen() && port_.waitForBytesWritten(msecs);
}

void QtSerialDevice::clearInput() {
    if (port_.isOpen()) port_.clear(QSerialPort::Input);
}

void QtSerialDevice::clearOutput() {
    if (port_.isOpen()) port_.clear(QSerialPort::Output);
}

void QtSerialDevice::on_error(QSerialPort::SerialPortError e) {
    // A vanished device makes QSerialPort report the same error over and over from its
    // notifier; close at the first report so the loop stops, and tell the owner once.
    const bool fatal = e == QSerialPort::ResourceError || e == QSerialPort::ReadError ||
                       e == QSerialPort::WriteError;
    if (!fatal || lost_ || !port_.isOpen()) return;
    lost_ = true;
    port_.close();
    if (on_lost) on_lost();
}

}  // namespace velmar::link
