#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velmar::common {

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
