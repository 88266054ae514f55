#pragma once

// Where the command line's results go: data to standard output, messages and the progress
// line to standard error. Sub-commands and the core sequences they run write only here, so
// tests can hand in a console of their own.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <string_view>

#include "common/text.h"

namespace velmar::cli {

// The exit statuses.
enum Status : int {
    kOk = 0,
    kFailed = 1,  // an operation failed, a file was missing or invalid
    kUsage = 2,   // the command line was wrong
};

inline constexpr const char* kProgramName = "velmar-cli";

class Console {
  public:
    virtual ~Console() = default;

    // Data, byte for byte, to standard output.
    virtual void out(std::string_view bytes) = 0;
    // One line to standard error; the line end is added.
    virtual void err(const QString& line) = 0;
    // Replaces the progress line on standard error; an empty text clears it. Only for a
    // terminal: callers ask err_is_terminal() first.
    virtual void progress(const QString& line) = 0;
    virtual bool err_is_terminal() const = 0;
    virtual bool in_is_terminal() const = 0;
    // Drops what was typed on the terminal of standard input and not yet read: keys pressed
    // before a prompt must not answer it. Input that is no terminal is never dropped.
    virtual void discard_typed_input() = 0;

    // A message of the program's: "velmar-cli: " and the text, to standard error.
    void say(const QString& text);
    // A message line in the program's own character set (Windows-1252), as a sequence
    // of the cores reports it to a window: the same text, to standard error.
    void text_line(const common::Text& line);
};

// The process's own standard streams.
class StdConsole : public Console {
  public:
    void out(std::string_view bytes) override;
    void err(const QString& line) override;
    void progress(const QString& line) override;
    bool err_is_terminal() const override;
    bool in_is_terminal() const override;
    void discard_typed_input() override;

  private:
    bool progress_shown_ = false;
};

// "WHAT: N of TOTAL" as the progress line, once work of many steps has run for more than
// a second, at most ten times a second, and only on a terminal; cleared when it ends.
class ProgressLine {
  public:
    ProgressLine(Console& console, QString what, int total);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `count` steps of the total are done.
    void done(int count);

  private:
    Console& console_;
    QString what_;
    int total_;
    QElapsedTimer timer_;
    bool shown_ = false;
    qint64 shown_at_ = 0;  // ms on the timer when the line was last shown
};

// "WHAT: N s" as the progress line while a wait of unknown length runs (an erase may wait
// minutes for its reply), once it has run for more than a second, and only on a terminal;
// cleared when it ends. Its timer fires in the link's waits, which run the events.
class WaitLine {
  public:
    WaitLine(Console& console, QString what);
    ~WaitLine();
    WaitLine(const WaitLine&) = delete;
    WaitLine& operator=(const WaitLine&) = delete;

  private:
    void tick();

    Console& console_;
    QString what_;
    QElapsedTimer elapsed_;
    QTimer timer_;
    bool shown_ = false;
};

}  // namespace velmar::cli
