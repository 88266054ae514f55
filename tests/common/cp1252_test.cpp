/*
 * Checks the code page mapping between single bytes and UTF-16 characters, both per character
 * through cp1252_char and cp1252_byte and per text through from_cp1252 and to_cp1252. The tables
 * pair each byte with the character it must give and take back, and list characters that must find
 * no byte.
 */
#include "common/cp1252.h"

#include <gtest/gtest.h>

namespace velmar::common {
namespace {

// Where the code page differs from Latin-1, where it agrees, and the five
// bytes it leaves undefined.
TEST(Cp1252, BytesAndCharacters) {
    // Each case is checked in both directions, so it fits here only when byte and character map
    // one to one; the five undefined bytes pass through as the C1 control of the same value.
    struct Case {
        const char* name;
        uint8_t byte;
        char16_t unicode;
    } cases[] = {
        {"euro sign", 0x80, 0x20AC},
        {"low quote", 0x82, 0x201A},
        {"left double quote", 0x93, 0x201C},
        {"right double quote", 0x94, 0x201D},
        {"trade mark", 0x99, 0x2122},
        {"Y with diaeresis", 0x9F, 0x0178},
        {"undefined 0x81 keeps its value", 0x81, 0x0081},
        {"undefined 0x8D keeps its value", 0x8D, 0x008D},
        {"undefined 0x8F keeps its value", 0x8F, 0x008F},
        {"undefined 0x90 keeps its value", 0x90, 0x0090},
        {"undefined 0x9D keeps its value", 0x9D, 0x009D},
        {"NUL", 0x00, 0x0000},
        {"line feed", 0x0A, 0x000A},
        {"letter", 0x41, 0x0041},
        {"DEL", 0x7F, 0x007F},
        {"no-break space", 0xA0, 0x00A0},
        {"e acute", 0xE9, 0x00E9},
        {"y with diaeresis", 0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252_char(c.byte).unicode(), c.unicode);
        EXPECT_EQ(cp1252_byte(QChar(c.unicode)), std::optional<uint8_t>(c.byte));
    }
}

// U+0080 finds no byte because byte 0x80 already stands for the euro sign, and a lone high
// surrogate is refused as well.
TEST(Cp1252, CharactersOutsideTheCodePage) {
    struct Case {
        const char* name;
        char16_t unicode;
    } cases[] = {
        {"C1 control without a byte", 0x0080},
        {"C1 control taken by a letter", 0x009A},
        {"A with macron", 0x0100},
        {"hiragana", 0x3042},
        {"a lone surrogate", 0xD83D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cp1252_byte(QChar(c.unicode)), std::nullopt);
    }
}

TEST(Cp1252, TextsRoundTripAndUnknownCharactersBecomeQuestionMarks) {
    Text all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const QString unicode = from_cp1252(all);
    // All 256 bytes map inside the 16-bit range, one UTF-16 unit each, so the round trip compares
    // texts of equal length.
    ASSERT_EQ(unicode.size(), 256);
    EXPECT_EQ(to_cp1252(unicode), all);

    EXPECT_EQ(from_cp1252("\x80\xE9\x93"
                          "A\x94"),
              QString::fromUtf8("\u20AC\u00E9\u201CA\u201D"));
    // The euro sign and U+0152 find bytes 0x80 and 0x8C, while hiragana has none and becomes a
    // question mark.
    EXPECT_EQ(to_cp1252(QString::fromUtf8("\u20AC\u0152\u3042")), "\x80\x8C?");
    // A character beyond the 16-bit range is two surrogates, each outside the code page.
    EXPECT_EQ(to_cp1252(QString::fromUtf8("a\U0001F600b")), "a??b");
    EXPECT_EQ(to_cp1252(QString()), "");
}

}  // namespace
}  // namespace velmar::common
