#include "link/link.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <climits>

#include "common/clock.h"
#include "link/input_guard.h"

namespace velmar::link {

namespace {

constexpr int kBaud = 19200;
constexpr int kTickMs = 20;
constexpr int kDrainBaseMs = 1000;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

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

int wire_ms(int bytes) {
    const long long bits = 10LL * std::max(bytes, 0);
    return static_cast<int>((bits * 1000 + kBaud - 1) / kBaud);
}

struct Link::Impl {
    common::Ui& ui;
    std::function<CompletionContext()> context;
    MSComm* comm = nullptr;   // child of the link
    QTimer* timer = nullptr;  // child of the link
    PortLook look = PortLook::Initial;
    int depth = 0;  // nesting of Exchange
    std::unique_ptr<InputGuard> guard;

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
    d->guard.reset();
}

MSComm& Link::MSComm1() {
    return *d->comm;
}
QTimer& Link::tim_rx() {
    return *d->timer;
}
PortLook Link::look() const {
    return d->look;
}

void Link::set_look(PortLook look) {
    d->look = look;
    emit portLookChanged(look);
}

void Link::process_events() {
    Exchange hold(*this);
    QCoreApplication::processEvents();
}

void Link::set_comm() {
    MSComm& c = *d->comm;
    bool ok = true;
    if (port_open) ok = c.setPortOpen(false);
    ok = ok && c.setCommPort(com_port);
    ok = ok && c.setSettings(QStringLiteral("19200,N,8,1"));
    ok = ok && c.setPortOpen(true);
    if (ok) {
        c.setInBufferCount(0);
        c.setOutBufferCount(0);
        c.setInputMode(1);
        c.setInputLen(0);
        port_open = true;
        set_look(PortLook::Open);
        process_events();
        return;
    }
    if (c.PortOpen()) c.setPortOpen(false);
    d->ui.message(QStringLiteral("RS232 can not work on COM") + QLatin1Char(' ') +
                      QString::number(com_port) + QStringLiteral(": !"),
                  common::MsgIcon::None, common::MsgButtons::Ok);
    port_open = false;
    set_look(PortLook::Failed);
    process_events();
}

void Link::cbo_com_Click(int index) {
    com_port = index + 1;
    set_comm();
}

void Link::cmd_conn_Click() {
    set_comm();
}

void Link::cmd_disconn_Click() {
    if (!port_open) return;
    d->comm->setPortOpen(false);
    port_open = false;
    set_look(PortLook::Closed);
}

void Link::on_port_lost() {
    // The device went away outside set_comm: as after Disconnect, and the pending wait
    // (if any) ends without a reply.
    d->timer->stop();
    if (!port_open) return;
    port_open = false;
    rx_done = false;
    set_look(PortLook::Closed);
}

bool Link::drain_output() {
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
    rx_count = 0;
    rx_text.clear();
    rx_done = false;
}

bool Link::wait_done(int delays, float seconds) {
    int seen = rx_count;
    for (int n = 0; n < delays; ++n) {
        if (rx_done || !port_open || !d->comm->PortOpen()) break;
        common::delay(seconds);
        // A reply still arriving is not timed out: at 19200 baud the 768 characters of
        // the autorun records take 400 ms, longer than 151 one-millisecond delays. The
        // count starts again on new bytes, but only up to the cap, so a line that
        // babbles without end still times out.
        if (rx_count > seen && rx_count < kRxCap) n = -1;
        seen = rx_count;
    }
    if (!port_open || !d->comm->PortOpen()) rx_done = false;
    return rx_done;
}

void Link::send_wait(const QByteArray& cmd) {
    rx_done = false;
    if (!port_open) {
        d->ui.message(QStringLiteral("RS232 is disconnected !"), common::MsgIcon::Critical,
                      common::MsgButtons::Ok);
        return;
    }
    Exchange exchange(*this);
    MSComm& c = *d->comm;
    // The generator takes much longer to answer a reset than any other word.
    const int delays = cmd == "RST001" ? 801 : 151;
    for (int attempt = 0; attempt < 2; ++attempt) {
        clear_reply();
        if (!drain_output()) break;
        c.setInBufferCount(0);  // input from before the send is not the reply
        if (!c.Output(cmd)) break;
        d->timer->start();
        wait_done(delays, 0.001f);
        if (!d->ctx().bulk_update && rx_text.left(3) != cmd.left(3)) rx_done = false;
        if (rx_done || !port_open) break;
    }
    d->timer->stop();
    process_events();
}

void Link::send_nowait(const QByteArray& cmd) {
    if (!port_open) {
        d->ui.message(QStringLiteral("RS232 is disconnected !"), common::MsgIcon::Critical,
                      common::MsgButtons::Ok);
        return;
    }
    if (!drain_output()) return;
    d->comm->setInBufferCount(0);
    d->comm->Output(cmd.left(6));
}

bool Link::tx_byte(uint8_t b) {
    if (!drain_output()) return false;
    return d->comm->Output(QByteArray(1, static_cast<char>(b)));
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
    rx_count = static_cast<int>(std::min<qint64>(qint64{rx_count} + in.size(), INT_MAX));
    if (rx_text.size() < kRxCap) rx_text.append(in.left(kRxCap - rx_text.size()));
    rx_done = apply_completion(d->ctx(), rx_text, rx_count, rx_done);
    if (c.PortOpen()) d->timer->start();
    process_events();
}

bool Link::busy() const {
    return d->depth > 0;
}

Link::Exchange::Exchange(Link& l) : link_(l) {
    if (link_.d->depth++ == 0) link_.d->guard = std::make_unique<InputGuard>();
}

Link::Exchange::~Exchange() {
    if (--link_.d->depth > 0) return;
    if (link_.d->guard) link_.d->guard->release();
    link_.d->guard.reset();
    emit link_.exchangeFinished();
}

}  // namespace velmar::link
