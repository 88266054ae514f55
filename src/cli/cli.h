#pragma once

// The command line's sub-commands and the dispatch to them: `velmar-cli SUBCOMMAND
// [OPTIONS] ARGS`, with --help on each and --help and --version on their own.

#include <QStringList>
#include <optional>
#include <span>
#include <utility>

#include "cli/console.h"
#include "common/program_folders.h"
#include "common/settings_file.h"

namespace velmar::cli {

// What a sub-command may use: where its output goes and where the program's files are
// (the settings file, the COMn links), as main() decided.
class Context {
  public:
    Context(Console& console, common::ProgramFolders folders)
        : console(console), folders(std::move(folders)) {}

    Console& console;
    common::ProgramFolders folders;

    QString settings_path() const;
    // The settings file's values, read at the first call and kept for the rest of the run.
    const common::Settings& settings();

  private:
    std::optional<common::Settings> settings_;
};

// "PATH: REASON" for a data file that was not read (the settings file, the table): the
// system's reason, or why the program would not read it.
QString data_file_problem_text(const QString& path, const common::DataFileProblem& problem);

struct SubCommand {
    const char* name;
    const char* summary;  // its line in the overall help
    const char* help;     // its --help
    // `args`: the words after the sub-command's name.
    Status (*run)(const QStringList& args, Context& ctx);
};

// Every sub-command, in the order the overall help lists them.
std::span<const SubCommand> subcommands();

// The overall help, listing the sub-commands.
QString overall_help();

// Runs the command line `args` (without the program's name).
Status run(const QStringList& args, Context& ctx);

}  // namespace velmar::cli
