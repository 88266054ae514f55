#pragma once

// A program folder for a whole main window: the shipped timing and pattern table, and,
// when a port is given, a settings file naming COMn with a COMn link to `device`.
// Header-only: only the test folders that link the main window include it.

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "mainwin/settings_file.h"
#include "support/sim_process.h"

namespace velmar::test {

inline const QString kShippedTable = QStringLiteral(VELMAR_SOURCE_DIR "/data/timing_pattern.ini");

struct ProgramFolder {
    QTemporaryDir tmp;
    std::unique_ptr<ComFolder> com;  // when a COM link is wanted, the folder is its folder

    explicit ProgramFolder(bool with_table = true, int com_port = 0, const QString& device = {}) {
        if (com_port) com = std::make_unique<ComFolder>(com_port, device);
        if (with_table) QFile::copy(kShippedTable, path() + "/timing_pattern.ini");
        if (com_port) {
            mainwin::Settings s;
            s.com_port = com_port;
            mainwin::write_settings(path() + "/tarno_rs232.ini", s);
        }
    }
    QString path() const { return com ? com->path() : tmp.path(); }
    QString settings() const { return path() + "/tarno_rs232.ini"; }
};

}  // namespace velmar::test
