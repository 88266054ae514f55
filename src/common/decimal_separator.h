#pragma once

// What the decoded texts take from the system's regional settings.

#include <QLocale>

namespace velmar::common {

// The decimal separator of `locale` (the system's by default) as one byte of
// the texts' code page: a separator that is not one such byte falls back to
// the period rather than corrupt the numbers it stands in.
char decimal_separator(const QLocale& locale = QLocale::system());

}  // namespace velmar::common
