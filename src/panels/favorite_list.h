#pragma once

#include <QObject>

#include "common/view/context.h"

class QTreeWidget;
class QWidget;

namespace velmar::panels {

class Desk;

// Favorite Timing and Favorite Pattern: one of the desk's two lists with check boxes,
// a ticked row being a favourite. One class serves both; which list and which panel
// number an instance has is fixed at construction.
class FavoriteList : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Timings, Patterns };

    FavoriteList(common::view::Context& ctx, Desk& desk, Kind kind);

    // cmd_fav_timing_Click or cmd_fav_pattern_Click.
    void open();

    Kind kind() const { return kind_; }
    int panel() const;
    QTreeWidget* list() const;

  private:
    common::view::Context& ctx_;
    Desk& desk_;
    Kind kind_;
};

}  // namespace velmar::panels
