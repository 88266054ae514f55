/*
 * Helpers shared by the simulator benchmarks: PrintUi prints each box instead of asking,
 * timed_runs times an operation and then judges it, and PacedSim starts velmar-sim, takes the
 * device path from its first output line and links it as COM1 in a temporary folder, which open
 * then points a Link at.
 */
#include "sim_link.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

namespace velmar::bench {

common::Answer PrintUi::message(const QString& text, common::MsgIcon, common::MsgButtons b,
                                const QString& informative) {
    std::fprintf(stderr, "box: %s\n", qPrintable(text));
    if (!informative.isEmpty()) std::fprintf(stderr, "     %s\n", qPrintable(informative));
    // Ok-only boxes answer Ok; every other button set gets Yes.
    return b == common::MsgButtons::Ok ? common::Answer::Ok : common::Answer::Yes;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An odd count takes the middle, an even one averages the two middles: {4,1,3,2} sorts to
    // {1,2,3,4}, giving 2.5; empty gives 0.
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

Run timed_runs(int runs, const std::function<void()>& op, const std::function<bool()>& ok) {
    std::vector<double> ms;
    Run r;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        op();
        // The time is taken before ok() runs, so the check is not counted.
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        if (!ok()) ++r.failed;
    }
    r.median_ms = median(ms);
    return r;
}

int runs_arg(const QStringList& args, int fallback) {
    const qsizetype at = args.indexOf(QStringLiteral("--runs"));
    if (at >= 0 && at + 1 < args.size()) return std::max(1, args[at + 1].toInt());
    return fallback;
}

PacedSim::PacedSim() {
    sim_.start(QStringLiteral(VELMAR_SIM_PATH), {});
    if (!sim_.waitForStarted(5000) || !sim_.waitForReadyRead(5000)) {
        std::fprintf(stderr, "velmar-bench: cannot start %s\n", VELMAR_SIM_PATH);
        return;
    }
    const QString device = QString::fromLocal8Bit(sim_.readLine()).trimmed();
    if (!folder_.isValid() || !QFile::link(device, folder_.filePath(QStringLiteral("COM1")))) {
        std::fprintf(stderr, "velmar-bench: cannot make the COM1 link\n");
        return;
    }
    ok_ = true;
}

PacedSim::~PacedSim() {
    sim_.terminate();
    sim_.waitForFinished(3000);
}

bool PacedSim::open(link::Link& l) const {
    l.set_link_folder(folder_.path());
    l.set_com_port(1);
    l.set_comm();
    return l.port_open();
}

}  // namespace velmar::bench
