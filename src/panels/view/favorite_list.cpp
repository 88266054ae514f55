/*
 * Implements Favorite Timing and Favorite Pattern with one class: the kind chosen at construction
 * decides the desk list and panel number. The constructor registers upload and download as that
 * panel's SET and Download. open shows the list with check boxes and a hint. upload sends every
 * row's tick and then ticks any defaults the exchange reports, while download sets or clears rows
 * from the generator's marks.
 */
#include "panels/view/favorite_list.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"

namespace velmar::panels::view {

FavoriteList::FavoriteList(common::view::Context& ctx, Desk& desk, Kind kind)
    : ctx_(ctx), desk_(desk), kind_(kind) {
    // Registration reads desk_ through panel(), so the desk must be fully built before this
    // object.
    desk_.on_set(panel(), [this] { upload(); });
    desk_.on_download(panel(), [this] { download(); });
}

int FavoriteList::panel() const {
    return kind_ == Kind::Timings ? common::kPanelFavTiming : common::kPanelFavPattern;
}

ListView* FavoriteList::list() const {
    return kind_ == Kind::Timings ? desk_.lstv_timing : desk_.lstv_pattern;
}

void FavoriteList::open() {
    ctx_.open_panel(panel());
    const bool timings = kind_ == Kind::Timings;
    desk_.set_frame_caption(timings ? QStringLiteral("Favorite Timing")
                                    : QStringLiteral("Favorite Pattern"));
    // The ticks stay what they were: the boxes only show them.
    list()->show_check_boxes(true);
    if (timings)
        desk_.set_hint({QStringLiteral("Press [Download] to download VELMAR favorite timings."),
                        QStringLiteral("Check your favorite timings in timing table."),
                        QStringLiteral("Press [SET] to upload favorite timings to VELMAR.")});
    else
        desk_.set_hint({QStringLiteral("Press [Download] to download VELMAR favorite patterns."),
                        QStringLiteral("Check your favorite patterns in pattern table."),
                        QStringLiteral("Press [SET] to upload favorite patterns to VELMAR.")});
    // 5640 and 2250 twips are pixel 376, 150.
    desk_.place_download(5640, 2250);
    show_all({desk_.fra_desk, desk_.cmd_run, desk_.cmd_download, list(), desk_.lab_desk_note,
              desk_.cmd_check_all, desk_.cmd_check_none});
    common::view::process_events();
    list()->setFocus();
}

void FavoriteList::upload() {
    // Download is unusable during the upload and enabled again on return.
    const DisabledWhile no_download(desk_.cmd_download);
    ListView* l = list();
    std::vector<bool> ticked;
    // Element r - 1 holds row r's tick.
    for (int r = 1; r <= l->count(); ++r) ticked.push_back(l->ticked(r));
    const FavouriteUpload up = upload_favourites(ctx_.link, kind_, ticked);
    // No favourite at all: the instrument's own defaults, ticked here as they are sent.
    for (int r : up.defaults) {
        l->select(r);
        l->set_ticked(r, true);
    }
    // Defaults are ticked even when the upload then reports a failure.
    if (!up.ok) link_error_box(ctx_.ui);
}

void FavoriteList::download() {
    // The count comes from ctx_.gen, not from the list's own row count.
    const int count = kind_ == Kind::Timings ? ctx_.gen.timing_count : ctx_.gen.pattern_count;
    const auto marks = or_link_error(ctx_.ui, download_favourites(ctx_.link, kind_, count));
    // On failure the ticks stay as they were.
    if (!marks) return;
    // The record's number picks the row, wherever the record stands.
    for (const FavouriteMark& m : *marks) list()->set_ticked(m.number, m.ticked);
}

}  // namespace velmar::panels::view
