/*
 * Implements the generator panels' text rules: numbers parsed from names, typed text and
 * fixed-position reply fields, command words made of a mnemonic and three digits, timing figures
 * worked out from a record and written in two decimal formats, and readers that turn whole replies
 * into values. The readers share reply_number and number_at, which read three characters at a
 * 1-based position through leading_number, so a field without digits reads as 0 rather than
 * failing. Each reader then checks sizes and ranges itself and gives nothing on any bad part.
 * Option rows map between button indexes and reported values through kOptionRows' first and count.
 */
#include "panels/generator_words.h"

#include <climits>
#include <cmath>

#include "common/cp1252.h"
#include "common/text_utils.h"

namespace velmar::panels {

namespace {

// Shared by the QStringView and QByteArray overloads. Example: " -12x" gives -12, and "+" or "x"
// gives 0.
template <class Char>
int leading_number_of(const Char* p, qsizetype n) {
    qsizetype i = 0;
    while (i < n && p[i] == ' ') ++i;
    bool negative = false;
    // A sign is taken only right after the blanks, so " - 5" reads as 0.
    if (i < n && (p[i] == '+' || p[i] == '-')) negative = p[i++] == '-';
    long long v = 0;
    // The clamp on each step keeps v within int, so the cast cannot overflow. A negative value
    // saturates at -INT_MAX, not INT_MIN.
    for (; i < n && p[i] >= '0' && p[i] <= '9'; ++i)
        v = std::min<long long>(v * 10 + (p[i] - '0'), INT_MAX);
    return static_cast<int>(negative ? -v : v);
}

// Rounded to thousandths, half away from zero; `lead` writes a digit before the separator
// below 1.
QString three_decimals(double v, char sep, bool lead) {
    if (!std::isfinite(v)) return {};
    const QChar s = common::cp1252_char(static_cast<uint8_t>(sep));
    // The sign is set aside before rounding, which makes the rounding symmetric. Example: 12.3456
    // gives t = 12346, so whole is "12" and frac is "346".
    const double t = std::round(std::fabs(v) * 1000.0);
    QString whole;
    QString frac;
    // Below 9e15 the thousandths stay under 2^53, so the cast to long long is exact.
    if (t < 9.0e15) {
        const auto q = static_cast<long long>(t);
        whole = QString::number(q / 1000);
        frac = QStringLiteral("%1").arg(q % 1000, 3, 10, QLatin1Char('0'));
    } else {
        // Beyond what a double holds in thousandths: the integer digits as they are.
        whole = QString::number(t / 1000.0, 'f', 0);
        frac = QStringLiteral("000");
    }
    if (!lead && whole == u"0") whole.clear();
    // A value that rounds to 0 loses its sign. Example: -0.0004 gives ".000" in format A, not
    // "-.000".
    return (v < 0 && t > 0 ? QStringLiteral("-") : QString()) + whole + s + frac;
}

// a / b, or nothing when b is 0.
std::optional<double> divided(double a, double b) {
    if (b == 0) return std::nullopt;
    return a / b;
}

// The formatter's output, or an empty text when no value was worked out.
QString shown(std::optional<double> v, QString (*format)(double, char), char sep) {
    return v ? format(*v, sep) : QString();
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int leading_number(QStringView s) {
    return leading_number_of(s.utf16(), s.size());
}

int leading_number(const QByteArray& s) {
    return leading_number_of(s.constData(), s.size());
}

// Only characters 2 and 3 are read, so "[7] x" reads "7]" and gives 7, and a name shorter than 2
// characters gives 0.
int name_number(const QString& name) {
    // Digits only: a sign read as part of the number would make a word of five characters.
    QStringView s = QStringView(name).mid(1, 2);
    while (!s.isEmpty() && s.front() == u' ') s = s.mid(1);
    if (s.isEmpty() || s.front() < u'0' || s.front() > u'9') return 0;
    return leading_number(s);
}

QByteArray command_word(std::string_view mnemonic, int n) {
    return QByteArray(mnemonic.data(), static_cast<qsizetype>(mnemonic.size())) +
           common::num3(n).toLatin1();
}

// Example: 30 gives " 30", -5 gives "-5".
QString number_text(int v) {
    return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v);
}

std::array<QByteArray, 4> autorun_words(int n, const QString& timing, const QString& pattern,
                                        const QString& interval) {
    // Only the exact text "0" counts as an empty entry. " 0" goes through leading_number and gives
    // "ATI000", but it still carries the names' numbers.
    if (interval == u"0") return {command_word("ATN", n), "ATT001", "ATP001", "ATI000"};
    return {command_word("ATN", n), command_word("ATT", name_number(timing)),
            command_word("ATP", name_number(pattern)),
            command_word("ATI", leading_number(QStringView(interval)))};
}

QString format_a(double v, char sep) {
    return three_decimals(v, sep, false);
}

QString format_b(double v, char sep) {
    return three_decimals(v, sep, true);
}

TimingDetail timing_detail(const common::TimingRecord& r, char sep) {
    TimingDetail d;
    d.htotal_pix = QString::number(r.htotal);
    d.hactive_pix = QString::number(r.hactive);
    d.hdelay_pix = QString::number(r.hdelay);
    d.hsw_pix = QString::number(r.hsw);
    d.hpol = r.hpol;
    d.vtotal_line = QString::number(r.vtotal);
    d.vactive_line = QString::number(r.vactive);
    d.vdelay_line = QString::number(r.vdelay);
    d.vsw_line = QString::number(r.vsw);
    d.vpol = r.vpol;

    // The instrument's clock figure is single precision; the arithmetic around it is not.
    const float p = r.pix_f;
    const double pd = p;
    const double htotal = r.htotal;
    const double vtotal = r.vtotal;
    // The clock box shows the clock's decimal text rounded, not the binary value below it.
    d.pix_f = format_a(common::pix_f_text(p).toDouble(), sep);
    d.hdelay_us = shown(divided(r.hdelay, pd), format_b, sep);
    d.hsw_us = shown(divided(r.hsw, pd), format_b, sep);
    const auto per_ms = [&](int lines) -> std::optional<double> {
        // lines * htotal is computed in double, so large line counts cannot overflow an int.
        const auto t = divided(lines * htotal, pd);
        if (!t) return std::nullopt;
        return *t / 1000;
    };
    d.vdelay_ms = shown(per_ms(r.vdelay), format_b, sep);
    d.vsw_ms = shown(per_ms(r.vsw), format_b, sep);
    const auto hf = divided(pd, htotal);
    d.hf = shown(hf ? std::optional<double>(*hf * 1000) : std::nullopt, format_a, sep);
    // This is empty when either vtotal or htotal is 0, because their product is then 0.
    const auto vf = divided(pd, vtotal * htotal);
    d.vf = shown(vf ? std::optional<double>(*vf * 1000000) : std::nullopt, format_a, sep);
    return d;
}

QByteArray custom_string_block(const QString& text) {
    // Bytes that the text does not fill stay NUL. The loop also stops at 12 bytes whatever the
    // encoder returns.
    QByteArray block(kCustomStringSize, '\0');
    const common::Text bytes = common::to_cp1252(text.left(kCustomStringSize));
    for (std::size_t i = 0; i < bytes.size() && i < kCustomStringSize; ++i)
        block[static_cast<qsizetype>(i)] = bytes[i];
    return block;
}

// An empty text counts as encodable.
bool custom_string_encodable(const QString& s) {
    for (const QChar c : s)
        if (!common::cp1252_byte(c)) return false;
    return true;
}

namespace {

// Characters `from` to `from` + 2 (1-based) of a reply as a number.
int number_at(const QByteArray& reply, qsizetype from) {
    // The position is 1-based and mid is 0-based. A reply that is too short yields fewer
    // characters. Example: ("TIM007", 4) reads "007" and gives 7.
    return leading_number(reply.mid(from - 1, 3));
}

}  // namespace

QByteArray option_word(OptionRow row, int index) {
    const OptionRowSpec& r = option_row(row);
    // Example: HDMI is index 3 with first 1, giving "OUT004". HDCP ON is index 1 with first 0,
    // giving "HDC001".
    return command_word(r.mnemonic, r.first + index);
}

std::optional<int> lit_button(OptionRow row, int v) {
    const OptionRowSpec& r = option_row(row);
    // The failed values 999 and 254 fall outside every row, so after a failed press nothing is
    // lit.
    const int index = v - r.first;
    if (index < 0 || index >= r.count) return std::nullopt;
    return index;
}

int confirmed_value(OptionRow row, int index, const QByteArray& reply) {
    // 999 then lights no LPCM button, since 999 - 1 is past its three buttons. Every other row
    // ignores the reply.
    if (row == OptionRow::Lpcm && reply.left(6) == "PCM100") return 999;
    return option_row(row).first + index;
}

std::optional<int> reply_number(const QByteArray& reply) {
    // Any reply shorter than six characters gives nothing, without looking at its text.
    if (reply.size() < 6) return std::nullopt;
    return number_at(reply, 4);
}

std::optional<int> reply_digit(const QByteArray& reply) {
    if (reply.size() < 6 || !is_digit(reply[5])) return std::nullopt;
    return reply[5] - '0';
}

std::optional<int> read_list_number(const QByteArray& reply, int count) {
    const auto n = reply_number(reply);
    if (!n || *n < 1 || *n > count) return std::nullopt;
    return n;
}

std::optional<int> read_hdcp(const QByteArray& reply) {
    if (reply.size() < 6) return std::nullopt;
    // Any character but '0' reads as ON, even one that is not a digit.
    return reply[5] == '0' ? 0 : 1;
}

namespace {

template <class Row, class Name>
QString row_name(const std::vector<Row>& rows, int n, Name name) {
    // The row number n is 1-based, so row n is element n - 1. A value of 0, or any value past the
    // list, gives an empty name.
    return n >= 1 && n <= static_cast<int>(rows.size())
               ? name(rows[static_cast<std::size_t>(n - 1)])
               : QString();
}

}  // namespace

QString timing_name(const common::TimingTable& t, int n) {
    return row_name(t.timings, n, [](const common::TimingRecord& r) { return r.name; });
}

QString pattern_name(const common::TimingTable& t, int n) {
    return row_name(t.patterns, n, [](const QString& name) { return name; });
}

QString out_name(int v) {
    const OptionRowSpec& r = option_row(OptionRow::Out);
    const auto i = lit_button(OptionRow::Out, v);
    return i ? QString::fromLatin1(r.texts[static_cast<std::size_t>(*i)]) : QString();
}

QString hdcp_name(int v) {
    return v == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
}

std::optional<QString> read_custom_string(const QByteArray& reply) {
    // The reply needs 18 characters with the prefix in front. Without a NUL, all 12 characters are
    // kept.
    if (reply.size() < 6 + kCustomStringSize || !reply.startsWith("MOT999")) return std::nullopt;
    QByteArray chars = reply.mid(6, kCustomStringSize);
    const qsizetype nul = chars.indexOf('\0');
    if (nul >= 0) chars.truncate(nul);
    return common::from_cp1252(chars.toStdString());
}

std::optional<Level> read_level(const QByteArray& reply) {
    const auto n = reply_number(reply);
    if (!n) return std::nullopt;
    // 300 is the one value outside 0 to 255 that is accepted; it means no level. Values from 256
    // to 299, those above 300, and negative numbers all give nothing.
    if (*n == 300) return Level{true, 0};
    if (*n < 0 || *n > 255) return std::nullopt;
    return Level{false, *n};
}

std::optional<std::vector<FavouriteMark>> read_favourites(const QByteArray& reply, int count) {
    // A count of 0 gives an empty list, whatever the reply.
    if (count < 0 || reply.size() < 6LL * count) return std::nullopt;
    std::vector<FavouriteMark> marks;
    marks.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6LL * i;
        // Record i starts at 0-based 6i. Its number is in record characters 4 to 6 and its mark in
        // character 3. Example with count 2: "FT+002FT-001" gives {2, ticked} then {1, not
        // ticked}.
        const int n = number_at(reply, at + 4);
        if (n < 1 || n > count) return std::nullopt;
        marks.push_back({n, reply[at + 2] == '+'});
    }
    return marks;
}

std::optional<std::array<AutorunRecord, kAutorunEntries>> read_autorun(const QByteArray& reply,
                                                                       int timing_count,
                                                                       int pattern_count) {
    // The reply must hold 32 × 24 = 768 characters. Anything after them is ignored.
    if (reply.size() < kAutorunEntries * kAutorunRecordSize) return std::nullopt;
    std::array<AutorunRecord, kAutorunEntries> records{};
    for (int i = 0; i < kAutorunEntries; ++i) {
        const qsizetype at = static_cast<qsizetype>(i) * kAutorunRecordSize;
        AutorunRecord& e = records[static_cast<std::size_t>(i)];
        // Within each 24-character record, the interval is characters 22 to 24, the timing 10 to
        // 12 and the pattern 16 to 18.
        e.interval = number_at(reply, at + 22);
        if (e.interval == 0) continue;  // an empty entry: its numbers mean nothing
        // One negative interval rejects the whole reply. An out-of-range timing or pattern only
        // reads as 0.
        if (e.interval < 0) return std::nullopt;
        const auto row = [&](qsizetype from, int count) {
            const int n = number_at(reply, from);
            return n >= 1 && n <= count ? n : 0;
        };
        e.timing = row(at + 10, timing_count);
        e.pattern = row(at + 16, pattern_count);
    }
    return records;
}

QByteArray level_word(int row, int level) {
    // The row must be 0 to 3, and it is not checked here.
    return command_word(kLevelWords[static_cast<std::size_t>(row)], level);
}

QByteArray typed_level_word(int row, const QString& typed) {
    QString digits = typed;
    return QByteArray(kLevelWords[static_cast<std::size_t>(row)]) +
           common::pad_left(digits, QStringLiteral("0"), 3).toLatin1();
}

std::optional<int> typed_level(const QString& text) {
    const QString t = common::trim_blanks(text);
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    // Any number of leading zeros, then at most three digits.
    qsizetype first = 0;
    while (first < t.size() - 1 && t[first] == u'0') ++first;
    if (t.size() - first > 3) return std::nullopt;
    const int v = t.mid(first).toInt();
    if (v > 255) return std::nullopt;
    return v;
}

}  // namespace velmar::panels
