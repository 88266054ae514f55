/*
 * Builds the desk shared by the timing and pattern panels, together with the helpers those panels
 * use around link exchanges. Desk creates the frame, the two lists, the hint and the SET, Download
 * and Check buttons. Each panel registers actions into set_ and download_, indexed by panel
 * number, and a click runs the entry for ctx_.gen.panel inside a ButtonExchange. ButtonExchange
 * and DisabledWhile tie the state of a button and a link exchange to a scope. send_selection
 * performs a single selection command and updates a status label and the current number.
 */
#include "panels/view/desk.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <algorithm>

#include "common/view/caption.h"
#include "common/view/colours.h"
#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/list_view.h"

namespace velmar::panels::view {

namespace {

// Converts the twip positions the panels pass to place_download.
constexpr int kTwipsPerPixel = 15;

ListView* make_list(const char* header, QWidget* area) {
    auto* l = new ListView(area);
    l->setHeaderLabels({QString::fromLatin1(header)});
    return l;
}

}  // namespace

void link_error_box(common::Ui& ui) {
    ui.message(QStringLiteral("Link Error !"), common::MsgIcon::Critical, common::MsgButtons::Ok);
}

// RedFirst paints before disabling, DisableFirst disables first; either way pending events run
// between the two steps.
ButtonExchange::ButtonExchange(link::Link& link, QWidget* button, Order order) : busy_(button) {
    if (order == Order::RedFirst) {
        busy_.red().disable();
        common::view::process_events();
    } else {
        busy_.disable();
        common::view::process_events();
        busy_.red();
    }
    // The exchange starts after those events ran and is declared after busy_, so it is destroyed
    // first and ends before the button is restored.
    hold_.emplace(link);
}

DisabledWhile::DisabledWhile(QWidget* w) : w_(w) {
    w_->setEnabled(false);
}

DisabledWhile::~DisabledWhile() {
    w_->setEnabled(true);
}

void show_all(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) w->show();
}

void hide_all(std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) w->hide();
}

Desk::Desk(common::view::Context& ctx, QWidget* area) : ctx_(ctx) {
    // The frame first: the lists and the loose buttons created later draw on top of it.
    fra_desk = new QGroupBox(area);
    lstv_timing = make_list("Timings", area);
    lstv_pattern = make_list("Patterns", area);

    // Loose controls (positions in pixels, 15 twips a pixel).
    lab_desk_note = new QLabel(area);
    lab_desk_note->setGeometry(376, 30, 620, 56);
    lab_desk_note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_desk_note->setWordWrap(true);
    cmd_run = new QPushButton(QStringLiteral("SET"), area);
    cmd_run->setGeometry(376, 92, 110, 40);
    cmd_download = new QPushButton(QStringLiteral("Download"), area);
    cmd_download->setGeometry(376, 150, 110, 40);
    cmd_check_all = new QPushButton(QStringLiteral("Check All"), area);
    cmd_check_all->setGeometry(500, 150, 110, 40);
    cmd_check_none = new QPushButton(QStringLiteral("Check None"), area);
    cmd_check_none->setGeometry(624, 150, 110, 40);

    // All four buttons start in the button-face colour that a finished ButtonExchange restores.
    for (QPushButton* b : {cmd_run, cmd_download, cmd_check_all, cmd_check_none})
        common::view::set_back_color(b, common::view::button_face());

    connect(cmd_run, &QPushButton::clicked, this, &Desk::cmd_run_Click);
    connect(cmd_download, &QPushButton::clicked, this, &Desk::cmd_download_Click);
    connect(cmd_check_all, &QPushButton::clicked, this, &Desk::cmd_check_all_Click);
    connect(cmd_check_none, &QPushButton::clicked, this, &Desk::cmd_check_none_Click);
}

void Desk::fill(const common::TimingTable& table) {
    for (const auto& r : table.timings) lstv_timing->add_row({r.name});
    for (const auto& p : table.patterns) lstv_pattern->add_row({p});
    // Rows are appended to table_ in the order the lists receive them, keeping row n of each list
    // equal to row n of table().
    table_.timings.insert(table_.timings.end(), table.timings.begin(), table.timings.end());
    table_.patterns.insert(table_.patterns.end(), table.patterns.begin(), table.patterns.end());
    // A list that holds rows always has a selected row.
    lstv_timing->select(1);
    lstv_pattern->select(1);
}

int Desk::selected_pattern() const {
    return lstv_pattern->selected();
}

std::vector<QWidget*> Desk::controls() const {
    return {lstv_timing,  lstv_pattern,  fra_desk,      cmd_run,
            cmd_download, lab_desk_note, cmd_check_all, cmd_check_none};
}

void Desk::place(const QRect& r) {
    // Both lists take the same 350-pixel strip; which one is visible depends on the open panel.
    lstv_timing->setGeometry(r.left(), r.top(), 350, r.height());
    lstv_pattern->setGeometry(r.left(), r.top(), 350, r.height());
    // The frame starts 8 pixels past the lists and fills the rest of the width.
    fra_desk->setGeometry(r.left() + 358, r.top(), r.width() - 358, r.height());
    // Stretches the hint to 8 pixels short of the right edge, but never narrower than 200.
    lab_desk_note->resize(std::max(200, r.right() - lab_desk_note->x() - 8), 56);
}

void Desk::place_download(int left_twips, int top_twips) {
    // Integer division: 5640 twips becomes pixel 376.
    cmd_download->move(left_twips / kTwipsPerPixel, top_twips / kTwipsPerPixel);
}

void Desk::set_hint(const QStringList& lines) {
    common::view::set_caption(lab_desk_note, lines.join(QStringLiteral("\r\n")));
}

void Desk::set_frame_caption(const QString& text) {
    QString t = text;
    // Doubling "&" keeps Qt from treating it as a shortcut mark: "A&B" is shown as "A&B", not
    // "AB".
    fra_desk->setTitle(t.replace(u'&', QStringLiteral("&&")));
}

QString Desk::frame_caption() const {
    return fra_desk->title().replace(QStringLiteral("&&"), QStringLiteral("&"));
}

void Desk::on_set(int panel, Action a) {
    // at() throws std::out_of_range for a panel outside 0 to kPanelCount - 1.
    set_.at(static_cast<std::size_t>(panel)) = std::move(a);
}

void Desk::on_download(int panel, Action a) {
    download_.at(static_cast<std::size_t>(panel)) = std::move(a);
}

const Desk::Action* Desk::action(const std::array<Action, common::kPanelCount>& table) const {
    const int p = ctx_.gen.panel;
    // A panel out of range or with no registered action gives nullptr, and the click then does
    // nothing.
    if (p < 0 || p >= common::kPanelCount || !table[static_cast<std::size_t>(p)]) return nullptr;
    return &table[static_cast<std::size_t>(p)];
}

void Desk::cmd_run_Click() {
    // The button is busy and the exchange held while the action runs, and both are released on
    // return.
    const ButtonExchange run(ctx_.link, cmd_run);
    if (const Action* a = action(set_)) (*a)();
}

void Desk::cmd_download_Click() {
    {
        const ButtonExchange run(ctx_.link, cmd_download);
        // Replies complete by their length while it runs.
        const BulkUpdate bulk(ctx_.gen);
        if (const Action* a = action(download_)) (*a)();
    }
    common::view::process_events();
}

void Desk::cmd_check_all_Click() {
    tick_all(true);
}

void Desk::cmd_check_none_Click() {
    tick_all(false);
}

void Desk::tick_all(bool on) {
    ListView* list = nullptr;
    int rows = 0;
    // Only the favourite panels tick rows; the row count comes from ctx_.gen, not from the list.
    if (ctx_.gen.panel == common::kPanelFavTiming) {
        list = lstv_timing;
        rows = ctx_.gen.timing_count;
    } else if (ctx_.gen.panel == common::kPanelFavPattern) {
        list = lstv_pattern;
        rows = ctx_.gen.pattern_count;
    } else {
        return;
    }
    for (int r = 1; r <= rows; ++r) list->set_ticked(r, on);
}

void Desk::send_selection(ListView* list, QLabel* status_label, std::string_view mnemonic,
                          int& cur) {
    const int row = list->selected();
    if (row == 0) return;  // an empty table: nothing to set
    // The label is cleared and repainted so the old value does not stay up during the exchange.
    status_label->setText(QString());
    common::view::process_events();
    // cur changes only when set_selection succeeds, so a failed SET keeps the previous number.
    if (set_selection(ctx_.link, mnemonic, row)) {
        status_label->setText(list->text(row));
        cur = row;
    } else {
        status_label->setText(QStringLiteral("Link Error"));
    }
    list->setFocus();
}

}  // namespace velmar::panels::view
