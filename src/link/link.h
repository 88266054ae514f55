#pragma once

// The serial link to the generator: port choice, open and close, command
// words with and without waiting, raw bytes, and the receive timer with its
// reply completion rules. One reply state, one exchange at a time.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/ui.h"
#include "link/mscomm.h"

namespace velmar::link {

// What the receive timer reads of the main window on every tick that brings data.
struct CompletionContext {
    int panel = 254;
    bool bulk_update = false;
    int timing_count = 0;
    int pattern_count = 0;
    int pattern_selected = 0;  // 1-based position of the selected pattern, 0 when none
};

// The completion rules (rows A to F) applied to the reply collected so far.
// Returns the new value of rx_done.
bool apply_completion(const CompletionContext& ctx, const QByteArray& rx_text, int rx_count,
                      bool rx_done);

// Milliseconds that `bytes` take on the line at 19200 baud, 10 bits a byte, rounded up.
int wire_ms(int bytes);

// How Connect and Disconnect are painted.
enum class PortLook { Initial, Open, Failed, Closed };

class Link : public QObject {
    Q_OBJECT
  public:
    // The reply text keeps at most this many bytes (rx_count goes on counting): more than
    // the longest bulk reply, 999 six-character records.
    static constexpr int kRxCap = 8192;

    Link(common::Ui& ui, std::function<CompletionContext()> context, QObject* parent = nullptr);
    ~Link() override;

    // Shared reply state (read by the callers after an exchange).
    int com_port = 0;  // 1..8, 0 = none chosen
    bool port_open = false;
    QByteArray rx_text;  // one byte per received byte, NULs included (capped)
    int rx_count = 0;
    bool rx_done = false;

    MSComm& MSComm1();
    QTimer& tim_rx();
    PortLook look() const;

    void set_comm();                // (re)open MSComm1 on com_port
    void cbo_com_Click(int index);  // com_port = index + 1, then set_comm
    void cmd_conn_Click();          // set_comm, also when the port is open
    void cmd_disconn_Click();       // close the port when open
    void send_wait(const QByteArray& cmd);
    void send_nowait(const QByteArray& cmd);
    bool tx_byte(uint8_t b);  // false when the byte could not be sent
    void tim_rx_Timer();

    // Direct operations of the raw-byte exchanges (custom string, EDID write/read/erase).
    bool drain_output();  // bounded wait for the output buffer; false when it did not drain
    void clear_reply();   // rx_count = 0, rx_text = "", rx_done = false
    // Calls delay(seconds) up to `delays` times after the last byte received, stopping
    // early once rx_done is set or the port is lost; returns rx_done. The receive timer
    // must be on.
    bool wait_done(int delays, float seconds);

    // True while an exchange runs: user input is then ignored and a close is held.
    bool busy() const;
    // RAII mark of an exchange: held by send_wait and by callers of the raw-byte exchanges.
    class Exchange {
      public:
        explicit Exchange(Link& l);
        ~Exchange();
        Exchange(const Exchange&) = delete;
        Exchange& operator=(const Exchange&) = delete;

      private:
        Link& link_;
    };

  signals:
    void portLookChanged(velmar::link::PortLook look);
    void exchangeFinished();  // the outermost exchange ended (a held close may run now)

  private:
    void set_look(PortLook look);
    void on_port_lost();
    void process_events();  // pending events, without user input

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmar::link
