#pragma once

// The sub-commands. Each reads its arguments (cli/args.h), does its work through the
// program's cores and returns the exit status.

#include <QStringList>

#include "cli/cli.h"

namespace velmar::cli {

// For a command line that is no good: the sub-command's help on standard output (status
// 0) when it asked for help, else the error and a pointer to the help on standard error
// (status 2).
Status refuse(bool help, const QString& error, const char* subcommand, Context& ctx);

// On EDID files.
Status run_report(const QStringList& args, Context& ctx);
Status run_tree(const QStringList& args, Context& ctx);
Status run_convert(const QStringList& args, Context& ctx);
Status run_checksum(const QStringList& args, Context& ctx);
Status run_serial(const QStringList& args, Context& ctx);

// On the timing and pattern table: its rows.
Status run_timings(const QStringList& args, Context& ctx);
Status run_patterns(const QStringList& args, Context& ctx);

// With the generator, over the serial link.
Status run_timing(const QStringList& args, Context& ctx);
Status run_pattern(const QStringList& args, Context& ctx);
Status run_status(const QStringList& args, Context& ctx);
Status run_edid(const QStringList& args, Context& ctx);
Status run_program(const QStringList& args, Context& ctx);

}  // namespace velmar::cli
