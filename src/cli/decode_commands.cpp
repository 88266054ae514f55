// The sub-commands that decode an EDID file: report and tree.

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/edid_input.h"
#include "cli/tree_output.h"
#include "common/decimal_separator.h"
#include "common/module.h"
#include "report/build_report.h"
#include "report/report_file.h"

namespace velmar::cli {

namespace {

common::Text with_lf(const common::Text& crlf) {
    common::Text out;
    out.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i)
        if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) out += crlf[i];
    return out;
}

}  // namespace

Status run_report(const QStringList& args, Context& ctx) {
    const Parsed<ReportArgs> p = parse_report(args);
    if (!p.args) return refuse(p.help, p.error, "report", ctx);
    const char dec_sep = common::decimal_separator();
    Status status = kOk;
    ProgressLine progress(ctx.console, QStringLiteral("report"), int(p.args->files.size()));
    for (int i = 0; i < p.args->files.size(); ++i) {
        if (const auto opened = open_edid(p.args->files[i], p.args->stdin_kind, ctx.console)) {
            // TRANS of the WRITE side copies write_buf into the decode image; the report
            // window builds from that, taking the time as it opens.
            const common::TimeDateTexts now =
                p.args->stamp ? *p.args->stamp : common::time_date_texts();
            common::Module module;
            module.decode_buf = opened->image;
            // Written as the window's Save writes it.
            const common::Text text = report::report_file_text(
                report::build_report(module, {now.time, now.date, dec_sep}));
            ctx.console.out(p.args->lf ? with_lf(text) : text);
        } else {
            status = kFailed;
        }
        progress.done(i + 1);
    }
    return status;
}

Status run_tree(const QStringList& args, Context& ctx) {
    const Parsed<TreeArgs> p = parse_tree(args);
    if (!p.args) return refuse(p.help, p.error, "tree", ctx);
    const auto opened = open_edid(p.args->file, p.args->stdin_kind, ctx.console);
    if (!opened) return kFailed;
    const char dec_sep = common::decimal_separator();
    const QByteArray out =
        p.args->json ? tree_json(opened->image, dec_sep) : tree_text(opened->image, dec_sep);
    ctx.console.out(std::string_view(out.constData(), std::size_t(out.size())));
    return kOk;
}

}  // namespace velmar::cli
