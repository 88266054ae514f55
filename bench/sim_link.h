#pragma once

// What the benchmarks against velmar-sim share: a Ui that prints its boxes, the median of
// a few runs, and a paced simulator behind COM1 of a temporary folder.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#include "common/ui.h"
#include "link/link.h"

namespace velmar::bench {

// Boxes go to stderr: a benchmark has no one to answer them. A Yes/No box answers Yes.
class PrintUi : public common::Ui {
  public:
    common::Answer message(const QString& text, common::MsgIcon, common::MsgButtons b,
                           const QString& informative) override;
    std::optional<common::FileDialogResult> show_open(const common::FileDialogSpec&) override {
        return std::nullopt;
    }
    std::optional<common::FileDialogResult> show_save(const common::FileDialogSpec&) override {
        return std::nullopt;
    }
};

double median(std::vector<double> v);

// `runs` runs of an operation: the median of their times, and how many `ok` judged failed.
struct Run {
    double median_ms = 0;
    int failed = 0;
};
Run timed_runs(int runs, const std::function<void()>& op, const std::function<bool()>& ok);

// The value of "--runs N" among the arguments, or `fallback`; at least 1.
int runs_arg(const QStringList& args, int fallback);

// velmar-sim with line pacing on (a 19200-baud line), reached as COM1 of a temporary folder.
class PacedSim {
  public:
    PacedSim();
    ~PacedSim();
    PacedSim(const PacedSim&) = delete;
    PacedSim& operator=(const PacedSim&) = delete;

    // False (after a line on stderr) when the simulator did not start.
    bool ok() const { return ok_; }
    // Points the link at COM1 and opens it; false when it does not open.
    bool open(link::Link& l) const;

  private:
    QProcess sim_;
    QTemporaryDir folder_;
    bool ok_ = false;
};

}  // namespace velmar::bench
