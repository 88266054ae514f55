#pragma once

// The picture of a timing: one line and one frame cut into the parts a monitor sees, in the
// order they follow each other: active, front porch, sync pulse, back porch.

#include <QString>
#include <array>
#include <optional>

#include "common/timing_table.h"

namespace velmar::common {

enum class SegmentKind { Active, FrontPorch, Sync, BackPorch };

struct TimingSegment {
    SegmentKind kind;
    int count;  // pixels of a line, lines of a frame
    bool operator==(const TimingSegment&) const = default;
};

enum class SyncPolarity { Positive, Negative, Unknown };

// One line (in pixels) or one frame (in lines).
struct TimingAxis {
    int total = 0;
    std::array<TimingSegment, 4> segments{};  // active, front porch, sync, back porch
    SyncPolarity polarity = SyncPolarity::Unknown;
    bool operator==(const TimingAxis&) const = default;
};

struct TimingPicture {
    TimingAxis line;
    TimingAxis frame;
    bool operator==(const TimingPicture&) const = default;
};

// The polarity a record's text names: "POS" or "NEG" as the table writes them (also "P",
// "N", "+", "-", in any case); anything else is unknown.
SyncPolarity sync_polarity(const QString& text);

// The picture of `r`: front porch = hdelay / vdelay, sync = hsw / vsw, back porch = total
// - active - delay - sync width. Nothing when either total is 0 or less, a part is
// negative, or the parts do not fit in the total: such a record has no picture to draw.
std::optional<TimingPicture> timing_picture(const TimingRecord& r);

}  // namespace velmar::common
