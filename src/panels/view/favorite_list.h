#pragma once

#include <QObject>

#include "common/view/context.h"
#include "panels/generator_exchanges.h"

class QWidget;

namespace velmar::panels::view {

class Desk;
class ListView;

// Favorite Timing and Favorite Pattern: one of the desk's two lists with check boxes,
// a ticked row being a favourite. One class serves both; which list and which panel
// number an instance has is fixed at construction.
class FavoriteList : public QObject {
    Q_OBJECT
  public:
    using Kind = FavouriteKind;

    FavoriteList(common::view::Context& ctx, Desk& desk, Kind kind);

    // cmd_fav_timing_Click or cmd_fav_pattern_Click.
    void open();
    // SET: every row's mark, then the default favourites when no row is ticked.
    void upload();
    // Download: the generator's marks, each record ticking or clearing the row it names.
    void download();

    int panel() const;
    ListView* list() const;

  private:
    common::view::Context& ctx_;
    Desk& desk_;
    Kind kind_;
};

}  // namespace velmar::panels::view
