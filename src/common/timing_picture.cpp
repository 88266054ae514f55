/*
 * Turns a timing record into a line axis and a frame axis, each cut into four consecutive
 * segments. A record gets no picture when any count is invalid or when its parts overflow the
 * total.
 */
#include "common/timing_picture.h"

namespace velmar::common {

namespace {

std::optional<TimingAxis> axis(int total, int active, int delay, int width, const QString& pol) {
    if (total <= 0 || active < 0 || delay < 0 || width < 0) return std::nullopt;
    // In 64 bits: four counts near the top of int would overflow an int sum.
    const long long back = static_cast<long long>(total) - active - delay - width;
    if (back < 0) return std::nullopt;
    TimingAxis a;
    a.total = total;
    a.segments = {{{SegmentKind::Active, active},
                   {SegmentKind::FrontPorch, delay},
                   {SegmentKind::Sync, width},
                   {SegmentKind::BackPorch, static_cast<int>(back)}}};
    // Unrecognised polarity text still gives an axis: only the polarity is Unknown.
    a.polarity = sync_polarity(pol);
    return a;
}

}  // namespace

SyncPolarity sync_polarity(const QString& text) {
    // Trimmed and upper-cased first, so " pos " and "p" both match.
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("POS") || t == QLatin1String("P") || t == QLatin1String("+"))
        return SyncPolarity::Positive;
    if (t == QLatin1String("NEG") || t == QLatin1String("N") || t == QLatin1String("-"))
        return SyncPolarity::Negative;
    return SyncPolarity::Unknown;
}

std::optional<TimingPicture> timing_picture(const TimingRecord& r) {
    const auto line = axis(r.htotal, r.hactive, r.hdelay, r.hsw, r.hpol);
    const auto frame = axis(r.vtotal, r.vactive, r.vdelay, r.vsw, r.vpol);
    // The picture needs both axes: a bad frame discards a good line.
    if (!line || !frame) return std::nullopt;
    return TimingPicture{*line, *frame};
}

}  // namespace velmar::common
