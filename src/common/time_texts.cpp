/*
 * Builds the time and date texts for a report title from the locale's own formats, converted to
 * Windows-1252.
 */
#include "common/time_texts.h"

#include "common/cp1252.h"

namespace velmar::common {

namespace {

// A time format without its time-zone part ("t" outside quotes).
QString without_zone(const QString& fmt) {
    QString out;
    bool quoted = false;
    for (QChar c : fmt) {
        // The quote is kept in the output, and a 't' between quotes stays, so only the zone letter
        // outside literal text goes.
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out.append(c);
    }
    return out.trimmed();
}

}  // namespace

TimeDateTexts time_date_texts(const QDateTime& when, const QLocale& locale) {
    return {to_cp1252(
                locale.toString(when.time(), without_zone(locale.timeFormat(QLocale::LongFormat)))),
            to_cp1252(locale.toString(when.date(), QLocale::ShortFormat))};
}

}  // namespace velmar::common
