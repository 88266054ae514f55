#include "link/com_ports.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>
#include <algorithm>

namespace velmar::link {

namespace {

// The name with every digit run widened to a fixed number of digits, so that a plain
// comparison of two keys compares the runs as numbers.
QString natural_key(const QString& name) {
    constexpr qsizetype kWidth = 20;
    QString key;
    for (qsizetype i = 0; i < name.size();) {
        if (!name[i].isDigit()) {
            key += name[i++];
            continue;
        }
        qsizetype end = i;
        while (end < name.size() && name[end].isDigit()) ++end;
        qsizetype first = i;
        while (first < end - 1 && name[first] == u'0') ++first;
        const qsizetype digits = end - first;
        if (digits < kWidth) key += QString(kWidth - digits, u'0');
        key += name.mid(first, digits);
        i = end;
    }
    return key;
}

}  // namespace

std::vector<PortInfo> system_ports() {
    std::vector<PortInfo> out;
    for (const QSerialPortInfo& i : QSerialPortInfo::availablePorts()) {
        PortInfo p;
        p.name = i.portName();
        p.location = i.systemLocation();
        p.description = i.description().isEmpty() ? i.manufacturer() : i.description();
        p.usb = i.hasVendorIdentifier();
        out.push_back(p);
    }
    return out;
}

bool natural_less(const QString& a, const QString& b) {
    const int c = natural_key(a).compare(natural_key(b));
    // Names equal as numbers ("ttyS01", "ttyS1") still have one order.
    return c != 0 ? c < 0 : a < b;
}

std::vector<PortInfo> com_order(std::vector<PortInfo> ports) {
    std::stable_sort(ports.begin(), ports.end(), [](const PortInfo& a, const PortInfo& b) {
        if (a.usb != b.usb) return a.usb;
        return natural_less(a.name, b.name);
    });
    return ports;
}

ComTarget com_target(int n, [[maybe_unused]] const QString& link_folder,
                     const std::vector<PortInfo>& ordered) {
    ComTarget t;
#ifdef Q_OS_WIN
    // Windows names its serial ports COMn itself, and Qt opens that name as it is.
    t.device = QStringLiteral("COM%1").arg(n);
    for (const PortInfo& p : ordered) {
        if (p.name.compare(t.device, Qt::CaseInsensitive) != 0) continue;
        t.description = p.description;
        t.present = true;
    }
    return t;
#else
    // No folder, no links: an empty folder would otherwise be the current directory.
    const QString link = QDir(link_folder).filePath(QStringLiteral("COM%1").arg(n));
    const QFileInfo fi(link);
    if (!link_folder.isEmpty() && (fi.isSymLink() || fi.exists())) {
        // Open what the link points to, so that the device's lock is the same whichever
        // name reaches it. A dangling link still names the user's choice: opening it fails
        // rather than falling back to another device.
        const QString canonical = fi.canonicalFilePath();
        t.present = !canonical.isEmpty();
        t.device = t.present ? canonical : fi.symLinkTarget();
        QStringList desc;
        for (const PortInfo& p : ordered)
            if (p.location == t.device && !p.description.isEmpty()) desc << p.description;
        if (fi.isSymLink()) desc << QStringLiteral("link ") + link;
        t.description = desc.join(QStringLiteral(", "));
        return t;
    }
    if (n >= 1 && n <= static_cast<int>(ordered.size())) {
        const PortInfo& p = ordered[static_cast<std::size_t>(n - 1)];
        t.device = p.location;
        t.description = p.description;
        t.present = true;
    }
    return t;
#endif
}

QString com_target_text(int n, const ComTarget& t) {
    if (t.device.isEmpty()) return QStringLiteral("No device behind COM%1").arg(n);
    QString s = t.device;
    if (!t.description.isEmpty()) s += QStringLiteral(" \u00b7 ") + t.description;
    if (!t.present) s += QStringLiteral(" (not present)");
    return s;
}

QString open_failure_text(int n, const OpenError& e, const std::vector<ComTarget>& targets,
                          const QString& retry) {
    switch (e.kind) {
        case OpenFailure::PermissionDenied:
            // Serial devices usually belong to a group (dialout on Debian and Ubuntu) that
            // may read and write them; a user joins it once. Joining root is no fix.
            if (e.group_may_use && !e.group.isEmpty() && e.group != QLatin1String("root"))
                return QStringLiteral(
                           "Permission denied on %1. Its group %2 may use it: join "
                           "that group with\n    sudo usermod -aG %2 $USER\nthen log "
                           "out and in again.")
                    .arg(e.device, e.group);
            if (!e.owner.isEmpty())
                return QStringLiteral("Permission denied on %1 (owner %2, group %3).")
                    .arg(e.device, e.owner, e.group);
            return QStringLiteral("Permission denied on %1.").arg(e.device);
        case OpenFailure::Busy:
            return QStringLiteral(
                       "%1 is locked or busy in another program. Close that program, then %2.")
                .arg(e.device, retry);
        case OpenFailure::Missing: {
            QString s = e.device.isEmpty() ? QStringLiteral("No device behind COM%1.").arg(n)
                                           : QStringLiteral("No such device: %1.").arg(e.device);
            QStringList present;
            for (int i = 1; i <= static_cast<int>(targets.size()); ++i) {
                const ComTarget& t = targets[static_cast<std::size_t>(i - 1)];
                if (t.present && i != n)
                    present << QStringLiteral("COM%1: %2").arg(i).arg(t.device);
            }
            if (present.isEmpty()) return s + QStringLiteral("\nNo serial port is present.");
            return s + QStringLiteral("\nPorts present: ") + present.join(QStringLiteral(", ")) +
                   u'.';
        }
        case OpenFailure::NotSerial:
            if (e.system_text.isEmpty())
                return QStringLiteral("%1 is not a serial device.").arg(e.device);
            return QStringLiteral("%1 is not a serial device (%2).").arg(e.device, e.system_text);
        case OpenFailure::None:
        case OpenFailure::Other:
            break;
    }
    if (e.system_text.isEmpty()) return QStringLiteral("%1 did not open.").arg(e.device);
    return QStringLiteral("%1 did not open: %2.").arg(e.device, e.system_text);
}

QString silent_port_text(const QString& device) {
    return QStringLiteral(
               "No answer from the generator on %1. Check that it is switched on, that its "
               "cable is on this port, and that no other device is connected here.")
        .arg(device);
}

}  // namespace velmar::link
