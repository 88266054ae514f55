#include "common/field_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <cerrno>
#include <system_error>

namespace velmar::common {

namespace {

DataFileBytes refused(DataFileProblem::Kind kind, int error = 0) {
    DataFileBytes r;
    r.problem.kind = kind;
    if (error != 0)
        r.problem.reason = QString::fromStdString(std::generic_category().message(error));
    return r;
}

DataFileBytes refused_by_system(int error) {
    return refused(
        error == ENOENT ? DataFileProblem::Kind::Missing : DataFileProblem::Kind::Unreadable,
        error);
}

// The verdict on a file's kind and size; nothing when it may be read.
std::optional<DataFileBytes> refusal_of(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return refused(DataFileProblem::Kind::Unreadable, EISDIR);
    if (!S_ISREG(st.st_mode)) return refused(DataFileProblem::Kind::NotRegular);
    if (st.st_size > kMaxDataFileSize) return refused(DataFileProblem::Kind::TooLarge);
    return std::nullopt;
}

}  // namespace

DataFileBytes read_data_file(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // Looked at before it is opened: opening a device can already act on it (a serial
    // port's lines), and opening a FIFO waits for a writer.
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) return refused_by_system(errno);
    if (auto r = refusal_of(st)) return *r;
    // O_NONBLOCK: a file swapped for a FIFO in between still does not make the open wait.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refused_by_system(errno);
    DataFileBytes r;
    if (::fstat(fd, &st) != 0) {
        r = refused_by_system(errno);
    } else if (auto refusal = refusal_of(st)) {
        r = *refusal;
    } else {
        // Up to the bound and one byte more, whatever the size said: a file that grows
        // while it is read is still cut off.
        char chunk[64 * 1024];
        while (r.bytes.size() <= kMaxDataFileSize) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                r = refused_by_system(errno);
                break;
            }
            r.bytes.append(chunk, qsizetype(n));
        }
        if (r.bytes.size() > kMaxDataFileSize) r = refused(DataFileProblem::Kind::TooLarge);
    }
    ::close(fd);
    return r;
}

namespace {
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

void FieldReader::skip_separators_before_field() {
    // Blanks and tabs before a field, and whole empty lines, carry no field.
    while (pos_ < data_.size() &&
           (data_[pos_] == ' ' || data_[pos_] == '\t' || is_line_end(data_[pos_])))
        ++pos_;
}

bool FieldReader::at_end() {
    skip_separators_before_field();
    return pos_ >= data_.size();
}

std::optional<QString> FieldReader::text() {
    if (at_end()) return std::nullopt;
    QByteArray field;
    if (data_[pos_] == '"') {
        ++pos_;
        const qsizetype close = data_.indexOf('"', pos_);
        const qsizetype stop = close < 0 ? data_.size() : close;
        field = data_.mid(pos_, stop - pos_);
        pos_ = close < 0 ? data_.size() : close + 1;
        // Anything after the closing quote up to the separator is dropped.
        while (pos_ < data_.size() && data_[pos_] != ',' && !is_line_end(data_[pos_])) ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !is_line_end(data_[pos_])) ++pos_;
        field = data_.mid(start, pos_ - start).trimmed();
    }
    // Consume the separator: a comma, or one line end (CR LF counts once).
    if (pos_ < data_.size()) {
        if (data_[pos_] == ',') {
            ++pos_;
        } else if (data_[pos_] == '\r') {
            ++pos_;
            if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
        } else {
            ++pos_;
        }
    }
    return QString::fromUtf8(field);
}

std::optional<int> FieldReader::int16() {
    const auto t = text();
    if (!t) return std::nullopt;
    bool ok = false;
    const int v = t->toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767) return std::nullopt;
    return v;
}

std::optional<double> FieldReader::number() {
    const auto t = text();
    if (!t) return std::nullopt;
    bool ok = false;
    // The C locale reads a period whatever the user's regional settings.
    const double v = QLocale::c().toDouble(*t, &ok);
    if (!ok) return std::nullopt;
    return v;
}

}  // namespace velmar::common
