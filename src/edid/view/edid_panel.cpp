#include "edid/view/edid_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QVBoxLayout>

#include "common/view/colours.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "link/link.h"

namespace velmar::edid::view {

namespace {

// Wide enough for the result frame's longest line, "EWR003 DDC Error,Write Fail !".
constexpr int kResultColumnWidth = 290;

}  // namespace

EdidPanel::EdidPanel(common::view::Context& ctx, PreviousFiles& previous, QWidget* area)
    : ctx_(ctx) {
    fra_edid = new QGroupBox(QStringLiteral("EDID Read / Write"), area);
    edid_windows = new EdidWindows(ctx_, fra_edid);
    transfers = new EdidTransfers(ctx_, *edid_windows, fra_edid);
    files = new EdidFiles(
        ctx_, *edid_windows, previous, [this] { open_diag(common::kDiagHexLayout); }, fra_edid);
    connect(edid_windows->cmd_w_auto, &QPushButton::clicked, this, &EdidPanel::cmd_w_auto_Click);
    connect(edid_windows->cmd_sum_write, &QPushButton::clicked, this,
            &EdidPanel::cmd_sum_write_Click);
    connect(edid_windows->cmd_sum_read, &QPushButton::clicked, this,
            &EdidPanel::cmd_sum_read_Click);

    // READ side: READ and SAVE in front of CLEAR, ERASE and COMP in front of TRANS and SUM;
    // WRITE side: OPEN and SAVE in front of CLEAR.
    edid_windows->read_rows[0]->insertWidget(0, transfers->cmd_read);
    edid_windows->read_rows[0]->insertWidget(1, files->cmd_save_read);
    edid_windows->read_rows[1]->insertWidget(0, transfers->cmd_erase);
    edid_windows->read_rows[1]->insertWidget(1, transfers->cmd_compare);
    edid_windows->write_rows[0]->insertWidget(0, files->cmd_load);
    edid_windows->write_rows[0]->insertWidget(1, files->cmd_save_write);

    auto* sources = new QHBoxLayout;
    for (QRadioButton* o : transfers->opt_edid_src) sources->addWidget(o);
    sources->addStretch(1);
    sources->addWidget(files->cmd_pre_f);

    auto* left = new QVBoxLayout;
    left->addLayout(sources);
    left->addWidget(edid_windows, 1);

    // The result frame keeps its column when hidden, so the windows do not jump.
    auto* right = new QWidget(fra_edid);
    right->setFixedWidth(kResultColumnWidth);
    auto* right_lay = new QVBoxLayout(right);
    right_lay->setContentsMargins(0, 0, 0, 0);
    right_lay->addWidget(transfers->fra_compare, 3);
    right_lay->addStretch(1);

    auto* outer = new QHBoxLayout(fra_edid);
    outer->addLayout(left, 1);
    outer->addWidget(right);

    // One look for every button of the panel: the flat fill that an exchange paints red,
    // and the buttons of a row sharing its width.
    for (QPushButton* b : fra_edid->findChildren<QPushButton*>())
        common::view::set_back_color(b, common::view::back_color(b));
    for (const auto* rows : {&edid_windows->read_rows, &edid_windows->write_rows})
        for (QHBoxLayout* row : *rows)
            for (int i = 0; i < row->count(); ++i)
                if (QWidget* b = row->itemAt(i)->widget())
                    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<QWidget*> EdidPanel::controls() const {
    return {fra_edid};
}

void EdidPanel::place(const QRect& r) {
    fra_edid->setGeometry(r);
}

void EdidPanel::open_diag(int mode) {
    show_frm_diag(ctx_, *edid_windows, *transfers, mode, fra_edid->window());
}

void EdidPanel::cmd_w_auto_Click() {
    if (transfers->write_side_empty()) return;
    open_diag(common::kDiagSerialRun);
    // A run's WRITE leaves the button red and disabled: it is given back whatever the runs did.
    common::view::set_back_color(edid_windows->cmd_write, common::view::button_face());
    edid_windows->cmd_write->setEnabled(true);
}

void EdidPanel::cmd_sum_write_Click() {
    open_diag(common::kDiagSumWrite);
}

void EdidPanel::cmd_sum_read_Click() {
    open_diag(common::kDiagSumRead);
}

void EdidPanel::cmd_edid_Click() {
    ctx_.open_panel(common::kPanelEdid);
    fra_edid->show();
    ctx_.link.process_events();
}

}  // namespace velmar::edid::view
