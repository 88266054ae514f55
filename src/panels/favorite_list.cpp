/*
 * Opens one of the desk's two lists as a favourite panel, with the list and panel number chosen by
 * the kind fixed at construction. The context runs the shared steps first; then the list, the desk
 * frame, its note and SET are shown, but not Download.
 */
#include "panels/favorite_list.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "panels/desk.h"

namespace velmar::panels {

FavoriteList::FavoriteList(common::view::Context& ctx, Desk& desk, Kind kind)
    : ctx_(ctx), desk_(desk), kind_(kind) {}

int FavoriteList::panel() const {
    return kind_ == Kind::Timings ? common::kPanelFavTiming : common::kPanelFavPattern;
}

QTreeWidget* FavoriteList::list() const {
    return kind_ == Kind::Timings ? desk_.lstv_timing : desk_.lstv_pattern;
}

void FavoriteList::open() {
    ctx_.open_panel(panel());
    for (QWidget* w : std::initializer_list<QWidget*>{list(), desk_.fra_desk, desk_.lab_desk_note,
                                                      desk_.cmd_run})
        w->show();
}

}  // namespace velmar::panels
