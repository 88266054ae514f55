/*
 * Builds the "VELMAR OUT Status" box, with four sunken value labels and a Refresh button, and on
 * Refresh reads the generator's timing, pattern, output format and HDCP state over the link.
 * cmd_refresh_Click gets all four readings from one query_status call and turns them into names
 * with status_names. It then fills the labels in a fixed order and stops at the first failed
 * reading. It writes the current timing and pattern numbers into the shared ctx_.gen state, and it
 * emits signals so that whichever panel is open can follow what was read.
 */
#include "panels/view/status_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/view/colours.h"
#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"

namespace velmar::panels::view {

StatusFrame::StatusFrame(common::view::Context& ctx, Desk& desk, QWidget* parent)
    : ctx_(ctx), desk_(desk) {
    fra_status = new QGroupBox(QStringLiteral("VELMAR OUT Status"), parent);
    auto* st = new QGridLayout(fra_status);
    // Puts a caption at (row, col) and its value label at col + 1. Values in column 0's pair are
    // 230 wide and the others 90, so Output at (0, 2) has its value in column 3.
    auto status_value = [&](const char* title, int row, int col) {
        st->addWidget(new QLabel(QString::fromLatin1(title), fra_status), row, col);
        auto* l = new QLabel(fra_status);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(col == 0 ? 230 : 90);
        st->addWidget(l, row, col + 1);
        return l;
    };
    lab_timing = status_value("Timing", 0, 0);
    lab_pattern = status_value("Pattern", 1, 0);
    lab_out = status_value("Output", 0, 2);
    lab_hdcp = status_value("HDCP", 1, 2);
    cmd_refresh = new QPushButton(QStringLiteral("Refresh"), fra_status);
    common::view::set_back_color(cmd_refresh, common::view::button_face());
    // Refresh spans both rows of column 4, and the stretch on column 1 gives any spare width to
    // the timing and pattern values.
    st->addWidget(cmd_refresh, 0, 4, 2, 1);
    st->setColumnStretch(1, 1);
    connect(cmd_refresh, &QPushButton::clicked, this, [this] { cmd_refresh_Click(); });
}

bool StatusFrame::cmd_refresh_Click() {
    // Held for the whole method, so its lifetime covers every return below.
    const ButtonExchange run(ctx_.link, cmd_refresh);
    // The labels are cleared first, so after a failure every label past the failed one stays
    // empty.
    for (QLabel* l : {lab_timing, lab_pattern, lab_out, lab_hdcp}) l->setText(QString());
    common::view::process_events();

    // The list row counts let the query judge whether a returned number names a row.
    const GeneratorStatus s =
        query_status(ctx_.link, desk_.lstv_timing->count(), desk_.lstv_pattern->count());
    const StatusNames names = status_names(s, desk_.table());

    const auto error = [](QLabel* l) {
        l->setText(QStringLiteral("Link Error"));
        return false;
    };
    common::GeneratorState& g = ctx_.gen;
    // The current timing or pattern. A number that names no row of its list is none: its
    // label stays empty and the states after it were still read. On its own panel the row
    // is selected, with what a selection updates.
    const auto current = [&](const StatusReading& r, const QString& name, ListView* list,
                             QLabel* label, int& cur, int panel, void (StatusFrame::*selected)()) {
        // cur is written before the failure test, so a failed reading still stores value_or(kNone)
        // in the generator state.
        cur = r.value.value_or(common::kNone);
        if (r.failed()) return error(label);
        if (!r.value) return true;
        label->setText(name);
        if (g.panel == panel) {
            list->select(*r.value);
            emit(this->*selected)();
            list->setFocus();
        }
        return true;
    };
    // Pattern is only read when timing succeeded; the output and HDCP labels wait on both.
    if (!current(s.timing, names.timing, desk_.lstv_timing, lab_timing, g.cur_timing,
                 common::kPanelTiming, &StatusFrame::timingSelected))
        return false;
    if (!current(s.pattern, names.pattern, desk_.lstv_pattern, lab_pattern, g.cur_pattern,
                 common::kPanelPattern, &StatusFrame::patternSelected))
        return false;

    if (s.out.failed()) return error(lab_out);
    lab_out->setText(names.out);
    // This only runs once the reading has not failed, so its value is taken as present.
    if (g.panel == common::kPanelSetup) emit outRead(*s.out.value);

    // Emitted before the failure test, so the setup panel also gets kNone when the HDCP query
    // fails.
    if (g.panel == common::kPanelSetup) emit hdcpRead(s.hdcp.value.value_or(common::kNone));
    if (s.hdcp.failed()) return error(lab_hdcp);
    lab_hdcp->setText(names.hdcp);
    return true;
}

}  // namespace velmar::panels::view
