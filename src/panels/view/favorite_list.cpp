#include "panels/view/favorite_list.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_words.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"

namespace velmar::panels::view {

FavoriteList::FavoriteList(common::view::Context& ctx, Desk& desk, Kind kind)
    : ctx_(ctx), desk_(desk), kind_(kind) {
    desk_.on_set(panel(), [this] { upload(); });
    desk_.on_download(panel(), [this] { download(); });
}

int FavoriteList::panel() const {
    return kind_ == Kind::Timings ? common::kPanelFavTiming : common::kPanelFavPattern;
}

ListView* FavoriteList::list() const {
    return kind_ == Kind::Timings ? desk_.lstv_timing : desk_.lstv_pattern;
}

const char* FavoriteList::mnemonic(bool favourite) const {
    if (kind_ == Kind::Timings) return favourite ? "FT+" : "FT-";
    return favourite ? "FP+" : "FP-";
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
    desk_.place_download(5640, 2250);
    show_all({desk_.fra_desk, desk_.cmd_run, desk_.cmd_download, list(), desk_.lab_desk_note,
              desk_.cmd_check_all, desk_.cmd_check_none});
    common::view::process_events();
    list()->setFocus();
}

void FavoriteList::upload() {
    const DisabledWhile no_download(desk_.cmd_download);
    ListView* l = list();
    const auto send = [this](bool favourite, int row) {
        ctx_.link.send_wait(command_word(mnemonic(favourite), row));
        if (!ctx_.link.rx_done()) link_error_box(ctx_.ui);
        return ctx_.link.rx_done();
    };
    bool any = false;
    for (int r = 1; r <= l->count(); ++r) {
        any = any || l->ticked(r);
        if (!send(l->ticked(r), r)) return;
    }
    if (any) return;
    // No favourite at all: the instrument's own defaults, ticked here before they are sent.
    // A short table takes the default rows it has.
    std::vector<int> defaults;
    for (int r : kind_ == Kind::Timings ? std::vector<int>{1, 23} : std::vector<int>{1})
        if (r <= l->count()) defaults.push_back(r);
    for (int r : defaults) {
        l->select(r);
        l->set_ticked(r, true);
    }
    for (int r : defaults)
        if (!send(true, r)) return;
}

void FavoriteList::download() {
    const bool timings = kind_ == Kind::Timings;
    const int count = timings ? ctx_.gen.timing_count : ctx_.gen.pattern_count;
    const auto marks = desk_.query(timings ? "FT+999" : "FP+999", [count](const QByteArray& r) {
        return read_favourites(r, count);
    });
    if (!marks) return;
    // The record's number picks the row, wherever the record stands.
    for (const FavouriteMark& m : *marks) list()->set_ticked(m.number, m.ticked);
}

}  // namespace velmar::panels::view
