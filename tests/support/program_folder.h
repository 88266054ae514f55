#pragma once

// A program folder for a whole main window: the timing and pattern table, an optional
// settings file naming a COM port and a COMn link to a device (the simulator's pty).
// Header-only: only the test folders that link the main window include it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/settings_file.h"
#include "support/sim_process.h"

namespace velmar::test {

inline const QString kShippedTable = QStringLiteral(VELMAR_SOURCE_DIR "/data/timing_pattern.ini");

class ProgramFolder {
  public:
    explicit ProgramFolder(bool with_table = true, int com_port = 0, const QString& device = {}) {
        if (com_port) com = std::make_unique<ComFolder>(com_port, device);
        if (with_table) QFile::copy(kShippedTable, table());
        if (com_port) {
            common::Settings s;
            s.com_port = com_port;
            common::write_settings(settings(), s);
        }
    }
    QString path() const { return com ? com->path() : tmp.path(); }
    QString settings() const { return path() + "/tarno_rs232.ini"; }
    QString table() const { return path() + "/timing_pattern.ini"; }
    // Replaces the table with `content`.
    bool write_table(const QByteArray& content) const {
        QFile f(table());
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               f.write(content) == content.size();
    }

    QTemporaryDir tmp;
    std::unique_ptr<ComFolder> com;  // when a COM link is wanted, the folder is its folder
};

// Runs the event loop until `done` or a generous bound; the bound only stops a hung test.
template <class Pred>
bool spin_until(Pred done, int bound_ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < bound_ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

}  // namespace velmar::test
