#include "panels/generator_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmar::panels {
namespace {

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
        for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], QString::fromLatin1(c.want[i])) << i;
    }
}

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
        {"empty", "", 0, 0},
        {"too long for an int", "99999999999999", 2147483647, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(leading_number(QString::fromLatin1(c.text)), c.leading);
        EXPECT_EQ(leading_number(QByteArray(c.text)), c.leading);
        EXPECT_EQ(name_number(QString::fromLatin1(c.text)), c.in_name);
    }
}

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto w =
            autorun_words(c.n, QString::fromLatin1(c.timing), QString::fromLatin1(c.pattern),
                          QString::fromLatin1(c.interval));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(w[i], QByteArray(c.words[i])) << i;
    }
    EXPECT_EQ(command_word("TIM", 7), "TIM007");
    EXPECT_EQ(command_word("FT-", 23), "FT-023");
}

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

}  // namespace
}  // namespace velmar::panels
