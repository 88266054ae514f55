/*
 * Converts between Windows-1252 bytes and Unicode one character at a time. Only bytes 0x80 to 0x9F
 * need the table; every other byte equals its code point. The reverse lookup searches that table.
 */
#include "common/cp1252.h"

#include <array>

namespace velmar::common {

namespace {

// Bytes 0x80 to 0x9F, where the code page differs from Latin-1; the rest of
// it agrees with Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

}  // namespace

QChar cp1252_char(uint8_t byte) {
    // Byte 0x80 takes kHigh[0]; byte 0xA0 and above, or below 0x80, is its own code point.
    return QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte));
}

std::optional<uint8_t> cp1252_byte(QChar c) {
    const char16_t u = c.unicode();
    // U+0080 to U+009F fall through to the table search, so only those of them listed in kHigh get
    // a byte.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<uint8_t>(u);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        // The index in the table gives the byte: a match at index 2 gives 0x82.
        if (kHigh[i] == u) return static_cast<uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

QString from_cp1252(const Text& bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) s.append(cp1252_char(static_cast<uint8_t>(c)));
    return s;
}

Text to_cp1252(const QString& s) {
    Text out;
    out.reserve(static_cast<std::size_t>(s.size()));
    // Any character with no byte becomes '?', so the output always has one byte per character.
    for (QChar c : s) out.push_back(static_cast<char>(cp1252_byte(c).value_or('?')));
    return out;
}

}  // namespace velmar::common
