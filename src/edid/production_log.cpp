#include "edid/production_log.h"

#include <QFile>
#include <QStringList>

#include "common/cp1252.h"
#include "edid/programmer.h"
#include "edid/transfer.h"

namespace velmar::edid {

namespace {

// CSV line ends, as spreadsheet programs expect them.
constexpr char kLineEnd[] = "\r\n";

QString step_text(RunStep step) {
    switch (step) {
        case RunStep::None:
            break;
        case RunStep::SerialNumber:
            return QStringLiteral("Serial No.");
        case RunStep::Write:
            return QStringLiteral("WRITE");
        case RunStep::Verify:
            return QStringLiteral("VERIFY");
    }
    return {};
}

// A field as CSV: quoted, with its quotes doubled, when it holds a separator, a quote or a
// line break, or begins or ends with a blank that a reader might trim.
QString csv_field(const QString& s) {
    const bool quote = s.contains(u',') || s.contains(u'"') || s.contains(u'\r') ||
                       s.contains(u'\n') || s.startsWith(u' ') || s.endsWith(u' ');
    if (!quote) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The message's lines joined by one blank: the dialog's messages end their lines in CR LF.
QString one_line(const common::Text& message) {
    QString s = common::from_cp1252(message);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s.split(u'\n', Qt::SkipEmptyParts).join(u' ').trimmed();
}

QString csv_line(const QStringList& fields) {
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields) out << csv_field(f);
    return out.join(u',');
}

}  // namespace

QString production_log_header() {
    return csv_line({QStringLiteral("Time"), QStringLiteral("Serial No."), QStringLiteral("Result"),
                     QStringLiteral("Failed Step"), QStringLiteral("Message"),
                     QStringLiteral("Source"), QStringLiteral("EDID File"),
                     QStringLiteral("Checksum")});
}

QString production_log_line(const ProductionRun& run) {
    // The local time with its offset, so that lines written across a change of the clock
    // (or on two PCs) still order.
    const QDateTime t = run.time.toOffsetFromUtc(run.time.offsetFromUtc());
    return csv_line({t.toString(Qt::ISODate), QString::fromStdString(number_text(run.serial_no)),
                     run.pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"),
                     step_text(run.failed_step), one_line(run.message),
                     QString::fromLatin1(source_caption(run.edid_src)), run.edid_file,
                     QString::fromStdString(run.checksum)});
}

std::optional<QString> ProductionLog::append(const ProductionRun& run) const {
    QFile f(path_);
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return f.errorString();
    QByteArray bytes;
    const qint64 size = f.size();
    if (size == 0) {
        bytes = production_log_header().toUtf8() + kLineEnd;
    } else {
        // A line cut short by an earlier failure (a full disk) is ended first, so that it
        // does not swallow this run's line.
        char last = '\n';
        if (!f.seek(size - 1) || !f.getChar(&last)) return f.errorString();
        if (last != '\n') bytes = kLineEnd;
    }
    bytes += production_log_line(run).toUtf8() + kLineEnd;
    // One unbuffered write to a file opened for appending: the line lands after whatever is
    // there, also when the window and the command line write to the log at once.
    if (f.write(bytes) != bytes.size() || !f.flush()) return f.errorString();
    f.close();
    if (f.error() != QFileDevice::NoError) return f.errorString();
    return std::nullopt;
}

}  // namespace velmar::edid
