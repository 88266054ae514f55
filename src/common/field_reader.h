#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmar::common {

// The largest settings file or timing and pattern table that is read. Far above any real
// one: a full table of 998 timings and 998 patterns is under 200 KiB, a settings file of
// ten paths of the longest kind under 50 KiB.
inline constexpr qint64 kMaxDataFileSize = 4 * 1024 * 1024;

// Why a data file was not read; such a file counts as missing.
struct DataFileProblem {
    enum class Kind {
        None,        // read whole
        Missing,     // no such file
        NotRegular,  // a FIFO, a device or a socket: never opened, so never waited on
        TooLarge,    // more than kMaxDataFileSize bytes
        Unreadable,  // refused by the system (a folder, no permission, a read error)
    };
    Kind kind = Kind::None;
    QString reason;  // the system's reason, for Missing and Unreadable

    explicit operator bool() const { return kind != Kind::None; }
};

struct DataFileBytes {
    QByteArray bytes;  // empty unless the file was read whole
    DataFileProblem problem;
};

// The bytes of a settings file or table at `path` (through symbolic links), read only when
// it is a regular file of at most kMaxDataFileSize bytes.
DataFileBytes read_data_file(const QString& path);

// Reads the comma/line separated fields of the two data files: a field ends
// at a comma or a line end (CR LF, LF or CR), blanks before a field are
// skipped, and a text in double quotes is taken without its quotes and may
// hold commas. Empty lines between fields are skipped.
class FieldReader {
  public:
    explicit FieldReader(QByteArray data) : data_(std::move(data)) {}

    // The next field as text; std::nullopt at the end of the data.
    std::optional<QString> text();
    // The next field as a whole number that fits 16 bits; std::nullopt when the
    // field is missing or is not such a number (the field is consumed either way).
    std::optional<int> int16();
    // The next field as a decimal number with a period, whatever the locale.
    std::optional<double> number();

    bool at_end();

  private:
    void skip_separators_before_field();
    QByteArray data_;
    qsizetype pos_ = 0;
};

}  // namespace velmar::common
