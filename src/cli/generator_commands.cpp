// The sub-commands that set and read the generator's output: timing, pattern and status.

#include "cli/args.h"
#include "cli/commands.h"
#include "cli/session.h"
#include "common/timing_table.h"
#include "panels/generator_exchanges.h"

namespace velmar::cli {

namespace {

using panels::StatusReading;

// The timing and pattern table, as the window reads it at start-up; what is wrong with it
// is told, and the names it has are used all the same.
common::TimingTable read_table(Context& ctx) {
    common::TimingTable t = common::read_timing_table(ctx.folders.table);
    const QString problem = common::table_problem_text(t, ctx.folders.table);
    if (!problem.isEmpty()) ctx.console.say(problem);
    return t;
}

// "KEY=N NAME": the number the generator gave, then the name when there is one.
void key_line(Context& ctx, const char* key, int n, const QString& name) {
    QString line = QLatin1String(key) + u'=' + QString::number(n);
    if (!name.isEmpty()) line += u' ' + name;
    ctx.console.out((line + u'\n').toStdString());
}

Status run_set(const QStringList& args, Context& ctx, const char* what,
               bool (*set)(link::Link&, int), QString (*name)(const common::TimingTable&, int)) {
    const Parsed<SetArgs> p = parse_set(args, what);
    if (!p.args) return refuse(p.help, p.error, what, ctx);
    Session session(ctx);
    if (const Status s = session.open(p.args->port)) return session.end(s);
    // Only an exact echo of the word confirms that the generator put this one out.
    if (!set(session.link(), p.args->n)) {
        ctx.console.say(QStringLiteral("Link Error"));
        return session.end(kFailed);
    }
    key_line(ctx, what, p.args->n, name(read_table(ctx), p.args->n));
    return session.end(kOk);
}

}  // namespace

Status run_timing(const QStringList& args, Context& ctx) {
    return run_set(args, ctx, "timing", panels::set_timing, panels::timing_name);
}

Status run_pattern(const QStringList& args, Context& ctx) {
    return run_set(args, ctx, "pattern", panels::set_pattern, panels::pattern_name);
}

Status run_status(const QStringList& args, Context& ctx) {
    const Parsed<StatusArgs> p = parse_status(args);
    if (!p.args) return refuse(p.help, p.error, "status", ctx);
    Session session(ctx);
    if (const Status s = session.open(p.args->port)) return session.end(s);
    // Every number the generator gives is told, also one the table has no row for: with
    // lists of 999 rows, the reader lets 1 to 999 through, so a reply it read as none
    // carried 000.
    constexpr int kAnyRow = common::kMaxTableEntries + 1;
    const panels::GeneratorStatus st = panels::query_status(session.link(), kAnyRow, kAnyRow);
    const panels::StatusNames names = panels::status_names(st, read_table(ctx));
    const struct {
        const char* key;
        const StatusReading& reading;
        const QString& name;
    } lines[] = {
        {"timing", st.timing, names.timing},
        {"pattern", st.pattern, names.pattern},
        {"output_format", st.out, names.out},
        {"hdcp", st.hdcp, names.hdcp},
    };
    // As the status frame: the queries up to the first that failed, which reads
    // "Link Error"; the ones after it were not asked.
    for (const auto& l : lines) {
        if (l.reading.failed()) {
            ctx.console.say(QLatin1String(l.key) + QStringLiteral(": Link Error"));
            return session.end(kFailed);
        }
        key_line(ctx, l.key, l.reading.value.value_or(0), l.name);
    }
    return session.end(kOk);
}

}  // namespace velmar::cli
