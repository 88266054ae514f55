#pragma once

#include <QObject>
#include <vector>

#include "common/timing_table.h"
#include "common/view/context.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QTreeWidget;
class QWidget;

namespace velmar::panels {

// The desk that the four selection and favourite panels share: the timing list (Timing
// Select, Favorite Timing), the pattern list (Pattern Select, Favorite Pattern), the
// frame and hint beside them, SET, Download and Check All / Check None. SET and Download
// also serve Autorun Config (and Download Panel Control).
class Desk : public QObject {
    Q_OBJECT
  public:
    Desk(common::view::Context& ctx, QWidget* area);

    // Fills both lists from the table; a list that holds rows has its first row selected.
    void fill(const common::TimingTable& table);
    // 1-based position of the selected pattern, 0 when none.
    int selected_pattern() const;

    // The controls hide_panels hides, in its order.
    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QTreeWidget* lstv_timing = nullptr;
    QTreeWidget* lstv_pattern = nullptr;
    QGroupBox* fra_desk = nullptr;
    QLabel* lab_desk_note = nullptr;
    QPushButton* cmd_run = nullptr;
    QPushButton* cmd_download = nullptr;
    QPushButton* cmd_check_all = nullptr;
    QPushButton* cmd_check_none = nullptr;

  private:
    common::view::Context& ctx_;
};

}  // namespace velmar::panels
