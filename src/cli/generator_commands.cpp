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
    if (t.problem) ctx.console.say(data_file_problem_text(ctx.folders.table, t.problem));
    const QString problem = common::table_problem_text(t, ctx.folders.table);
    if (!problem.isEmpty()) ctx.console.say(problem);
    return t;
}

// The name of row n of a list, as the status frame shows it; empty without that row.
template <class Row, class Name>
QString row_name(const std::vector<Row>& rows, int n, Name name) {
    return n >= 1 && n <= int(rows.size()) ? name(rows[std::size_t(n - 1)]) : QString();
}

// "KEY=N NAME": the number the generator gave, then the name when there is one.
void key_line(Context& ctx, const char* key, int n, const QString& name) {
    QString line = QLatin1String(key) + u'=' + QString::number(n);
    if (!name.isEmpty()) line += u' ' + name;
    ctx.console.out((line + u'\n').toStdString());
}

QString timing_name(const common::TimingTable& t, int n) {
    return row_name(t.timings, n, [](const common::TimingRecord& r) { return r.name; });
}
QString pattern_name(const common::TimingTable& t, int n) {
    return row_name(t.patterns, n, [](const QString& name) { return name; });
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
    return run_set(args, ctx, "timing", panels::set_timing, timing_name);
}

Status run_pattern(const QStringList& args, Context& ctx) {
    return run_set(args, ctx, "pattern", panels::set_pattern, pattern_name);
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
    const common::TimingTable table = read_table(ctx);
    const struct {
        const char* key;
        const StatusReading& reading;
        QString name;
    } lines[] = {
        {"timing", st.timing, timing_name(table, st.timing.value.value_or(0))},
        {"pattern", st.pattern, pattern_name(table, st.pattern.value.value_or(0))},
        {"output_format", st.out, panels::out_name(st.out.value.value_or(0))},
        {"hdcp", st.hdcp, st.hdcp.value ? panels::hdcp_name(*st.hdcp.value) : QString()},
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
