#pragma once

// The rules of the generator panels, free of widgets: the command words, the numbers read
// from names, the worked-out timing figures and their two number formats, and the custom
// string block.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>

#include "common/timing_table.h"

namespace velmar::panels {

// --- numbers read from texts

// The leading decimal number of `s` after leading blanks: an optional sign, then digits;
// 0 when the text does not start with one. Saturates instead of overflowing.
int leading_number(QStringView s);
int leading_number(const QByteArray& s);

// The number in characters 2 and 3 of a timing or pattern name ("[12] ..." gives 12); 0
// when they do not start with one.
int name_number(const QString& name);

// --- command words

// A mnemonic and a three-digit argument: ("TIM", 7) gives "TIM007".
QByteArray command_word(std::string_view mnemonic, int n);

inline constexpr int kAutorunEntries = 32;

// The four words that upload autorun entry n (1 to 32): "ATN" n, then the numbers in
// characters 2 and 3 of the timing and pattern names and the interval in seconds. An entry
// whose interval text is exactly "0" is empty: "ATT001", "ATP001", "ATI000".
std::array<QByteArray, 4> autorun_words(int n, const QString& timing, const QString& pattern,
                                        const QString& interval);

// --- the timing detail

// Three decimals, rounded half away from zero, with `sep` (a byte of the texts' code page)
// as the decimal separator and no digit grouping. Format A writes no digit before the
// separator below 1 (".500"), format B at least one ("0.500"). Empty for a value that is
// not finite.
QString format_a(double v, char sep);
QString format_b(double v, char sep);

// What the timing detail boxes show for one record.
struct TimingDetail {
    QString htotal_pix, hactive_pix, hdelay_pix, hsw_pix, hpol;
    QString vtotal_line, vactive_line, vdelay_line, vsw_line, vpol;
    QString pix_f;              // format A
    QString hdelay_us, hsw_us;  // format B
    QString vdelay_ms, vsw_ms;  // format B
    QString hf, vf;             // format A, kHz and Hz
    bool operator==(const TimingDetail&) const = default;
};
// The pixel clock is taken as single precision, every other operand and result as double,
// evaluated left to right. A figure whose divisor (clock, htotal, vtotal) is 0 is empty.
TimingDetail timing_detail(const common::TimingRecord& r, char sep);

// --- the custom string

inline constexpr int kCustomStringSize = 12;
// The 12 bytes that follow "MOT001": the text's Windows-1252 bytes, NUL-filled (the text
// is cut at 12 characters). The caller trims the text first.
QByteArray custom_string_block(const QString& text);
// True when every character of `s` has a byte in the custom string's character set.
bool custom_string_encodable(const QString& s);

}  // namespace velmar::panels
