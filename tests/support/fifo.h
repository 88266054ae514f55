#pragma once

// FIFOs as files a test hands to code that must not wait on them, and a bound on such a
// call: a call that hangs fails the test instead of the whole run, and is set free.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <chrono>
#include <future>
#include <optional>

namespace velmar::test {

// Makes a FIFO at `path`; false when the system refuses.
inline bool make_fifo(const QString& path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// What stands in for a data file that a program reads: a FIFO, which must not make it wait,
// and a link to /dev/zero, which must not be read for ever.
struct OddFile {
    const char* name;
    bool (*make)(const QString& path);
};
inline const OddFile kOddFiles[] = {
    {"a FIFO", [](const QString& p) { return make_fifo(p); }},
    {"a link to /dev/zero",
     [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
};

// Runs `call` and gives its result, or nothing when it did not return within a few seconds.
// A call that waits on the FIFO at `fifo` is then released: both ends are opened, and what
// it writes is drained, until it returns, so that the test can end.
template <class Call>
auto returns_at_once(Call call, const QString& fifo) -> std::optional<decltype(call())> {
    auto running = std::async(std::launch::async, std::move(call));
    if (running.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return running.get();
    const QByteArray native = QFile::encodeName(fifo);
    const int reader = ::open(native.constData(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(native.constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);  // a reader waiting on it then sees the end
    char drain[4096];
    while (running.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (reader >= 0) {
            while (::read(reader, drain, sizeof drain) > 0) {
            }
        }
    if (reader >= 0) ::close(reader);
    running.get();
    return std::nullopt;
}

}  // namespace velmar::test
