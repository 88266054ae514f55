/*
 * Builds the Autorun Config frame: a hint, three combo boxes, Add/Replace and Delete, and a
 * four-column list of kAutorunEntries rows. Rows are edited in the list alone. Add/Replace copies
 * the combo texts into the selected row, Delete blanks it, and a double-click loads a row back
 * into the combos. SET and Download are registered with the desk. SET gathers each row's three
 * texts for upload_autorun, while Download rebuilds every row from the generator's records,
 * showing an interval of 0 as an empty row.
 */
#include "panels/view/autorun_config.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "common/text_utils.h"
#include "common/view/caption.h"
#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"

namespace velmar::panels::view {

namespace {

// Columns of lstv_auto.
constexpr int kTimingColumn = 1;
// Column 0 holds the entry number, which editing never changes.
constexpr int kPatternColumn = 2;
constexpr int kIntervalColumn = 3;

// Selects the first item whose text is `text`; keeps the selection when none is.
void select_text(QComboBox* c, const QString& text) {
    // Exact, case-sensitive match; on duplicates the first matching item wins.
    const int i = c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

AutorunConfig::AutorunConfig(common::view::Context& ctx, Desk& desk, QWidget* area)
    : ctx_(ctx), desk_(desk) {
    // Positions inside the frame; the frame sits at the work area's corner, so SET
    // (5640, 1380 twips) and Download (2700, 2100 twips) fall between the hint and the
    // combo boxes.
    fra_auto = new QGroupBox(QStringLiteral("Autorun Config"), area);
    // Hint across the top; the combos and buttons share the row at y 184, under the desk's SET and
    // Download.
    lab_auto = new QLabel(fra_auto);
    lab_auto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_auto->setGeometry(16, 24, 900, 56);
    cbo_timing = new QComboBox(fra_auto);
    cbo_timing->setGeometry(16, 184, 260, 30);
    cbo_pattern = new QComboBox(fra_auto);
    cbo_pattern->setGeometry(286, 184, 260, 30);
    cbo_interval = new QComboBox(fra_auto);
    cbo_interval->setGeometry(556, 184, 80, 30);
    cmd_replace = new QPushButton(QStringLiteral("Add / Replace"), fra_auto);
    cmd_replace->setGeometry(646, 182, 120, 34);
    cmd_delete = new QPushButton(QStringLiteral("Delete"), fra_auto);
    cmd_delete->setGeometry(776, 182, 90, 34);
    lstv_auto = new ListView(fra_auto);
    lstv_auto->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Timing"),
                                QStringLiteral("Pattern"), QStringLiteral("Interval (sec)")});
    lstv_auto->setColumnWidth(0, 60);
    lstv_auto->setColumnWidth(1, 330);
    lstv_auto->setColumnWidth(2, 330);

    connect(cmd_replace, &QPushButton::clicked, this, &AutorunConfig::cmd_replace_Click);
    connect(cmd_delete, &QPushButton::clicked, this, &AutorunConfig::cmd_delete_Click);
    connect(lstv_auto, &ListView::DblClick, this, &AutorunConfig::lstv_auto_DblClick);
    desk_.on_download(common::kPanelAuto, [this] { download(); });
    desk_.on_set(common::kPanelAuto, [this] {
        // Download stays disabled while SET uploads and is enabled again however upload_autorun
        // returns.
        const DisabledWhile no_download(desk_.cmd_download);
        upload_autorun();
    });
}

void AutorunConfig::fill_intervals() {
    // 6 items from 5 to 30, then 9 from 40 to 120, then 16 from 150 to 600: 31 intervals.
    for (int s = 5; s <= 30; s += 5) cbo_interval->addItem(QString::number(s));
    for (int s = 40; s <= 120; s += 10) cbo_interval->addItem(QString::number(s));
    for (int s = 150; s <= 600; s += 30) cbo_interval->addItem(QString::number(s));
}

// Items are added in table order, so item i of each combo matches row i + 1 of the desk list
// filled from the same table.
void AutorunConfig::fill_names(const common::TimingTable& table) {
    for (const auto& r : table.timings) cbo_timing->addItem(r.name);
    for (const auto& p : table.patterns) cbo_pattern->addItem(p);
}

void AutorunConfig::add_empty_rows() {
    // An entry with blank names and interval "0" is the empty-row form that download and Delete
    // also use.
    for (int i = 1; i <= kAutorunEntries; ++i)
        lstv_auto->add_row({number_text(i), QString(), QString(), QStringLiteral("0")});
    lstv_auto->select(1);
}

std::vector<QWidget*> AutorunConfig::controls() const {
    return {fra_auto};
}

// 16-pixel margins on each side; the list starts at y 226 and stops 16 pixels above the bottom
// (226 + 16 = 242).
void AutorunConfig::place(const QRect& r) {
    fra_auto->setGeometry(r);
    lab_auto->resize(r.width() - 32, 56);
    lstv_auto->setGeometry(16, 226, r.width() - 32, r.height() - 242);
}

void AutorunConfig::cmd_auto_Click() {
    ctx_.open_panel(common::kPanelAuto);
    common::view::set_caption(
        lab_auto, QStringLiteral("Press [Download] to download VELMAR Autorun settings.\r\n"
                                 "Press [Add/Replace], [Delete] to Edit your Autorun settings.\r\n"
                                 "Press [SET] to upload Autorun settings to VELMAR."));
    // 2700 and 2100 twips are pixel 180, 140.
    desk_.place_download(2700, 2100);
    show_all({fra_auto, desk_.cmd_run, desk_.cmd_download});
    // The desk's shared buttons were made before this frame: keep them on top of it.
    desk_.cmd_run->raise();
    desk_.cmd_download->raise();
    // An empty table leaves its combo box with nothing to select.
    for (QComboBox* c : {cbo_timing, cbo_pattern, cbo_interval})
        if (c->count() > 0) c->setCurrentIndex(0);
}

void AutorunConfig::cmd_replace_Click() {
    // Only the three editable columns are written; the entry number stays.
    const int row = lstv_auto->selected();
    lstv_auto->set_text(row, kTimingColumn, cbo_timing->currentText());
    lstv_auto->set_text(row, kPatternColumn, cbo_pattern->currentText());
    lstv_auto->set_text(row, kIntervalColumn, cbo_interval->currentText());
}

void AutorunConfig::cmd_delete_Click() {
    const int row = lstv_auto->selected();
    lstv_auto->set_text(row, kTimingColumn, QString());
    lstv_auto->set_text(row, kPatternColumn, QString());
    // "0" marks the row as unused, as add_empty_rows and download do.
    lstv_auto->set_text(row, kIntervalColumn, QStringLiteral("0"));
}

void AutorunConfig::lstv_auto_DblClick() {
    const int row = lstv_auto->selected();
    // Row 0 means no selection, so there is nothing to load.
    if (row == 0) return;
    select_text(cbo_timing, lstv_auto->text(row, kTimingColumn));
    select_text(cbo_pattern, lstv_auto->text(row, kPatternColumn));
    // A downloaded interval carries a leading blank (" 30"); the list holds "30".
    select_text(cbo_interval, common::trim_blanks(lstv_auto->text(row, kIntervalColumn)));
}

void AutorunConfig::upload_autorun() {
    // Row n goes to element n - 1, so entries stay in list order.
    std::array<AutorunEntryText, kAutorunEntries> entries;
    for (int n = 1; n <= kAutorunEntries; ++n)
        entries[static_cast<std::size_t>(n - 1)] = {lstv_auto->text(n, kTimingColumn),
                                                    lstv_auto->text(n, kPatternColumn),
                                                    lstv_auto->text(n, kIntervalColumn)};
    if (!panels::upload_autorun(ctx_.link, entries)) link_error_box(ctx_.ui);
}

void AutorunConfig::download() {
    // The desk lists' row counts are passed with the query; a failed query shows the error box
    // before returning nothing.
    const auto entries = or_link_error(
        ctx_.ui,
        download_autorun(ctx_.link, desk_.lstv_timing->count(), desk_.lstv_pattern->count()));
    // On failure the list keeps its current rows.
    if (!entries) return;
    // The old rows are cleared and the view repainted before the new rows are added.
    lstv_auto->remove_rows();
    common::view::process_events();
    for (int n = 1; n <= kAutorunEntries; ++n) {
        const AutorunRecord& e = (*entries)[static_cast<std::size_t>(n - 1)];
        // An interval of 0 is an unused entry, shown blank whatever its timing and pattern fields
        // hold.
        if (e.interval == 0)
            lstv_auto->add_row({number_text(n), QString(), QString(), QStringLiteral("0")});
        else
            lstv_auto->add_row({number_text(n), desk_.lstv_timing->text(e.timing),
                                desk_.lstv_pattern->text(e.pattern), number_text(e.interval)});
    }
    lstv_auto->select(1);
}

}  // namespace velmar::panels::view
