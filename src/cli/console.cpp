#include "cli/console.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>

#include "cli/file_names.h"
#include "common/cp1252.h"

namespace velmar::cli {

void Console::say(const QString& text) {
    err(QLatin1String(kProgramName) + QStringLiteral(": ") + text);
}

void Console::text_line(const common::Text& line) {
    err(common::from_cp1252(line));
}

void StdConsole::out(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // A program reading the results through a pipe gets each as it is written.
    std::fflush(stdout);
}

void StdConsole::err(const QString& line) {
    // Data written so far comes first when both streams go to one place.
    std::fflush(stdout);
    // A message takes the progress line's place; the next progress shows below it.
    if (progress_shown_) progress({});
    // A file's name in a message comes out in the bytes the system gave.
    const QByteArray bytes = native_bytes(line + QLatin1Char('\n'));
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

void StdConsole::progress(const QString& line) {
    // Back to the line's start, the text, then the rest of the old line erased.
    const QByteArray bytes = "\r" + line.toLocal8Bit() + "\x1b[K";
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
    progress_shown_ = !line.isEmpty();
}

bool StdConsole::err_is_terminal() const {
    return isatty(STDERR_FILENO) == 1;
}

bool StdConsole::in_is_terminal() const {
    return isatty(STDIN_FILENO) == 1;
}

void StdConsole::discard_typed_input() {
    if (isatty(STDIN_FILENO) == 1) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

ProgressLine::ProgressLine(Console& console, QString what, int total)
    : console_(console), what_(std::move(what)), total_(total) {
    timer_.start();
}

ProgressLine::~ProgressLine() {
    if (shown_) console_.progress({});
}

void ProgressLine::done(int count) {
    const qint64 now = timer_.elapsed();
    // A few updates a second are enough to read, and cheap for a terminal to draw.
    if (count >= total_ || now <= 1000 || now - shown_at_ < 100 || !console_.err_is_terminal())
        return;
    console_.progress(what_ + QStringLiteral(": %1 of %2").arg(count).arg(total_));
    shown_ = true;
    shown_at_ = now;
}

WaitLine::WaitLine(Console& console, QString what) : console_(console), what_(std::move(what)) {
    elapsed_.start();
    if (!console_.err_is_terminal()) return;
    timer_.setInterval(250);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    timer_.start();
}

WaitLine::~WaitLine() {
    timer_.stop();
    if (shown_) console_.progress({});
}

void WaitLine::tick() {
    const qint64 s = elapsed_.elapsed() / 1000;
    if (s < 1) return;
    console_.progress(what_ + QStringLiteral(": %1 s").arg(s));
    shown_ = true;
}

}  // namespace velmar::cli
