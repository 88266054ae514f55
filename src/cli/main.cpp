// velmar-cli: the program's work on EDID files from the command line, beside the window.

#include <QCoreApplication>

#include "cli/cli.h"
#include "cli/file_names.h"
#include "common/program_folders.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The window's name: both share the per-user folder, the settings file and the COMn links.
    QCoreApplication::setApplicationName(QString::fromLatin1(velmar::common::kApplicationName));
    velmar::cli::StdConsole console;
    velmar::cli::Context ctx{
        console, velmar::common::program_folders(QCoreApplication::applicationDirPath())};
    // A file's name as the system gives it, also where it is no UTF-8.
    return velmar::cli::run(velmar::cli::decode_arguments(argc, argv), ctx);
}
