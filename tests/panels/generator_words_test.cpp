/*
 * Checks the pure functions behind the generator panel, with no device involved. They cover
 * timing_detail's figures and its two number formats, the six-character command words built from
 * numbers and names, and the custom-string block. They also cover the option rows and the readers
 * that turn replies into numbers, levels, favourite marks and autorun records. Replies are given
 * as byte arrays and words are compared as bytes. record() builds a TimingRecord from only the
 * figures the detail works from, and autorun_reply() builds a whole autorun download from a few
 * entries.
 */
#include "panels/generator_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/text_utils.h"

namespace velmar::panels {
namespace {

// hactive and vactive are derived as htotal-100 and vtotal-40, or 0 when not above that amount.
// For example 2200 gives 2100 and 1125 gives 1085, which the text-box test expects.
common::TimingRecord record(int htotal, int hdelay, int hsw, int vtotal, int vdelay, int vsw,
                            float pix_f) {
    common::TimingRecord r;
    r.name = QStringLiteral("[99] test");
    r.htotal = htotal;
    r.hactive = htotal > 100 ? htotal - 100 : 0;
    r.hdelay = hdelay;
    r.hsw = hsw;
    r.hpol = QStringLiteral("POS");
    r.vtotal = vtotal;
    r.vactive = vtotal > 40 ? vtotal - 40 : 0;
    r.vdelay = vdelay;
    r.vsw = vsw;
    r.vpol = QStringLiteral("NEG");
    r.pix_f = pix_f;
    return r;
}

// For 1080p60 the figures work out as follows: hf = 148.5 MHz / 2200 = 67.5 kHz and vf = 67500 /
// 1125 = 60 Hz. The times are hdelay = 88 / 148.5 = 0.593 µs and vsw = 5 / 67.5 kHz = 0.074 ms.
// pix_f, hf and vf print without a 0 before the separator, like format_a, while the four times
// keep it, like format_b.
TEST(TimingDetail, WorkedOutFiguresAndTheirFormats) {
    struct Case {
        const char* name;
        common::TimingRecord r;
        char sep;
        // pix_f, hdelay_us, hsw_us, vdelay_ms, vsw_ms, hf, vf
        const char* want[7];
    } cases[] = {
        {"1080p60",
         record(2200, 88, 44, 1125, 4, 5, 148.5f),
         '.',
         {"148.500", "0.593", "0.296", "0.059", "0.074", "67.500", "60.000"}},
        {"640x480 with the clock in single precision",
         record(800, 16, 96, 525, 10, 2, 25.175f),
         '.',
         {"25.175", "0.636", "3.813", "0.318", "0.064", "31.469", "59.940"}},
        {"comma separator",
         record(2200, 88, 44, 1125, 4, 5, 148.5f),
         ',',
         {"148,500", "0,593", "0,296", "0,059", "0,074", "67,500", "60,000"}},
        // A line below 1 kHz and a frame below 1 Hz print no digit before the separator;
        // the times above 1000 print every digit, without grouping.
        {"below 1 and 1000 and more",
         record(1000, 2000, 1500, 1000, 3000, 1, 0.5f),
         '.',
         {".500", "4000.000", "3000.000", "6000.000", "2.000", ".500", ".500"}},
        {"frequencies of 1000 and more",
         record(10, 1, 1, 10, 1, 1, 100.0f),
         '.',
         {"100.000", "0.010", "0.010", "0.000", "0.000", "10000.000", "1000000.000"}},
        // The clock box rounds the clock's decimal text (74.1755 is a half), while the
        // figures work with the single-precision value just below it.
        {"clock whose text ends in a half",
         record(2200, 88, 44, 1125, 4, 5, 74.1755f),
         '.',
         {"74.176", "1.186", "0.593", "0.119", "0.148", "33.716", "29.970"}},
        {"zero clock: what divides by it is empty",
         record(2200, 88, 44, 1125, 4, 5, 0.0f),
         '.',
         {".000", "", "", "", "", ".000", ".000"}},
        {"zero htotal",
         record(0, 88, 44, 1125, 4, 5, 148.5f),
         '.',
         {"148.500", "0.593", "0.296", "0.000", "0.000", "", ""}},
        {"zero vtotal",
         record(2200, 88, 44, 0, 4, 5, 148.5f),
         '.',
         {"148.500", "0.593", "0.296", "0.059", "0.074", "67.500", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimingDetail d = timing_detail(c.r, c.sep);
        const QString got[7] = {d.pix_f, d.hdelay_us, d.hsw_us, d.vdelay_ms, d.vsw_ms, d.hf, d.vf};
        // i is the position within the seven figures, in the order of `want`, so a failure names
        // the figure by its index.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], QString::fromLatin1(c.want[i])) << i;
    }
}

// The integer fields appear as plain decimal text, and the polarities are copied unchanged.
TEST(TimingDetail, RecordFieldsGoIntoTheirBoxesAsText) {
    const TimingDetail d = timing_detail(record(2200, 88, 44, 1125, 4, 5, 148.5f), '.');
    EXPECT_EQ(d.htotal_pix, "2200");
    EXPECT_EQ(d.hactive_pix, "2100");
    EXPECT_EQ(d.hdelay_pix, "88");
    EXPECT_EQ(d.hsw_pix, "44");
    EXPECT_EQ(d.hpol, "POS");
    EXPECT_EQ(d.vtotal_line, "1125");
    EXPECT_EQ(d.vactive_line, "1085");
    EXPECT_EQ(d.vdelay_line, "4");
    EXPECT_EQ(d.vsw_line, "5");
    EXPECT_EQ(d.vpol, "NEG");
}

// Both formats give three decimals and round exact halves away from zero. For example 0.0625,
// which is exact in binary, gives .063, and -0.0625 gives -.063. format_a drops the 0 before the
// separator below 1, and format_b keeps it. Infinity and NaN both give empty text.
TEST(TimingDetail, FormatsRoundHalvesAwayFromZero) {
    struct Case {
        const char* name;
        double v;
        const char* a;
        const char* b;
    } cases[] = {
        {"exact half below 1", 0.0625, ".063", "0.063"},
        {"exact half above 1", 2.0625, "2.063", "2.063"},
        {"just below a half", 0.0624, ".062", "0.062"},
        {"rounds up to 1", 0.9996, "1.000", "1.000"},
        {"zero", 0.0, ".000", "0.000"},
        {"negative", -0.0625, "-.063", "-0.063"},
        {"large", 1234567.5, "1234567.500", "1234567.500"},
        {"not finite", std::numeric_limits<double>::infinity(), "", ""},
        {"not a number", std::nan(""), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(format_a(c.v, '.'), QString::fromLatin1(c.a));
        EXPECT_EQ(format_b(c.v, '.'), QString::fromLatin1(c.b));
    }
}

// leading_number reads an optional blank, a sign and digits from the start, clamping at INT_MAX,
// and gives 0 when the text starts otherwise. name_number looks only at the second and third
// characters: "[12]" gives 12, "[7x]" gives 7, "[ 9]" gives 9 and "600" gives 0. A sign in those
// two places, as in "T-5", also gives 0.
TEST(GeneratorWords, NumbersReadFromTexts) {
    struct Case {
        const char* name;
        const char* text;
        int leading;  // leading_number of the whole text
        int in_name;  // name_number: characters 2 and 3
    } cases[] = {
        {"bracketed number", "[12] 1280x720p@60Hz", 0, 12},
        {"leading zero", "[05] Gray Ramp", 0, 5},
        {"no digits", "ATT000 name", 0, 0},
        {"one digit then text", "[7x] odd", 0, 7},
        {"blank before the digits", "[ 9] odd", 0, 9},
        {"interval with a leading blank", " 30", 30, 30},
        {"bare number", "600", 600, 0},
        {"sign", "-12", -12, 12},
        // A name's number is its digits: a sign there would make a word of five characters.
        {"minus sign in the name", "T-5 odd", 0, 0},
        {"plus sign in the name", "T+5 odd", 0, 0},
        {"empty", "", 0, 0},
        {"too long for an int", "99999999999999", 2147483647, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leading_number(QString::fromLatin1(c.text)), c.leading);
        // The QByteArray overload must read the same numbers as the QString one.
        EXPECT_EQ(leading_number(QByteArray(c.text)), c.leading);
        EXPECT_EQ(name_number(QString::fromLatin1(c.text)), c.in_name);
    }
}

// An interval text of "0" makes an entry empty, so its timing and pattern words become 001
// whatever the names. Otherwise the numbers come from name_number of the names and leading_number
// of the interval. For example "[12]", "[05]" and " 600" give ATT012, ATP005 and ATI600. Every
// word is exactly six bytes.
TEST(GeneratorWords, AutorunEntryWords) {
    struct Case {
        const char* name;
        int n;
        const char *timing, *pattern, *interval;
        std::array<const char*, 4> words;
    } cases[] = {
        {"empty entry", 1, "", "", "0", {"ATN001", "ATT001", "ATP001", "ATI000"}},
        {"empty entry whatever its names",
         7,
         "[12] a",
         "[05] b",
         "0",
         {"ATN007", "ATT001", "ATP001", "ATI000"}},
        {"filled entry",
         32,
         "[12] 1280x720",
         "[05] Gray Ramp",
         "30",
         {"ATN032", "ATT012", "ATP005", "ATI030"}},
        {"downloaded interval with its blank",
         2,
         "[40] x",
         "[48] y",
         " 600",
         {"ATN002", "ATT040", "ATP048", "ATI600"}},
        {"names without digits", 3, "ABCD", "XYZ", "5", {"ATN003", "ATT000", "ATP000", "ATI005"}},
        {"interval of blank and zero is not empty",
         4,
         "[01] a",
         "[01] b",
         " 0",
         {"ATN004", "ATT001", "ATP001", "ATI000"}},
        {"names with a sign before a digit",
         5,
         "T-1 odd",
         "P-9 odd",
         "30",
         {"ATN005", "ATT000", "ATP000", "ATI030"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w =
            autorun_words(c.n, QString::fromLatin1(c.timing), QString::fromLatin1(c.pattern),
                          QString::fromLatin1(c.interval));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(w[i], QByteArray(c.words[i])) << i;
            EXPECT_EQ(w[i].size(), 6) << i;
        }
    }
    // The three given characters, then num3 of the number, so "FT-" with 23 gives "FT-023".
    EXPECT_EQ(command_word("TIM", 7), "TIM007");
    EXPECT_EQ(command_word("FT-", 23), "FT-023");
}

// The block is always 12 bytes: one byte per character in a single-byte code page, cut at 12 and
// filled with NULs. custom_string_encodable is false for characters that code page lacks, such as
// Ω or an emoji outside the BMP.
TEST(GeneratorWords, CustomStringBlock) {
    struct Case {
        const char* name;
        QString text;
        QByteArray block;
    } cases[] = {
        {"two letters", QStringLiteral("AB"), QByteArray("AB") + QByteArray(10, '\0')},
        {"empty", QString(), QByteArray(12, '\0')},
        {"twelve", QStringLiteral("ABCDEFGHIJKL"), QByteArray("ABCDEFGHIJKL")},
        {"cut at twelve", QStringLiteral("ABCDEFGHIJKLM"), QByteArray("ABCDEFGHIJKL")},
        {"code page characters", QString::fromUtf8("\u20AC\u00E9"),
         QByteArray("\x80\xE9") + QByteArray(10, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(custom_string_block(c.text), c.block);
    }
    EXPECT_TRUE(custom_string_encodable(QString::fromUtf8("Caf\u00E9 \u20AC5")));
    EXPECT_FALSE(custom_string_encodable(QString::fromUtf8("\u03A9")));
    EXPECT_FALSE(custom_string_encodable(QString::fromUtf8("a\U0001F600")));
}

// option_word adds the index to the row's first value: Out with index 3 gives OUT004, so Out
// starts at 1, and Hdcp with index 1 gives HDC001, so it starts at 0. lit_button maps a value back
// to its button index, or to none outside the row.
TEST(OptionRows, WordsAndTheButtonEachValueLights) {
    struct Case {
        const char* name;
        OptionRow row;
        int index;
        const char* word;
        std::vector<int> lit_by;  // values 0 to 5 and 254, 999: the lit index, -1 none
    } cases[] = {
        {"output format", OptionRow::Out, 3, "OUT004", {-1, 0, 1, 2, 3, -1, -1, -1}},
        {"HDCP", OptionRow::Hdcp, 1, "HDC001", {0, 1, -1, -1, -1, -1, -1, -1}},
        {"audio source", OptionRow::Asc, 2, "ASC003", {-1, 0, 1, 2, -1, -1, -1, -1}},
        {"LPCM channels", OptionRow::Lpcm, 1, "PCM002", {-1, 0, 1, 2, -1, -1, -1, -1}},
        {"colour space", OptionRow::Csc, 0, "CSC001", {-1, 0, 1, 2, -1, -1, -1, -1}},
        {"deep colour", OptionRow::Deep, 2, "DEE003", {-1, 0, 1, 2, -1, -1, -1, -1}},
        {"autorun", OptionRow::AutoGo, 0, "ATO000", {0, 1, -1, -1, -1, -1, -1, -1}},
        {"favourites", OptionRow::Fav, 1, "FAV001", {0, 1, -1, -1, -1, -1, -1, -1}},
    };
    // 254 and 999 lie beyond every row's buttons and must light nothing.
    const int values[] = {0, 1, 2, 3, 4, 5, 254, 999};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(option_word(c.row, c.index), QByteArray(c.word));
        for (int k = 0; k < 8; ++k) {
            const auto lit = lit_button(c.row, values[k]);
            EXPECT_EQ(lit.value_or(-1), c.lit_by[static_cast<std::size_t>(k)]) << values[k];
        }
        // A failed press passes the value that lights nothing.
        EXPECT_FALSE(lit_button(c.row, option_row(c.row).failed));
        // The row's own word, confirmed, gives first + index.
        EXPECT_EQ(confirmed_value(c.row, c.index, option_word(c.row, c.index)),
                  option_row(c.row).first + c.index);
    }
    // The optical input has no LPCM choice: its "PCM100" lights no button.
    EXPECT_EQ(confirmed_value(OptionRow::Lpcm, 1, "PCM100"), 999);
    // Bytes after the six-character word, here "\r\n", are ignored.
    EXPECT_EQ(confirmed_value(OptionRow::Lpcm, 1, "PCM100\r\n"), 999);
    EXPECT_EQ(confirmed_value(OptionRow::Lpcm, 1, "PCM002"), 2);
    // Only the LPCM row treats "PCM100" specially. For the audio source row, index 1 gives first +
    // 1 = 2.
    EXPECT_EQ(confirmed_value(OptionRow::Asc, 1, "PCM100"), 2);
}

// reply_number reads characters 4 to 6 and needs at least six bytes, and "abc" reads as 0.
// reply_digit is only the sixth character. read_hdcp is 0 when that character is '0' and 1
// otherwise, even for a letter. read_list_number keeps only 1 to the list's length, so 45 and 0
// give none.
TEST(Replies, NumbersAndStatesOfSixCharacterReplies) {
    struct Case {
        const char* name;
        QByteArray reply;
        std::optional<int> number;  // reply_number
        std::optional<int> digit;   // reply_digit
        std::optional<int> hdcp;    // read_hdcp
        std::optional<int> row;     // read_list_number of a 40-row list
    } cases[] = {
        {"timing", "TIM007", 7, 7, 1, 7},
        {"last row", "TIM040", 40, 0, 0, 40},
        {"past the list", "TIM045", 45, 5, 1, std::nullopt},
        {"zero", "PAT000", 0, 0, 0, std::nullopt},
        {"query argument", "PAT999", 999, 9, 1, std::nullopt},
        {"audio source: only the last character", "ASC012", 12, 2, 1, 12},
        // Bytes after the six the completion checked are not part of the reply.
        {"line end after the reply", "HDC000\r\n", 0, 0, 0, std::nullopt},
        {"short", "HDC0", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"not digits", "TIMabc", 0, std::nullopt, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reply_number(c.reply), c.number);
        EXPECT_EQ(reply_digit(c.reply), c.digit);
        EXPECT_EQ(read_hdcp(c.reply), c.hdcp);
        EXPECT_EQ(read_list_number(c.reply, 40), c.row);
    }
    const char* names[] = {"", "PC", "HD", "DVI", "HDMI", ""};
    // Only values 1 to 4 have names, and 0, 5 and 999 give empty text.
    for (int v = 0; v <= 5; ++v) EXPECT_EQ(out_name(v), QString::fromLatin1(names[v])) << v;
    EXPECT_EQ(out_name(999), "");
}

// read_custom_string needs the word MOT999 and 18 bytes in all, six for the word and 12 for the
// text. The text ends at its first NUL, and its bytes map back through the same code page the
// block uses.
TEST(Replies, CustomStringAndColourLevels) {
    const QByteArray nul5 = QByteArray(7, '\0');
    struct Case {
        const char* name;
        QByteArray reply;
        std::optional<QString> text;
    } cases[] = {
        {"five letters", "MOT999Hello" + nul5, QStringLiteral("Hello")},
        {"twelve", "MOT999ABCDEFGHIJKL", QStringLiteral("ABCDEFGHIJKL")},
        {"stops at the first NUL", QByteArray("MOT999AB\0CD", 11) + nul5, QStringLiteral("AB")},
        {"empty", QByteArray("MOT999") + QByteArray(12, '\0'), QString()},
        {"code page bytes", QByteArray("MOT999Caf\xE9 \x80") + QByteArray(6, '\0'),
         QString::fromUtf8("Caf\u00E9 \u20AC")},
        {"another word", "MOT001Hello" + nul5, std::nullopt},
        {"short", "MOT999Hello", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_custom_string(c.reply), c.text);
        // What was downloaded uploads again as the same bytes, NUL-filled after its end.
        if (c.text) {
            QByteArray sent = c.reply.mid(6, 12);
            // indexOf gives -1 when there is no NUL, so all 12 bytes are kept.
            sent = sent.left(sent.indexOf('\0') < 0 ? 12 : sent.indexOf('\0'));
            sent.append(QByteArray(12 - sent.size(), '\0'));
            EXPECT_EQ(custom_string_block(*c.text), sent);
        }
    }

    // Values 0 to 255 read as themselves with the flag false, and 300 reads as the flagged level
    // 0. Anything else in range of three digits, such as 256 or 999, gives none, as does a short
    // reply.
    struct LevelCase {
        const char* name;
        QByteArray reply;
        std::optional<Level> level;
    } levels[] = {
        {"zero", "CRR000", Level{false, 0}},        {"top", "CRG255", Level{false, 255}},
        {"none", "CRR300", Level{true, 0}},         {"above the range", "CRB256", std::nullopt},
        {"query argument", "CRR999", std::nullopt}, {"short", "CRR", std::nullopt},
    };
    for (const LevelCase& c : levels) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_level(c.reply), c.level);
    }
}

// Each record is six bytes: two letters, '+' or '-', then the row number in three digits, where
// '+' marks the row. The reply must hold count records, and bytes past that are ignored. Every
// number must be between 1 and count, but need not be in order or unique. A count of 0 with an
// empty reply gives an empty list.
TEST(Replies, FavouriteRecords) {
    using Marks = std::vector<FavouriteMark>;
    struct Case {
        const char* name;
        QByteArray reply;
        int count;
        std::optional<Marks> marks;
    } cases[] = {
        {"in order", "FT+001FT-002FT+003", 3, Marks{{1, true}, {2, false}, {3, true}}},
        // The number, not the position, names the row.
        {"out of order", "FT-003FT+001FT-002", 3, Marks{{3, false}, {1, true}, {2, false}}},
        {"record naming a row twice", "FP+002FP-002FP-001", 3,
         Marks{{2, true}, {2, false}, {1, false}}},
        {"longer than its layout", "FT+001FT-002\r\n", 2, Marks{{1, true}, {2, false}}},
        {"shorter than its layout", "FT+001FT-0", 2, std::nullopt},
        {"a short reply", "FT+0", 40, std::nullopt},
        {"number past the list", "FT+001FT-003", 2, std::nullopt},
        {"number zero", "FT+000FT-002", 2, std::nullopt},
        {"empty table", "", 0, Marks{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_favourites(c.reply, c.count), c.marks);
    }
    QByteArray forty;
    for (int i = 1; i <= 40; ++i)
        forty += QByteArray(i == 17 ? "FT-" : "FT+") + QByteArray::number(1000 + i).mid(1);
    const auto marks = read_favourites(forty, 40);
    ASSERT_TRUE(marks);
    // Index 16 is the 17th record, the one built with '-'.
    EXPECT_EQ((*marks)[16], (FavouriteMark{17, false}));
}

// Each entry is four six-byte words, ATN, ATT, ATP and ATI, numbered from 001. Entries beyond
// those given get timing 1, pattern 1 and interval 0, which read back as empty.
QByteArray autorun_reply(const std::vector<std::array<int, 3>>& entries) {
    QByteArray r;
    for (int i = 0; i < kAutorunEntries; ++i) {
        const auto e = i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)]
                                                            : std::array<int, 3>{1, 1, 0};
        r += "ATN" + common::num3(i + 1).toLatin1() + "ATT" + common::num3(e[0]).toLatin1() +
             "ATP" + common::num3(e[1]).toLatin1() + "ATI" + common::num3(e[2]).toLatin1();
    }
    return r;
}

// An interval of 0 empties the whole entry whatever its numbers. A timing outside 1 to 40, or a
// pattern outside 1 to 48, reads as 0 while the entry's other fields are kept. A reply only one
// byte short fails as a whole.
TEST(Replies, AutorunRecords) {
    struct Case {
        const char* name;
        QByteArray reply;
        bool valid;
        AutorunRecord first, second;
    } cases[] = {
        {"entries", autorun_reply({{12, 5, 30}, {40, 48, 600}}), true, {12, 5, 30}, {40, 48, 600}},
        {"empty entries whatever their numbers",
         autorun_reply({{0, 999, 0}, {45, 0, 0}}),
         true,
         {0, 0, 0},
         {0, 0, 0}},
        // A number that names no row leaves that name out; the records after it still count.
        {"timing past the list",
         autorun_reply({{45, 1, 30}, {2, 3, 5}}),
         true,
         {0, 1, 30},
         {2, 3, 5}},
        {"timing zero", autorun_reply({{0, 1, 30}}), true, {0, 1, 30}, {0, 0, 0}},
        {"pattern past the list", autorun_reply({{1, 49, 30}}), true, {1, 0, 30}, {0, 0, 0}},
        {"short", autorun_reply({}).left(767), false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 40 and 48 are the counts of timings and patterns that bound the numbers read.
        const auto r = read_autorun(c.reply, 40, 48);
        ASSERT_EQ(r.has_value(), c.valid);
        if (!r) continue;
        EXPECT_EQ((*r)[0], c.first);
        EXPECT_EQ((*r)[1], c.second);
        // The last filled-in default entry must read as empty.
        EXPECT_EQ((*r)[31], (AutorunRecord{0, 0, 0}));
    }
}

// Only digits are accepted, with blanks around them, and the value must be 0 to 255. Leading zeros
// of any count still give 255 without overflow. A sign, a letter, an inner blank or no digits at
// all give none.
TEST(TypedLevel, DigitsOnlyUpTo255) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<int> level;
    } cases[] = {
        {"one digit", "7", 7},
        {"leading zero", "0255", 255},
        {"blanks around", " 12 ", 12},
        {"zero", "0", 0},
        {"all zeros", "0000", 0},
        {"many leading zeros", "000000000000000000000000000000255", 255},
        {"above 255", "256", std::nullopt},
        {"four digits", "1000", std::nullopt},
        {"a long number", "99999999999999999999999", std::nullopt},
        {"negative", "-1", std::nullopt},
        {"letter", "1a", std::nullopt},
        {"inner blank", "1 2", std::nullopt},
        {"blanks only", "   ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typed_level(QString::fromLatin1(c.text)), c.level);
    }
    // number_text puts a blank where a minus sign would go, so 128 gives " 128" and -3 gives "-3".
    EXPECT_EQ(number_text(128), " 128");
    EXPECT_EQ(number_text(0), " 0");
    EXPECT_EQ(number_text(-3), "-3");
}

}  // namespace
}  // namespace velmar::panels
