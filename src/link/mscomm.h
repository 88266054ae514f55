#pragma once

// Stand-in for the serial port control: exactly the properties the link uses,
// on QSerialPort. COMn opens what com_target gives: the "COMn" link in the link
// folder, else the n-th of the system's serial ports (see com_ports.h).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

#include "link/com_ports.h"
#include "link/serial_device.h"

namespace velmar::link {

class MSComm : public QObject {
    Q_OBJECT
  public:
    explicit MSComm(QObject* parent = nullptr);
    ~MSComm() override;

    // Replaces the byte port (closing the current one); tests put an in-memory port here.
    void setDevice(std::unique_ptr<SerialDevice> device);

    // Folder searched for COMn links (the settings file's folder); none until set.
    void setLinkFolder(const QString& folder);
    // The serial ports the COM numbers lead to: the system's by default, a fixed list in tests.
    void setPortLister(PortLister lister);
    // What COM1 to COM8 reach now, the system's ports listed afresh. The open port's entry
    // is the device it opened, even when the listing no longer shows it while it is held.
    std::vector<ComTarget> targets() const;
    // While held, the first listing of the system's ports serves every open and targets()
    // until the hold ends: listing them probes each built-in port and takes a while.
    void holdPortListing(bool hold);

    bool setCommPort(int port);  // false for a number below 1 or while the port is open
    // A device opened by its path in place of COMn; empty: COMn.
    void setPortPath(const QString& path);
    const QString& PortPath() const;
    int CommPort() const;
    bool setSettings(const QString& s);  // "19200,N,8,1"; false when it does not parse
    QString Settings() const;
    bool setPortOpen(bool open);  // false when it failed (the port stays closed)
    bool PortOpen() const;
    // The device the last successful open opened: a COMn link's target, or the path.
    const QString& OpenedDevice() const;
    // Why the last setPortOpen(true), or a refused setCommPort, failed.
    OpenError openError() const;
    int InBufferCount();
    void setInBufferCount(int zero);  // 0 discards pending input
    int OutBufferCount();
    void setOutBufferCount(int zero);  // 0 discards pending output
    void setInputMode(int m);
    int InputMode() const;
    void setInputLen(int n);
    int InputLen() const;
    bool Output(const QByteArray& bytes);  // false when nothing could be queued
    QByteArray Input();                    // InputLen bytes at most, everything when 0
    // Pushes pending output toward the line for up to `msecs`, processing no events.
    bool waitForBytesWritten(int msecs);

  signals:
    void portLost();  // the device went away (reported once; the port is closed)

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmar::link
