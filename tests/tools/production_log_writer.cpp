// Test harness, not part of the program: a station appending to a shared production log,
// for the test of several at once:
//   production-log-writer LOG STATION RUNS START_MS
// waits until START_MS (milliseconds since the epoch), so that all stations begin
// together, then appends RUNS passed runs numbered STATION * 1000 + 1 onwards.
// Exit status 0 when every line was appended, 1 when one was not, 2 on a wrong call.

#include <QDateTime>
#include <QString>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "edid/production_log.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: production-log-writer LOG STATION RUNS START_MS\n", stderr);
        return 2;
    }
    const QString log_path = QString::fromLocal8Bit(argv[1]);
    const long station = std::strtol(argv[2], nullptr, 10);
    const long runs = std::strtol(argv[3], nullptr, 10);
    const long long start_ms = std::strtoll(argv[4], nullptr, 10);
    std::this_thread::sleep_until(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(start_ms)));

    const velmar::edid::ProductionLog log(log_path);
    for (long i = 1; i <= runs; ++i) {
        velmar::edid::ProductionRun run;
        run.time = QDateTime::currentDateTime();
        run.serial_no = double(station * 1000 + i);
        run.pass = true;
        // A field that must be quoted, so that a mixed line would show.
        run.edid_file = QStringLiteral("/edid/station %1, \"panel\".hex").arg(station);
        run.checksum = "0x7F80";
        if (const auto failed = log.append(run)) {
            std::fprintf(stderr, "%s\n", failed->toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
