#pragma once

// The byte port under MSComm: a serial device in the program, an in-memory one in tests.

#include <QByteArray>
#include <QString>
#include <functional>

namespace velmar::link {

enum class Parity { None, Even, Odd, Mark, Space };

// Why a device did not open, in the terms a user can act on.
enum class OpenFailure {
    None,
    PermissionDenied,  // the user may not read and write the device
    Busy,              // another program holds it (a lock file, an exclusive open)
    Missing,           // no such device, or nothing behind the COM number
    NotSerial,         // it exists but is no serial line (a file, a folder, /dev/null)
    Other,             // anything else; the system's own words tell what
};

struct OpenError {
    OpenFailure kind = OpenFailure::None;
    QString device;       // the device tried; empty when no device is behind the number
    QString system_text;  // the system's own words, when it gave any
    QString owner;        // of a device that denied the open
    QString group;
    bool group_may_use = false;  // its group may read and write it
};

struct LineSettings {
    int baud = 9600;
    Parity parity = Parity::None;
    int data_bits = 8;
    int stop_bits = 1;
};

class SerialDevice {
  public:
    virtual ~SerialDevice() = default;

    virtual bool open(const QString& path, const LineSettings& settings) = 0;
    // Why the last open failed.
    virtual OpenError open_error() const = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool apply(const LineSettings& settings) = 0;  // while open

    virtual qint64 bytesAvailable() = 0;
    virtual QByteArray read(qint64 max) = 0;  // max <= 0: everything buffered
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesToWrite() = 0;
    // Pushes pending output toward the line for up to `msecs`, processing no events.
    virtual bool waitForBytesWritten(int msecs) = 0;
    virtual void clearInput() = 0;
    virtual void clearOutput() = 0;

    // Set by the owner: called at most once per opening when the device reports an error
    // that ends the connection; the device is closed before the call.
    std::function<void()> on_lost;
};

}  // namespace velmar::link
