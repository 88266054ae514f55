// The sub-commands that set and read the generator's output (timing, pattern and status),
// and the ones that list the timing and pattern table (timings, patterns).

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// "KEY=N NAME": the number the generator gave, then the name when there is one.
void key_line(Context& ctx, const char* key, int n, const QString& name) {
    QString line = QLatin1String(key) + u'=' + QString::number(n);
    if (!name.isEmpty()) line += u' ' + name;
    ctx.console.out((line + u'\n').toStdString());
}

// One of the table's two lists, as the sub-commands name and use it.
struct TableList {
    const char* one;   // "timing": the sub-command that sets a row
    const char* many;  // "timings": the sub-command that lists the rows
    int (*count)(const common::TimingTable&);
    QString (*name)(const common::TimingTable&, int);
    bool (*set)(link::Link&, int);
};

constexpr TableList kTimings{"timing", "timings",
                             [](const common::TimingTable& t) { return int(t.timings.size()); },
                             panels::timing_name, panels::set_timing};
constexpr TableList kPatterns{"pattern", "patterns",
                              [](const common::TimingTable& t) { return int(t.patterns.size()); },
                              panels::pattern_name, panels::set_pattern};

// The rows a list has: "timings 1 to 40", "timing 1", "no timings".
QString rows_text(const TableList& l, int rows) {
    if (rows == 0) return QStringLiteral("no %1").arg(QLatin1String(l.many));
    if (rows == 1) return QStringLiteral("%1 1").arg(QLatin1String(l.one));
    return QStringLiteral("%1 1 to %2").arg(QLatin1String(l.many)).arg(rows);
}

Status run_set(const QStringList& args, Context& ctx, const TableList& l) {
    const Parsed<SetArgs> p = parse_set(args, l.one);
    if (!p.args) return refuse(p.help, p.error, l.one, ctx);
    const int n = p.args->n;
    const common::TimingTable table = read_table(ctx);
    // The window sends only rows of its lists. A generator may know more rows than the
    // table file, so --any sends any number; without a table every number goes.
    const int rows = l.count(table);
    if (table.status != common::TimingTable::Status::Missing && n > rows && !p.args->any)
        return refuse(false,
                      QStringLiteral("%1 %2: the table has %3; --any sends it all the same")
                          .arg(QLatin1String(l.one))
                          .arg(n)
                          .arg(rows_text(l, rows)),
                      l.one, ctx);
    Session session(ctx);
    if (const Status s = session.open(p.args->port)) return session.end(s);
    // Only an exact echo of the word confirms that the generator put this one out.
    if (!l.set(session.link(), n)) {
        ctx.console.say(QStringLiteral("Link Error"));
        return session.end(kFailed);
    }
    key_line(ctx, l.one, n, l.name(table, n));
    return session.end(kOk);
}

Status run_list(const QStringList& args, Context& ctx, const TableList& l) {
    const Parsed<ListArgs> p = parse_list(args, l.many);
    if (!p.args) return refuse(p.help, p.error, l.many, ctx);
    const common::TimingTable table = read_table(ctx);
    if (table.status == common::TimingTable::Status::Missing) return kFailed;
    const int rows = l.count(table);
    QByteArray out;
    if (p.args->json) {
        QJsonArray list;
        for (int n = 1; n <= rows; ++n)
            list.append(QJsonObject{{QStringLiteral("number"), n},
                                    {QStringLiteral("name"), l.name(table, n)}});
        out = QJsonDocument(list).toJson(QJsonDocument::Indented);
    } else {
        for (int n = 1; n <= rows; ++n)
            out += (QString::number(n) + u' ' + l.name(table, n) + u'\n').toUtf8();
    }
    ctx.console.out(std::string_view(out.constData(), std::size_t(out.size())));
    // The rows read are listed all the same; the status tells a script they may not be all.
    return table.status == common::TimingTable::Status::Ok ? kOk : kFailed;
}

}  // namespace

Status run_timing(const QStringList& args, Context& ctx) {
    return run_set(args, ctx, kTimings);
}

Status run_pattern(const QStringList& args, Context& ctx) {
    return run_set(args, ctx, kPatterns);
}

Status run_timings(const QStringList& args, Context& ctx) {
    return run_list(args, ctx, kTimings);
}

Status run_patterns(const QStringList& args, Context& ctx) {
    return run_list(args, ctx, kPatterns);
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
