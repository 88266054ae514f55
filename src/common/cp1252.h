#pragma once

// Windows-1252, the one-byte character set of the decoded texts, the report
// and the instrument's custom string, and its mapping to Unicode for widgets.

#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

#include "common/text.h"

namespace velmar::common {

// The character of one byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the control character of the same
// value, as the system's own conversion does, so every byte round-trips.
QChar cp1252_char(uint8_t byte);

// The byte of a character, or nothing for a character outside the code page.
// The control characters U+0081, U+008D, U+008F, U+0090 and U+009D give their
// own value back, the other characters from U+0080 to U+009F have no byte.
std::optional<uint8_t> cp1252_byte(QChar c);

// Bytes to Unicode, one character a byte.
QString from_cp1252(const Text& bytes);

// Unicode to bytes, one byte a character; a character outside the code page
// becomes "?".
Text to_cp1252(const QString& s);

}  // namespace velmar::common
