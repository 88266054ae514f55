/*
 * Implements SerialDevice on the one QSerialPort it owns: open names the port, opens it and
 * applies the line settings, and the port's errors reach on_error, which closes the port at the
 * first fatal one and calls on_lost once per opening.
 */
#pragma once

// SerialDevice on QSerialPort.

#include <QSerialPort>

#include "link/serial_device.h"

namespace velmar::link {

class QtSerialDevice : public SerialDevice {
  public:
    QtSerialDevice();
    ~QtSerialDevice() override;

    bool open(const QString& path, const LineSettings& settings) override;
    OpenError open_error() const override;
    void close() override;
    bool isOpen() const override;
    bool apply(const LineSettings& settings) override;
    qint64 bytesAvailable() override;
    QByteArray read(qint64 max) override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesToWrite() override;
    bool waitForBytesWritten(int msecs) override;
    void clearInput() override;
    void clearOutput() override;

  private:
    void on_error(QSerialPort::SerialPortError error);

    QSerialPort port_;
    // Why the last open failed; cleared when an open starts.
    OpenError error_;
    bool lost_ = false;  // an error closed the port; later repeats of it are ignored
};

}  // namespace velmar::link
