#include "link/qt_serial_device.h"

namespace velmar::link {

namespace {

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
    // DTR and RTS are left alone: the line has no handshaking, and setting them fails on
    // a pseudo-terminal.
    if (!port_.open(QIODevice::ReadWrite)) return false;
    if (!apply(settings)) {
        port_.close();
        return false;
    }
    return true;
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
