#include "common/field_reader.h"

#include <QFile>
#include <QLocale>

#include "common/regular_file.h"

namespace velmar::common {

DataFileBytes read_data_file(const QString& path) {
    // One byte past the bound tells a file too large.
    const RegularFileRead file = read_regular_file(QFile::encodeName(path), kMaxDataFileSize + 1);
    DataFileBytes r;
    using F = RegularFileRead::Failure;
    using Kind = DataFileProblem::Kind;
    switch (file.failure) {
        case F::None:
            if (file.bytes.size() > kMaxDataFileSize) {
                r.problem.kind = Kind::TooLarge;
                return r;
            }
            r.bytes = file.bytes;
            return r;
        case F::Missing:
            r.problem.kind = Kind::Missing;
            break;
        case F::NotRegular:
            r.problem.kind = Kind::NotRegular;
            break;
        case F::Folder:
        case F::CannotRead:
            r.problem.kind = Kind::Unreadable;
            break;
    }
    if (file.error != 0) r.problem.reason = system_reason(file.error);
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
