/*
 * Keeps the port's choice of device (a COM number or a path), its line settings and read length,
 * and passes byte traffic to a replaceable SerialDevice, each byte call giving zero, empty or
 * false while the port is closed. setPortOpen resolves the device: the path when one is set, else
 * com_target for the number over the link folder and the ordered port listing, recording an
 * OpenError on failure. Settings taken while closed reach the device at its next open; a loss the
 * device reports arrives later as a queued portLost.
 */
#include "link/mscomm.h"

#include <QStringList>
#include <climits>
#include <optional>

#include "link/qt_serial_device.h"

namespace velmar::link {

namespace {

// Needs exactly four comma-separated fields, each trimmed, the parity letter in either case:
// "19200, n ,8,1" gives 19200 baud, no parity, 8 data bits, 1 stop bit. A baud of zero or below,
// data bits outside 5 to 8, stop bits other than 1 or 2, or a field that is no whole number, such
// as "1.5", gives nothing.
std::optional<LineSettings> parse_settings(const QString& text) {
    const QStringList f = text.split(QLatin1Char(','));
    if (f.size() != 4) return std::nullopt;
    bool ok = false;
    LineSettings s;
    s.baud = f[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0) return std::nullopt;
    const QString p = f[1].trimmed().toUpper();
    if (p == QLatin1String("N"))
        s.parity = Parity::None;
    else if (p == QLatin1String("E"))
        s.parity = Parity::Even;
    else if (p == QLatin1String("O"))
        s.parity = Parity::Odd;
    else if (p == QLatin1String("M"))
        s.parity = Parity::Mark;
    else if (p == QLatin1String("S"))
        s.parity = Parity::Space;
    else
        return std::nullopt;
    s.data_bits = f[2].trimmed().toInt(&ok);
    if (!ok || s.data_bits < 5 || s.data_bits > 8) return std::nullopt;
    s.stop_bits = f[3].trimmed().toInt(&ok);
    if (!ok || (s.stop_bits != 1 && s.stop_bits != 2)) return std::nullopt;
    return s;
}

}  // namespace

struct MSComm::Impl {
    std::unique_ptr<SerialDevice> device;
    QString link_folder;  // empty: no COMn links are looked for
    PortLister lister = system_ports;
    OpenError error;
    QString opened;  // the device the port has open
    QString path;    // opened in place of COMn when not empty
    int port = 1;
    // Agrees with LineSettings' defaults, so Settings() and the line used at the first open match
    // before any setSettings.
    QString settings = QStringLiteral("9600,N,8,1");
    LineSettings line;
    int input_mode = 0;
    int input_len = 0;

    bool hold_listing = false;
    std::optional<std::vector<PortInfo>> held;  // the listing that serves while held

    const QString& folder() const { return link_folder; }
    // With a listing held, the copy serves and the lister is not called; otherwise the lister runs
    // (an empty listing when none is set), com_order sorts the result, and under a hold that
    // result becomes the held copy.
    std::vector<PortInfo> ordered() {
        if (held) return *held;
        std::vector<PortInfo> o = com_order(lister ? lister() : std::vector<PortInfo>{});
        if (hold_listing) held = o;
        return o;
    }
};

MSComm::MSComm(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {
    setDevice(std::make_unique<QtSerialDevice>());
}

MSComm::~MSComm() {
    if (d->device) {
        d->device->on_lost = nullptr;
        d->device->close();
    }
}

// A null device is allowed: PortOpen is then false and setPortOpen fails without recording an
// error.
void MSComm::setDevice(std::unique_ptr<SerialDevice> device) {
    if (d->device) {
        d->device->on_lost = nullptr;
        d->device->close();
    }
    d->device = std::move(device);
    // Queued: the device may report from deep inside its own call, and whoever handles
    // the loss should see a port that has finished closing.
    if (d->device)
        d->device->on_lost = [this] {
            QMetaObject::invokeMethod(this, &MSComm::portLost, Qt::QueuedConnection);
        };
}

void MSComm::setLinkFolder(const QString& folder) {
    d->link_folder = folder;
}

void MSComm::setPortLister(PortLister lister) {
    d->lister = std::move(lister);
}

// Starting and ending a hold both drop the held listing, so a new hold lists the ports afresh
// once.
void MSComm::holdPortListing(bool hold) {
    d->hold_listing = hold;
    d->held.reset();
}

std::vector<ComTarget> MSComm::targets() const {
    const QString folder = d->folder();
    const std::vector<PortInfo> ordered = d->ordered();
    std::vector<ComTarget> out;
    for (int n = 1; n <= kComPorts; ++n) {
        ComTarget t = com_target(n, folder, ordered);
        // The system may leave out a port that this program holds open (its probe cannot
        // open it); the number still leads to the device in use.
        if (PortOpen() && n == d->port && t.device != d->opened) t = ComTarget{d->opened, {}, true};
        out.push_back(t);
    }
    return out;
}

OpenError MSComm::openError() const {
    return d->error;
}

// setCommPort(0) gives false with openError().kind Missing, even on an open port; setCommPort(3)
// on an open port gives false, leaving CommPort and the error unchanged.
bool MSComm::setCommPort(int port) {
    if (port < 1) {
        d->error = {};
        d->error.kind = OpenFailure::Missing;  // no number, no device
    }
    if (port < 1 || PortOpen()) return false;
    d->port = port;
    return true;
}

void MSComm::setPortPath(const QString& path) {
    d->path = path;
}

const QString& MSComm::PortPath() const {
    return d->path;
}

int MSComm::CommPort() const {
    return d->port;
}

// While open, the device must take the new line first; if it refuses, the text and the stored line
// stay as they were.
bool MSComm::setSettings(const QString& s) {
    const auto parsed = parse_settings(s);
    if (!parsed) return false;
    if (PortOpen() && !d->device->apply(*parsed)) return false;
    d->settings = s;
    d->line = *parsed;
    return true;
}

QString MSComm::Settings() const {
    return d->settings;
}

// Closing returns true whether or not anything was open. An open on an open port is refused with
// the last error kept. A number with nothing behind it fails as Missing with no device named; a
// failure the device reports without a kind counts as Other, and the tried device is named when
// the error names none.
bool MSComm::setPortOpen(bool open) {
    if (!d->device) return false;
    if (!open) {
        d->device->close();
        return true;
    }
    if (d->device->isOpen()) return false;  // already open: the control refuses
    d->error = {};
    const ComTarget t = d->path.isEmpty() ? com_target(d->port, d->folder(), d->ordered())
                                          : ComTarget{d->path, {}, true};
    if (t.device.isEmpty()) {
        d->error.kind = OpenFailure::Missing;
        return false;
    }
    if (!d->device->open(t.device, d->line)) {
        d->error = d->device->open_error();
        if (d->error.kind == OpenFailure::None) d->error.kind = OpenFailure::Other;
        if (d->error.device.isEmpty()) d->error.device = t.device;
        return false;
    }
    // Kept after a close: targets() and OpenedDevice go by the last successful open.
    d->opened = t.device;
    return true;
}

bool MSComm::PortOpen() const {
    return d->device && d->device->isOpen();
}

const QString& MSComm::OpenedDevice() const {
    return d->opened;
}

int MSComm::InBufferCount() {
    if (!PortOpen()) return 0;
    return static_cast<int>(std::min<qint64>(d->device->bytesAvailable(), INT_MAX));
}

void MSComm::setInBufferCount(int zero) {
    if (zero == 0 && PortOpen()) d->device->clearInput();
}

int MSComm::OutBufferCount() {
    if (!PortOpen()) return 0;
    return static_cast<int>(std::min<qint64>(d->device->bytesToWrite(), INT_MAX));
}

void MSComm::setOutBufferCount(int zero) {
    if (zero == 0 && PortOpen()) d->device->clearOutput();
}

void MSComm::setInputMode(int m) {
    d->input_mode = m;
}
int MSComm::InputMode() const {
    return d->input_mode;
}
void MSComm::setInputLen(int n) {
    d->input_len = n < 0 ? 0 : n;
}
int MSComm::InputLen() const {
    return d->input_len;
}

bool MSComm::Output(const QByteArray& bytes) {
    return PortOpen() && d->device->write(bytes);
}

QByteArray MSComm::Input() {
    if (!PortOpen()) return {};
    return d->device->read(d->input_len);
}

bool MSComm::waitForBytesWritten(int msecs) {
    return PortOpen() && d->device->waitForBytesWritten(msecs);
}

}  // namespace velmar::link
