#pragma once

// The rules of the generator panels, free of widgets: the command words, the numbers read
// from names and replies, the worked-out timing figures and their two number formats, the
// custom string block, the option rows of Panel Control, and the readers of the replies
// that Download and Refresh take apart. Every reader checks the whole reply first and
// gives nothing when any of it is unusable, so that a caller never applies half a reply.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "common/timing_table.h"

namespace velmar::panels {

// --- numbers read from texts

// The leading decimal number of `s` after leading blanks: an optional sign, then digits;
// 0 when the text does not start with one. Saturates instead of overflowing.
int leading_number(QStringView s);
int leading_number(const QByteArray& s);

// The number in characters 2 and 3 of a timing or pattern name ("[12] ..." gives 12); 0
// when they do not start with a digit (after blanks).
int name_number(const QString& name);

// --- command words

// A mnemonic and a three-digit argument: ("TIM", 7) gives "TIM007".
QByteArray command_word(std::string_view mnemonic, int n);

inline constexpr int kAutorunEntries = 32;

// A whole number as the program writes it in its texts: a leading blank when it is not
// negative (" 30", " 128").
QString number_text(int v);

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

// --- Panel Control's option rows

enum class OptionRow { Out, Hdcp, Asc, Lpcm, Csc, Deep, AutoGo, Fav };
inline constexpr int kOptionRowCount = 8;

enum class StatusLabel { None, Out, Hdcp };

struct OptionRowSpec {
    const char* control;               // the control array's name
    const char* caption;               // its caption line in lab_setup
    const char* mnemonic;              // the command word's first three characters
    std::array<const char*, 4> texts;  // button captions by index
    int count;                         // buttons in the row
    int first;                         // the value of button 0: 1 (index + 1) or 0 (index)
    int failed;                        // the highlighter's value after a failed press
    StatusLabel label;                 // the status label a press writes
};

// clang-format off
inline constexpr std::array<OptionRowSpec, kOptionRowCount> kOptionRows = {{
    // control     caption line        word   buttons                                  n  first failed label
    {"cmd_out",     "Output Format = ", "OUT", {"PC", "HD", "DVI", "HDMI"},             4, 1, 999, StatusLabel::Out},
    {"cmd_hdcp",    "HDCP =",           "HDC", {"OFF", "ON"},                           2, 0, 254, StatusLabel::Hdcp},
    {"cmd_asc",     "Audio Source = ",  "ASC", {"EXT 7.1CH", "EXT OPT", "INT SINE"},    3, 1, 999, StatusLabel::None},
    {"cmd_lpcm",    "LPCM CH = ",       "PCM", {"2 CH", "5.1 CH", "7.1 CH"},            3, 1, 999, StatusLabel::None},
    {"cmd_csc",     "Color Space = ",   "CSC", {"RGB444", "YUV444", "YUV422"},          3, 1, 999, StatusLabel::None},
    {"cmd_deep",    "Deep Color = ",    "DEE", {"8 BIT", "10 BIT", "12 BIT"},           3, 1, 999, StatusLabel::None},
    {"cmd_auto_go", "Autorun = ",       "ATO", {"OFF", "ON"},                           2, 0, 254, StatusLabel::None},
    {"cmd_fav",     "My Favorite = ",   "FAV", {"OFF", "ON"},                           2, 0, 254, StatusLabel::None},
}};
// clang-format on

constexpr const OptionRowSpec& option_row(OptionRow r) {
    return kOptionRows[static_cast<std::size_t>(r)];
}

// The word a press of button `index` sends: "OUT004" for HDMI.
QByteArray option_word(OptionRow row, int index);
// The button a highlighter lights for value v (0-based index), or none: rows of three or
// four buttons take 1 to their count, rows of two take 0 (OFF) and 1 (ON).
std::optional<int> lit_button(OptionRow row, int v);
// The value a confirmed press lights: the button's own, except that the instrument's
// "PCM100" (no LPCM choice with the optical input) lights none.
int confirmed_value(OptionRow row, int index, const QByteArray& reply);

// --- replies

// The number in characters 4 to 6 of a reply ("TIM007" gives 7). Those are the
// characters the reply's completion checked; anything after them is not part of it.
std::optional<int> reply_number(const QByteArray& reply);
// Character 6 read as a one-digit number ("ASC012" gives 2).
std::optional<int> reply_digit(const QByteArray& reply);
// "TIM999"/"PAT999": the number, when it names a row of a list of `count` rows.
std::optional<int> read_list_number(const QByteArray& reply, int count);
// "HDC999": 0 (OFF) when character 6 is "0", else 1 (ON).
std::optional<int> read_hdcp(const QByteArray& reply);
// The name of row n of the table's timings or patterns, as the lists show it; empty when
// n names no row.
QString timing_name(const common::TimingTable& t, int n);
QString pattern_name(const common::TimingTable& t, int n);
// "OUT999" reply number to its status text: "PC", "HD", "DVI", "HDMI", else empty.
QString out_name(int v);
// The HDCP state's status text: "OFF" for 0, else "ON".
QString hdcp_name(int v);

// "MOT999": the custom string of characters 7 to 18, up to the first NUL, through the
// same table the upload encodes with.
std::optional<QString> read_custom_string(const QByteArray& reply);

// "CRR999", "CRG999", "CRB999": a level 0 to 255, or none ("300").
struct Level {
    bool none = false;
    int value = 0;
    bool operator==(const Level&) const = default;
};
std::optional<Level> read_level(const QByteArray& reply);

// "FT+999"/"FP+999": `count` six-character records, each naming a row 1 to `count` and
// whether it is a favourite ("+" in character 3). In record order.
struct FavouriteMark {
    int number = 0;
    bool ticked = false;
    bool operator==(const FavouriteMark&) const = default;
};
std::optional<std::vector<FavouriteMark>> read_favourites(const QByteArray& reply, int count);

// "ATS999": 32 records of 24 characters. An interval of 0 is an empty entry whatever its
// numbers say. A timing or pattern number that names no row of its list reads as 0 (no
// name): an entry uploaded with a name that carries no number comes back as "ATT000".
inline constexpr int kAutorunRecordSize = 24;
struct AutorunRecord {
    int timing = 0;    // 1 to timing_count, 0 = no row
    int pattern = 0;   // 1 to pattern_count, 0 = no row
    int interval = 0;  // seconds; 0 = empty entry
    bool operator==(const AutorunRecord&) const = default;
};
std::optional<std::array<AutorunRecord, kAutorunEntries>> read_autorun(const QByteArray& reply,
                                                                       int timing_count,
                                                                       int pattern_count);

// --- colour levels

// The colour rows' words, by row: red (or Cr), green (or Y), blue (or Cb), grey.
inline constexpr std::array<const char*, 4> kLevelWords = {"CRR", "CRG", "CRB", "CRY"};
// A slider's level for row 0 to 3: "CRG128".
QByteArray level_word(int row, int level);
// A level as typed (a text typed_level took): the row's word and the text as it stands,
// zeros in front up to three digits.
QByteArray typed_level_word(int row, const QString& typed);

// A typed level: blanks around it allowed, then digits only, at most 255 whatever the
// number of leading zeros. The value, or nothing.
std::optional<int> typed_level(const QString& text);

}  // namespace velmar::panels
