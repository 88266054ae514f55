#pragma once

// The serial link to the generator: port choice, open and close, command
// words with and without waiting, raw bytes, and the receive timer with its
// reply completion rules. One reply state, one exchange at a time. The port
// and the timer belong to the link alone; callers read the reply state.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "common/exchange_observer.h"
#include "common/ui.h"
#include "link/com_ports.h"
#include "link/serial_device.h"

namespace velmar::link {

// What the receive timer reads of the main window on every tick that brings data.
struct CompletionContext {
    int panel = 254;
    bool bulk_update = false;
    int timing_count = 0;
    int pattern_count = 0;
    int pattern_selected = 0;  // 1-based position of the selected pattern, 0 when none
};

// True when one of the bulk rows (A to E) decides the reply in `ctx`: the reply is then
// complete by its length alone.
bool bulk_row(const CompletionContext& ctx);

// The completion rules (rows A to F) applied to the reply collected so far.
// Returns the new value of rx_done.
bool apply_completion(const CompletionContext& ctx, const QByteArray& rx_text, int rx_count,
                      bool rx_done);

// Milliseconds that `bytes` take on the line at 19200 baud, 10 bits a byte: exact, and
// rounded up to a whole millisecond.
double wire_time_ms(int bytes);
int wire_ms(int bytes);

// How Connect and Disconnect are painted.
enum class PortLook { Open, Failed, Closed };

class MSComm;

class Link : public QObject {
    Q_OBJECT
  public:
    // The reply text keeps at most this many bytes (rx_count goes on counting): more than
    // the longest bulk reply, 999 six-character records.
    static constexpr int kRxCap = 8192;
    // How long the line stays silent before anything is sent after guard_raw_block. The
    // generator is assumed to drop an unfinished raw block after a shorter silence.
    static constexpr int kRawBlockGuardMs = 2000;

    Link(common::Ui& ui, std::function<CompletionContext()> context, QObject* parent = nullptr);
    ~Link() override;

    // --- set-up ---
    // Replaces the byte port (closing the current one); tests put an in-memory port here.
    void set_device(std::unique_ptr<SerialDevice> device);
    // Folder searched for COMn links (the settings file's folder); none until set.
    void set_link_folder(const QString& folder);
    // The serial ports the COM numbers lead to: the system's by default, a fixed list in tests.
    void set_port_lister(PortLister lister);
    // A device that set_comm opens by its path in place of COMn (the command line's
    // --port PATH); empty: COMn. The box of a failed open then names the path.
    void set_port_path(const QString& path);
    void set_observer(common::ExchangeObserver* observer);
    // The front end's words for trying again once another program let the port go, which
    // end the box of a port it held; the window's, "pick the port again", until set.
    void set_retry_words(const QString& words);
    // What COM1 to COM8 reach now (the system's ports listed afresh).
    std::vector<ComTarget> com_targets() const;

    // --- the shared reply state, read-only ---
    int com_port() const;  // 1..8, 0 = none chosen
    bool port_open() const;
    const QByteArray& rx_text() const;  // one byte per received byte, NULs included (capped)
    int rx_count() const;
    bool rx_done() const;
    bool rx_timer_active() const;
    // A user who sees only "Link Error" cannot tell a generator that is off from a wrong
    // reply. After an exchange that got no byte at all on any attempt, the first call since
    // the port opened gives what to check, naming the device; otherwise, and on every later
    // call until the port opens again, nothing. The front ends ask when they tell a
    // failed exchange.
    QString silent_port_note();

    // --- port ---
    // The port number read at start-up; takes effect at the next set_comm.
    void set_com_port(int port);
    void set_comm();                // (re)open the port on com_port
    void cbo_com_Click(int index);  // com_port = index + 1, then set_comm
    void cmd_conn_Click();          // set_comm, also when the port is open
    void cmd_disconn_Click();       // close the port when open
    // Shut-down: closes the device; port_open and the Connect/Disconnect colours stay.
    // Both closes first wait out a pending raw-block guard.
    void close_port();

    // --- command words ---
    // Sends `cmd` and awaits its reply, sending it once more after a failed attempt; a
    // bulk reply (rows A to E) of which the first attempt received anything is not asked
    // for again.
    void send_wait(const QByteArray& cmd);
    // send_wait with one attempt, for a word that starts a transfer ("MOT001", "EWR001",
    // "ERD001", "ERS001"): a generator that took the word but answered late would take
    // the repeated word as the transfer's raw data.
    void send_wait_once(const QByteArray& cmd);
    // After a word that opens a raw block failed: the generator may be collecting the
    // block, and whatever came next would become its data. The next send of any kind first
    // waits, as an exchange, until nothing has been sent for kRawBlockGuardMs.
    void guard_raw_block();
    void send_nowait(const QByteArray& cmd);
    bool tx_byte(uint8_t b);  // false when the byte could not be sent
    // The receive timer's tick: moves received bytes into the reply state.
    void tim_rx_Timer();

    // --- raw exchanges, each failure reported as a value ---
    // The custom string: a bounded drain that runs no events, pending input discarded,
    // then the bytes in one write. No reply is awaited.
    bool send_raw(const QByteArray& bytes);
    // `count` raw bytes as they arrive after the reply that send_wait has just taken: what
    // the tick that completed the reply took beyond its six characters comes first; then
    // each chunk may keep the line silent for at most 150 delay(0.001). Nothing when the
    // line fell silent first or the port was lost; the receive timer stays off.
    // A reply may end in a line end (CR, LF, or two of them) that is no part of the block;
    // the bytes cannot show which leading CR or LF is which, so the total decides:
    // - no CR or LF right behind the reply: the first `count` bytes, the excess of the last
    //   chunk dropped, as soon as they are in;
    // - k CR or LF bytes lead: collected until the line falls silent, and taken only when
    //   exactly min(k, kMaxLineEnd) of them are over `count`; those are dropped. Any other
    //   total could be a block that begins with CR or LF, a line end with a block cut
    //   short, or bytes behind the block: nothing.
    std::optional<QByteArray> collect_raw(int count);
    // The longest line end a reply may carry before a raw block: CR LF.
    static constexpr int kMaxLineEnd = 2;
    // The EDID write: reply state cleared, output drained, pending input discarded once,
    // the receive timer on, pending events, then every byte through tx_byte, then the final
    // reply awaited for at most `delays` delay(seconds), counted from the start. False when
    // a byte could not be sent (no final wait then). The reply is left in the reply state.
    bool write_raw_wait(const QByteArray& bytes, int delays, float seconds);
    // The EDID erase: reply state cleared, the receive timer on, pending events, then the
    // final reply awaited as above. The reply is left in the reply state.
    void wait_final_reply(int delays, float seconds);

    // Processes pending events as part of an exchange: the UI side takes no user input
    // meanwhile and holds a close until it ends.
    void process_events();

    // True while an exchange runs.
    bool busy() const;
    // RAII mark of an exchange: held by every wait of the link, and by callers around an
    // operation of several exchanges so that no input falls between them.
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
    // What the COM numbers reach may have changed: after a failed open's box, during which
    // a device may have been plugged in.
    void comTargetsChanged();

  private:
    MSComm& MSComm1();
    void set_look(PortLook look);
    void on_port_lost();
    void clear_reply();
    // What every send does first: waits out a pending raw-block guard, then empties the
    // output buffer within a bound. False when the port is gone or the bytes stuck.
    bool drain_output();
    // Output of `bytes`, noting when their last one leaves the line.
    bool output(const QByteArray& bytes);
    void honour_raw_block_guard();
    void send_attempts(const QByteArray& cmd, int attempts);
    // Waits for rx_done through up to `delays` delay(seconds); with `restart`, the count
    // starts again while a reply that can still complete keeps arriving.
    bool wait_done(int delays, float seconds, bool restart);
    void start_timer();
    void stop_timer();

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmar::link
