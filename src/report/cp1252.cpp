/*
 * Converts between Windows-1252 byte text and QString, one character per byte. Bytes 0x80 to 0x9F
 * map through kHigh and every other byte keeps its value as a code point. The reverse direction
 * copies code points below 0x80 and from 0xA0 to 0xFF, finds the rest in kHigh, and writes "?" for
 * any it does not find.
 */
#include "report/cp1252.h"

#include <array>
#include <cstdint>

namespace velmar::report {

namespace {

// 0x80..0x9F differ from Latin-1; the five codes the code page leaves
// undefined keep their own value, as the system's own conversion does.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

char16_t to_unicode(uint8_t b) {
    return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
}

}  // namespace

QString from_cp1252(const common::Text& bytes) {
    QString s;
    s.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) s.append(QChar(to_unicode(static_cast<uint8_t>(c))));
    return s;
}

common::Text to_cp1252(const QString& s) {
    common::Text out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (QChar qc : s) {
        const char16_t u = qc.unicode();
        char byte = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            byte = static_cast<char>(u);
        } else {
            // A linear search: a match at index i gives byte 0x80 + i, so index 3 gives 0x83. The
            // five undefined codes stored as themselves return to their own byte.
            for (std::size_t i = 0; i < kHigh.size(); ++i) {
                if (kHigh[i] == u) byte = static_cast<char>(0x80 + i);
            }
        }
        out.push_back(byte);
    }
    return out;
}

}  // namespace velmar::report
