/*
 * Turns the locale's decimal separator into one code-page byte, falling back to a period.
 */
#include "common/decimal_separator.h"

#include "common/cp1252.h"

namespace velmar::common {

char decimal_separator(const QLocale& locale) {
    const QString sep = locale.decimalPoint();
    if (sep.size() != 1) return '.';
    return static_cast<char>(cp1252_byte(sep[0]).value_or('.'));
}

}  // namespace velmar::common
