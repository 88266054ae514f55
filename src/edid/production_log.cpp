#include "edid/production_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>

#include "common/cp1252.h"
#include "common/regular_file.h"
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

// Characters that some reader takes for the end of a line (besides CR and LF: the vertical
// tab, the form feed, the information separators, NEL and the Unicode line and paragraph
// separators), and the other control characters, which a cell cannot show.
bool breaks_a_line(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || u == 0x7F || u == 0x85 || u == 0x2028 || u == 0x2029;
}

// A field as CSV, always on one line: a character that could break the line stands as "?",
// as a listing of file names shows it. The field is quoted, with its quotes doubled, when it
// holds a separator or a quote, or begins or ends with a blank that a reader might trim.
QString csv_field(const QString& s) {
    QString f = s;
    for (QChar& c : f)
        if (breaks_a_line(c)) c = u'?';
    const bool quote =
        f.contains(u',') || f.contains(u'"') || f.startsWith(u' ') || f.endsWith(u' ');
    if (!quote) return f;
    f.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + f + u'"';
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

// The number of fields of one CSV record, read as any CSV reader reads it; nothing when a
// quote is left open or stands inside a field that is not quoted.
std::optional<int> csv_field_count(const QByteArray& line) {
    int fields = 1;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        if (i < n && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= n) return std::nullopt;
                if (line[i] != '"') continue;
                if (i + 1 < n && line[i + 1] == '"') {
                    ++i;
                    continue;
                }
                break;
            }
            ++i;  // past the closing quote
            if (i < n && line[i] != ',') return std::nullopt;
        } else {
            while (i < n && line[i] != ',')
                if (line[i++] == '"') return std::nullopt;
        }
        if (i == n) return fields;
        ++i;
        ++fields;
    }
}

// The header's eight fields.
constexpr int kFields = 8;
// An unended last line longer than this is no line this log wrote: a cut one is at most a
// line's length, and only that is cut away.
constexpr qint64 kLongestLine = 64 * 1024;

// What to do with the end of a log of `size` bytes before a line is appended.
struct LogEnd {
    qint64 keep = 0;    // the file is cut to this size first (== size: nothing cut)
    QByteArray ending;  // then this ends its last line
};

std::optional<LogEnd> log_end(int fd, qint64 size) {
    LogEnd end{size, {}};
    if (size == 0) return end;
    // The last line: the bytes after the last line end, read back at most kLongestLine.
    const qint64 from = std::max<qint64>(0, size - kLongestLine - 1);
    QByteArray tail;
    if (::lseek(fd, off_t(from), SEEK_SET) < 0) return std::nullopt;
    if (const int error = common::read_up_to(fd, size - from, tail)) {
        errno = error;
        return std::nullopt;
    }
    if (tail.size() != size - from) {
        errno = EIO;  // the file shrank under us
        return std::nullopt;
    }
    const qsizetype cr = tail.lastIndexOf('\r'), lf = tail.lastIndexOf('\n');
    const qsizetype line_at = std::max(cr, lf) + 1;
    if (line_at == tail.size()) {
        // Cut between the CR and the LF of its line end: the LF completes it.
        if (cr == tail.size() - 1) end.ending = "\n";
        return end;
    }
    if (line_at == 0 && from > 0) {
        // Too long to be a line of this log: ended, as before, rather than cut.
        end.ending = kLineEnd;
        return end;
    }
    if (csv_field_count(tail.mid(line_at)) == kFields) {
        // Whole, but saved without its last line end (a spreadsheet does that).
        end.ending = kLineEnd;
    } else {
        // Cut inside a field by an earlier failure, which reported that run as not logged:
        // ended, it would swallow the next line into an open quote.
        end.keep = from + line_at;
    }
    return end;
}

// The append on an open log: under an exclusive lock, so that stations sharing one log
// neither both write the header nor interleave their lines. Where the file system refuses
// the lock (some network shares), the append goes on without it.
std::optional<QString> append_locked(int fd, const ProductionRun& run) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) return common::system_reason(errno);
    // A device or a pipe as the log has no end to look at or to cut back to.
    const bool regular = S_ISREG(st.st_mode);
    LogEnd end{regular ? qint64(st.st_size) : 0, {}};
    if (regular) {
        const std::optional<LogEnd> found = log_end(fd, st.st_size);
        if (!found) return common::system_reason(errno);
        end = *found;
        if (end.keep < st.st_size && ::ftruncate(fd, off_t(end.keep)) != 0)
            return common::system_reason(errno);
    }
    QByteArray bytes = end.ending;
    if (end.keep == 0) bytes = production_log_header().toUtf8() + kLineEnd;
    bytes += production_log_line(run).toUtf8() + kLineEnd;
    int error = common::write_all(fd, bytes);
    // On the disk, or it failed: a full network share may say so only here.
    if (error == 0 && regular && ::fdatasync(fd) != 0) error = errno;
    if (error == 0) return std::nullopt;
    // A part of the line may have been written (a full disk): cut back to where the file
    // ended, so that the next line starts on a line of its own and nothing half-written
    // stays. Without the lock this could cut another station's line that came meanwhile;
    // that is the price of a file system that refuses locks.
    if (regular) {
        [[maybe_unused]] const int ignored = ::ftruncate(fd, off_t(end.keep));
    }
    return common::system_reason(error);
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
    const QByteArray native = QFile::encodeName(path_);
    const int fd =
        ::open(native.constData(), O_RDWR | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return common::system_reason(errno);
    // The lock goes with the descriptor.
    const std::optional<QString> failed = append_locked(fd, run);
    ::close(fd);
    return failed;
}

}  // namespace velmar::edid
