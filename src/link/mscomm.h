#pragma once

// Stand-in for the serial port control: exactly the properties the link uses,
// on QSerialPort. COMn opens the device that a symlink named "COMn" in the
// program's folder points to, else /dev/ttyS(n-1).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace velmar::link {

class MSComm : public QObject {
    Q_OBJECT
public:
    explicit MSComm(QObject* parent = nullptr);
    ~MSComm() override;

    // Folder searched for COMn links; the program's folder by default.
    void setLinkFolder(const QString& folder);
    QString devicePath(int port) const;

    void setCommPort(int port);
    int CommPort() const;
    void setSettings(const QString& s);  // "19200,N,8,1"
    QString Settings() const;
    bool setPortOpen(bool open);         // false when it failed (the port stays closed)
    bool PortOpen() const;
    int InBufferCount();
    void setInBufferCount(int zero);     // 0 discards pending input
    int OutBufferCount();
    void setOutBufferCount(int zero);    // 0 discards pending output
    void setInputMode(int m);
    void setInputLen(int n);
    bool Output(const QByteArray& bytes);
    QByteArray Input();

signals:
    void portLost();  // the device went away (reported once; the port is closed)

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmar::link
