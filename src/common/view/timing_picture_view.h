#pragma once

// The picture of a timing, drawn to scale: one line and one frame, each a bar of its active
// part, front porch, sync pulse and back porch, with the sync signal's trace above the bar
// (a pulse up for a positive sync, down for a negative one) and each part's count below.

#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "common/timing_picture.h"
#include "common/timing_table.h"

namespace velmar::common::view {

// The x of each boundary of an axis's four parts in a bar from `left`, `width` wide: the
// first is `left`, the last `left` + `width`, the others where the counts put them to scale.
std::array<int, 5> segment_edges(const TimingAxis& a, int left, int width);

// The label under a part: its name and count ("Front porch 88"), or the count alone; the
// sync's label ends in its polarity as the table writes it ("Sync 44 POS").
QString segment_label(const TimingSegment& s, SyncPolarity pol, bool with_name);

// The left edges of labels that want to stand centred at `centres` (rising), `widths` wide,
// between `left` and `right`: moved apart as little as needed to keep `gap` between two.
// Labels that need more room than there is stay in order and overlap.
std::vector<int> spread_labels(const std::vector<int>& centres, const std::vector<int>& widths,
                               int left, int right, int gap);

// A plain painted widget: no signals, so no meta-object of its own.
class TimingPictureView : public QWidget {
  public:
    explicit TimingPictureView(QWidget* parent = nullptr);

    // Shows the picture of `r`; a record without one (a zero total, a negative back porch)
    // leaves the view empty.
    void set_timing(const TimingRecord& r);
    void clear();
    const std::optional<TimingPicture>& picture() const { return picture_; }

    // The height the two rows need in the view's font.
    int picture_height() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::optional<TimingPicture> picture_;
};

}  // namespace velmar::common::view
