#pragma once

// Which device each COM number reaches, and how a user is told about it.
//
// COMn is, in this order: the link named "COMn" in the link folder (a fixed mapping the
// user, the simulator and the tests make); else the n-th serial port the system reports,
// USB adapters first; else nothing. On Windows COMn is the system's own COMn.

#include <QString>
#include <functional>
#include <vector>

#include "link/serial_device.h"

namespace velmar::link {

constexpr int kComPorts = 8;  // COM1 to COM8

// A serial port as the system reports it.
struct PortInfo {
    QString name;         // "ttyUSB0"; "COM3" on Windows
    QString location;     // what to open: "/dev/ttyUSB0"
    QString description;  // the system's name for it: "FT232R USB UART"
    bool usb = false;     // it has a USB vendor id: an adapter or an ACM device
};

using PortLister = std::function<std::vector<PortInfo>()>;

// The serial ports the system reports now.
std::vector<PortInfo> system_ports();

// Names with their digit runs compared as numbers: ttyUSB9 before ttyUSB10.
bool natural_less(const QString& a, const QString& b);

// The reported ports in COM order, element 0 being COM1: the ports with a USB vendor id
// first, then the others, each group by name. A PC with one adapter has it as COM1
// whatever built-in ports it lists.
std::vector<PortInfo> com_order(std::vector<PortInfo> ports);

// What a COM number reaches.
struct ComTarget {
    QString device;        // what COMn opens; empty when nothing is behind the number
    QString description;   // the system's name for it, and the link that leads there
    bool present = false;  // the device exists now
};

// What COMn reaches, given the link folder and the reported ports in COM order.
ComTarget com_target(int n, const QString& link_folder, const std::vector<PortInfo>& ordered);

// The device and its description ("/dev/ttyUSB0 · FT232R USB UART"), or that no device
// is behind COMn.
QString com_target_text(int n, const ComTarget& t);

// Why COMn did not open and, where there is a common one, the fix. `targets` are what
// COM1, COM2, ... reach now: a missing device names the other ports that do exist. A port
// that another program holds ends in `retry`, the front end's words for what its user does
// once that program let the port go ("pick the port again").
QString open_failure_text(int n, const OpenError& e, const std::vector<ComTarget>& targets,
                          const QString& retry);

// What a user is told when an open port gave no byte at all to an exchange: the likely
// causes, with the device that was opened.
QString silent_port_text(const QString& device);

}  // namespace velmar::link
