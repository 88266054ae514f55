#include "link/link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "common/clock.h"
#include "link/mscomm.h"

namespace velmar::link {

namespace {

constexpr int kBaud = 19200;
constexpr int kTickMs = 20;
constexpr int kDrainBaseMs = 1000;
constexpr int kReplySize = 6;  // a normal reply

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// How many CR and LF bytes begin `bytes`.
int leading_line_ends(const QByteArray& bytes) {
    int n = 0;
    while (n < bytes.size() && (bytes[n] == '\r' || bytes[n] == '\n')) ++n;
    return n;
}

}  // namespace

bool bulk_row(const CompletionContext& ctx) {
    if (!ctx.bulk_update) return false;
    switch (ctx.panel) {
        case 2:
        case 3:
        case 4:
        case 5:
            return true;
        case 1:
            return ctx.pattern_selected == 41;
        default:
            return false;
    }
}

bool apply_completion(const CompletionContext& ctx, const QByteArray& rx_text, int rx_count,
                      bool rx_done) {
    if (ctx.bulk_update) {
        // Bulk replies are judged by length only.
        auto at_least = [&](long long n) { return rx_count >= n ? true : rx_done; };
        switch (ctx.panel) {
            case 2:
                return at_least(6LL * ctx.timing_count);
            case 3:
                return at_least(6LL * ctx.pattern_count);
            case 5:
                return at_least(768);
            case 1:
                if (ctx.pattern_selected == 41) return at_least(18);
                break;
            case 4:
                return at_least(18);
            default:
                break;
        }
    }
    if (rx_count < 6) return rx_done;
    // Characters 4 to 6 of the whole reply, however much has arrived.
    return rx_text.size() >= 6 && is_digit(rx_text[3]) && is_digit(rx_text[4]) &&
           is_digit(rx_text[5]);
}

double wire_time_ms(int bytes) {
    return 10.0 * std::max(bytes, 0) * 1000.0 / kBaud;
}

int wire_ms(int bytes) {
    const long long bits = 10LL * std::max(bytes, 0);
    return static_cast<int>((bits * 1000 + kBaud - 1) / kBaud);
}

struct Link::Impl {
    common::Ui& ui;
    std::function<CompletionContext()> context;
    MSComm* comm = nullptr;   // child of the link
    QTimer* timer = nullptr;  // child of the link
    common::ExchangeObserver* observer = nullptr;
    int depth = 0;                // nesting of Exchange
    uint32_t last_tx_ms = 0;      // timeGetTime when the last byte sent leaves the line
    bool raw_block_open = false;  // the generator may be collecting a raw block
    QString retry_words = QStringLiteral("pick the port again");
    bool silent = false;        // the last exchange got no byte at all
    bool silence_told = false;  // since the port opened

    // The reply state.
    int com_port = 0;
    bool port_open = false;
    QByteArray rx_text;
    int rx_count = 0;
    bool rx_done = false;

    Impl(common::Ui& u, std::function<CompletionContext()> c) : ui(u), context(std::move(c)) {}
    CompletionContext ctx() const { return context ? context() : CompletionContext{}; }
};

Link::Link(common::Ui& ui, std::function<CompletionContext()> context, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(ui, std::move(context))) {
    d->comm = new MSComm(this);
    d->timer = new QTimer(this);
    d->timer->setInterval(kTickMs);
    connect(d->timer, &QTimer::timeout, this, &Link::tim_rx_Timer);
    connect(d->comm, &MSComm::portLost, this, &Link::on_port_lost);
}

Link::~Link() {
    d->timer->stop();
    d->observer = nullptr;
}

void Link::set_device(std::unique_ptr<SerialDevice> device) {
    d->comm->setDevice(std::move(device));
}
void Link::set_link_folder(const QString& folder) {
    d->comm->setLinkFolder(folder);
}
void Link::set_port_lister(PortLister lister) {
    d->comm->setPortLister(std::move(lister));
}
void Link::set_port_path(const QString& path) {
    d->comm->setPortPath(path);
}
void Link::set_observer(common::ExchangeObserver* observer) {
    d->observer = observer;
}
void Link::set_retry_words(const QString& words) {
    d->retry_words = words;
}
std::vector<ComTarget> Link::com_targets() const {
    return d->comm->targets();
}

int Link::com_port() const {
    return d->com_port;
}
bool Link::port_open() const {
    return d->port_open;
}
const QByteArray& Link::rx_text() const {
    return d->rx_text;
}
int Link::rx_count() const {
    return d->rx_count;
}
bool Link::rx_done() const {
    return d->rx_done;
}
bool Link::rx_timer_active() const {
    return d->timer->isActive();
}

QString Link::silent_port_note() {
    if (!d->silent || d->silence_told) return {};
    d->silence_told = true;
    return silent_port_text(d->comm->OpenedDevice());
}

MSComm& Link::MSComm1() {
    return *d->comm;
}

void Link::set_look(PortLook look) {
    emit portLookChanged(look);
}

void Link::process_events() {
    Exchange hold(*this);
    QCoreApplication::processEvents();
}

void Link::start_timer() {
    d->timer->start();
}
void Link::stop_timer() {
    d->timer->stop();
}

void Link::set_com_port(int port) {
    d->com_port = port;
}

void Link::set_comm() {
    MSComm& c = *d->comm;
    // One listing of the system's ports serves the open and what shows with it (the port
    // labels, or the box's detail); the labels after the box list them again, as the user
    // may have plugged a device in meanwhile.
    c.holdPortListing(true);
    bool ok = true;
    const bool by_path = !c.PortPath().isEmpty();
    if (d->port_open) ok = c.setPortOpen(false);
    ok = ok && (by_path || c.setCommPort(d->com_port));
    ok = ok && c.setSettings(QStringLiteral("19200,N,8,1"));
    ok = ok && c.setPortOpen(true);
    if (ok) {
        c.setInBufferCount(0);
        c.setOutBufferCount(0);
        c.setInputMode(1);
        c.setInputLen(0);
        d->port_open = true;
        d->silent = false;
        d->silence_told = false;
        set_look(PortLook::Open);
        c.holdPortListing(false);
        process_events();
        return;
    }
    if (c.PortOpen()) c.setPortOpen(false);
    d->port_open = false;
    d->silent = false;
    const QString port =
        by_path ? c.PortPath()
                : QStringLiteral("COM") + QLatin1Char(' ') + QString::number(d->com_port);
    const QString why = open_failure_text(d->com_port, c.openError(), c.targets(), d->retry_words);
    // The port row behind the box shows the failed port as the box tells it, not the
    // device that was open before and a green Connect.
    set_look(PortLook::Failed);
    process_events();
    d->ui.message(QStringLiteral("RS232 can not work on ") + port + QStringLiteral(": !"),
                  common::MsgIcon::None, common::MsgButtons::Ok, why);
    c.holdPortListing(false);
    emit comTargetsChanged();
    process_events();
}

void Link::cbo_com_Click(int index) {
    d->com_port = index + 1;
    set_comm();
}

void Link::cmd_conn_Click() {
    set_comm();
}

void Link::cmd_disconn_Click() {
    if (!d->port_open) return;
    honour_raw_block_guard();  // see close_port
    d->comm->setPortOpen(false);
    d->port_open = false;
    set_look(PortLook::Closed);
}

void Link::close_port() {
    // Closing a port that is not open is no error. A generator that may still be collecting
    // a raw block must see the line quiet first: whatever opens the port next (this program
    // started again, another one) would otherwise feed its first words into the block.
    honour_raw_block_guard();
    d->timer->stop();
    d->comm->setPortOpen(false);
}

void Link::on_port_lost() {
    // The device went away outside set_comm: as after Disconnect, and the pending wait
    // (if any) ends without a reply.
    d->timer->stop();
    d->silent = false;
    if (!d->port_open) return;
    d->port_open = false;
    d->rx_done = false;
    set_look(PortLook::Closed);
}

bool Link::drain_output() {
    honour_raw_block_guard();
    MSComm& c = *d->comm;
    const int pending = c.OutBufferCount();
    if (pending == 0) return c.PortOpen();
    // No events are processed here, so no user input and no timer tick runs; a device
    // that does not take its bytes within the bound fails the exchange instead of
    // holding the program.
    const qint64 budget = kDrainBaseMs + wire_ms(pending);
    QElapsedTimer t;
    t.start();
    while (c.OutBufferCount() > 0) {
        const qint64 left = budget - t.elapsed();
        if (left <= 0 || !c.PortOpen()) {
            c.setOutBufferCount(0);  // stale bytes would reach the generator as garbage later
            return false;
        }
        c.waitForBytesWritten(static_cast<int>(std::min<qint64>(left, 50)));
    }
    return c.PortOpen();
}

void Link::clear_reply() {
    d->rx_count = 0;
    d->rx_text.clear();
    d->rx_done = false;
}

bool Link::wait_done(int delays, float seconds, bool restart) {
    int seen = d->rx_count;
    for (int n = 0; n < delays; ++n) {
        if (d->rx_done || !d->port_open || !d->comm->PortOpen()) break;
        common::delay(seconds);
        // A reply still arriving is not timed out: at 19200 baud the 768 characters of the
        // autorun records take 400 ms, longer than 151 one-millisecond delays. The count
        // starts again on new bytes only while they can still make a reply: before six
        // have come, or while a bulk row decides by length (and below the cap). A line
        // that keeps sending garbage after six bytes times out as if it were silent.
        if (restart && d->rx_count > seen && d->rx_count < kRxCap &&
            (seen < 6 || bulk_row(d->ctx())))
            n = -1;
        seen = d->rx_count;
    }
    if (!d->port_open || !d->comm->PortOpen()) d->rx_done = false;
    return d->rx_done;
}

bool Link::output(const QByteArray& bytes) {
    // The output buffer is empty here (drained first), so the bytes go out now.
    d->last_tx_ms = common::timeGetTime() + static_cast<uint32_t>(wire_ms(bytes.size()));
    return d->comm->Output(bytes);
}

void Link::guard_raw_block() {
    d->raw_block_open = true;
}

void Link::honour_raw_block_guard() {
    // A line that is not open carries nothing into the block; the guard waits for the next
    // send on it.
    if (!d->raw_block_open || !d->port_open || !d->comm->PortOpen()) return;
    Exchange exchange(*this);
    // Signed: the last byte may still be on the line.
    auto quiet = [this] { return static_cast<int32_t>(common::timeGetTime() - d->last_tx_ms); };
    while (d->raw_block_open && quiet() < kRawBlockGuardMs)
        common::delay(static_cast<float>(kRawBlockGuardMs - quiet()) / 1000.0f);
    d->raw_block_open = false;
}

void Link::send_wait(const QByteArray& cmd) {
    send_attempts(cmd, 2);
}

void Link::send_wait_once(const QByteArray& cmd) {
    send_attempts(cmd, 1);
}

void Link::send_attempts(const QByteArray& cmd, int attempts) {
    d->rx_done = false;
    d->silent = false;
    if (d->port_open && !d->comm->PortOpen()) on_port_lost();  // gone without a report
    if (!d->port_open) {
        d->ui.message(QStringLiteral("RS232 is disconnected !"), common::MsgIcon::Critical,
                      common::MsgButtons::Ok);
        return;
    }
    Exchange exchange(*this);
    MSComm& c = *d->comm;
    // The generator takes much longer to answer a reset than any other word.
    const int delays = cmd == "RST001" ? 801 : 151;
    bool sent = false, heard = false;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        clear_reply();
        if (!drain_output()) break;
        c.setInBufferCount(0);  // input from before the send is not the reply
        if (!output(cmd)) break;
        sent = true;
        start_timer();
        wait_done(delays, 0.001f, true);
        heard = heard || d->rx_count > 0;
        if (!d->ctx().bulk_update && d->rx_text.left(3) != cmd.left(3)) d->rx_done = false;
        if (d->rx_done || !d->port_open) break;
        // A bulk reply that stalled part-way is not asked for again: the rest of it would
        // arrive ahead of the new one and shift every record after it.
        if (d->rx_count > 0 && bulk_row(d->ctx())) break;
    }
    d->silent = sent && !heard && !d->rx_done && d->port_open;
    stop_timer();
    process_events();
}

void Link::send_nowait(const QByteArray& cmd) {
    d->silent = false;
    if (d->port_open && !d->comm->PortOpen()) on_port_lost();  // gone without a report
    if (!d->port_open) {
        d->ui.message(QStringLiteral("RS232 is disconnected !"), common::MsgIcon::Critical,
                      common::MsgButtons::Ok);
        return;
    }
    if (!drain_output()) return;
    d->comm->setInBufferCount(0);
    output(cmd.left(6));
}

bool Link::tx_byte(uint8_t b) {
    if (!drain_output()) return false;
    return output(QByteArray(1, static_cast<char>(b)));
}

bool Link::send_raw(const QByteArray& bytes) {
    d->silent = false;
    if (!d->port_open || !drain_output()) return false;
    d->comm->setInBufferCount(0);
    return output(bytes);
}

std::optional<QByteArray> Link::collect_raw(int count) {
    Exchange exchange(*this);
    d->silent = false;
    MSComm& c = *d->comm;
    // The generator may begin the raw bytes right behind its reply, within one poll of
    // the receive timer.
    QByteArray got = d->rx_done ? d->rx_text.mid(kReplySize) : QByteArray();
    for (;;) {
        const int line_end = std::min(leading_line_ends(got), kMaxLineEnd);
        if (line_end == 0 && got.size() >= count) return got.left(count);
        // More than a line end and the block: whatever the bytes are, they cannot be placed.
        if (got.size() > count + kMaxLineEnd) return std::nullopt;
        // Silence wait: at most 150 delays with nothing in the input buffer per chunk.
        int w = 0;
        while (d->port_open && c.PortOpen() && c.InBufferCount() == 0 && w < 150) {
            common::delay(0.001f);
            ++w;
        }
        if (!d->port_open || !c.PortOpen()) return std::nullopt;
        if (w >= 150) {
            if (line_end == 0 || got.size() != count + line_end) return std::nullopt;
            return got.mid(line_end);
        }
        got.append(c.Input());
    }
}

bool Link::write_raw_wait(const QByteArray& bytes, int delays, float seconds) {
    Exchange exchange(*this);
    d->silent = false;
    clear_reply();
    if (!d->port_open || !drain_output()) return false;
    d->comm->setInBufferCount(0);
    start_timer();
    process_events();
    for (const char b : bytes) {
        if (!d->port_open || !tx_byte(static_cast<uint8_t>(b))) {
            stop_timer();
            return false;
        }
    }
    wait_done(delays, seconds, false);
    stop_timer();
    process_events();
    return true;
}

void Link::wait_final_reply(int delays, float seconds) {
    Exchange exchange(*this);
    d->silent = false;
    clear_reply();
    start_timer();
    process_events();
    wait_done(delays, seconds, false);
    stop_timer();
    process_events();
}

void Link::tim_rx_Timer() {
    MSComm& c = *d->comm;
    if (!c.PortOpen()) {
        d->timer->stop();  // nothing to poll until a port opens and a wait starts again
        return;
    }
    if (c.InBufferCount() == 0) return;
    d->timer->stop();
    process_events();
    if (!c.PortOpen()) return;  // lost while events ran
    const QByteArray in = c.Input();
    d->rx_count = static_cast<int>(std::min<qint64>(qint64{d->rx_count} + in.size(), INT_MAX));
    if (d->rx_text.size() < kRxCap) d->rx_text.append(in.left(kRxCap - d->rx_text.size()));
    d->rx_done = apply_completion(d->ctx(), d->rx_text, d->rx_count, d->rx_done);
    if (c.PortOpen()) d->timer->start();
    process_events();
}

bool Link::busy() const {
    return d->depth > 0;
}

Link::Exchange::Exchange(Link& l) : link_(l) {
    if (link_.d->depth++ == 0 && link_.d->observer) link_.d->observer->exchange_begins();
}

Link::Exchange::~Exchange() {
    if (--link_.d->depth > 0) return;
    if (link_.d->observer) link_.d->observer->exchange_ended();
}

}  // namespace velmar::link
