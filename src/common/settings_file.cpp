/*
 * Reads and writes the settings file as one field per line in a fixed order: port, the ten
 * previous files, then the three options. Reading goes through FieldReader and replaces a missing
 * or out-of-range value with its default, while writing builds CR LF lines and hands them to
 * save_whole_file, so both sides must keep the same order.
 */
#include "common/settings_file.h"

#include "common/field_reader.h"
#include "common/save_file.h"

namespace velmar::common {

namespace {

// A missing value and one outside lo..hi both give `fallback`: a port of 9 with range 1..8 becomes
// 0.
int in_range_or(std::optional<int> v, int lo, int hi, int fallback) {
    return v && *v >= lo && *v <= hi ? *v : fallback;
}

// A path holding any of these characters cannot be stored in the quoted one-line form.
bool storable(const QString& path) {
    return !path.contains(u'"') && !path.contains(u'\r') && !path.contains(u'\n');
}

}  // namespace

SettingsFile read_settings_file(const QString& path) {
    DataFileBytes file = read_data_file(path);
    SettingsFile read{{}, file.problem};
    Settings& s = read.values;
    if (file.problem) return read;
    FieldReader r(std::move(file.bytes));
    // The reads follow the write order in write_settings, because a field read out of order would
    // shift every later value.
    s.com_port = in_range_or(r.int16(), 1, 8, 0);
    for (auto& p : s.pre_files) p = r.text().value_or(QString());
    s.eeprom_size_idx = in_range_or(r.int16(), 0, 3, 0);
    s.unused_fill = in_range_or(r.int16(), 0, 1, 0);
    s.sum_4digits = in_range_or(r.int16(), 0, 1, 0);
    return read;
}

Settings read_settings(const QString& path) {
    return read_settings_file(path).values;
}

bool write_settings(const QString& path, const Settings& s) {
    QByteArray out;
    const auto line = [&out](const QByteArray& v) { out += v + "\r\n"; };
    line(QByteArray::number(s.com_port));
    for (const auto& p : s.pre_files) line('"' + (storable(p) ? p.toUtf8() : QByteArray()) + '"');
    line(QByteArray::number(s.eeprom_size_idx));
    line(QByteArray::number(s.unused_fill));
    line(QByteArray::number(s.sum_4digits));

    return save_whole_file(path, out).ok;
}

}  // namespace velmar::common
