#pragma once

// The system's texts for a moment, as a report's title line shows them.

#include <QDateTime>
#include <QLocale>

#include "common/text.h"

namespace velmar::common {

struct TimeDateTexts {
    Text time;  // the time of day (Windows-1252)
    Text date;  // the date (Windows-1252)
};

// The time in `locale`'s long time format without its time-zone part, for the local time
// of day only, and the date in its short date format.
TimeDateTexts time_date_texts(const QDateTime& when = QDateTime::currentDateTime(),
                              const QLocale& locale = QLocale::system());

}  // namespace velmar::common
