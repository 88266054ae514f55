/*
 * Builds the "VELMAR OUT Status" group box as a grid of four caption and value label pairs, two
 * rows by two, with Refresh spanning both rows at the right. The sunken value labels are public
 * fields that other panels write into.
 */
#include "panels/status_frame.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace velmar::panels {

StatusFrame::StatusFrame(common::view::Context& ctx, QWidget* parent) : ctx_(ctx) {
    fra_status = new QGroupBox(QStringLiteral("VELMAR OUT Status"), parent);
    auto* st = new QGridLayout(fra_status);
    // Puts the caption at (row, col) and a sunken value label at col + 1, returning the value
    // label.
    auto status_value = [&](const char* title, int row, int col) {
        st->addWidget(new QLabel(QString::fromLatin1(title), fra_status), row, col);
        auto* l = new QLabel(fra_status);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Values in the left pair are 230 pixels wide at least; those on the right are 90.
        l->setMinimumWidth(col == 0 ? 230 : 90);
        st->addWidget(l, row, col + 1);
        return l;
    };
    lab_timing = status_value("Timing", 0, 0);
    lab_pattern = status_value("Pattern", 1, 0);
    lab_out = status_value("Output", 0, 2);
    lab_hdcp = status_value("HDCP", 1, 2);
    cmd_refresh = new QPushButton(QStringLiteral("Refresh"), fra_status);
    st->addWidget(cmd_refresh, 0, 4, 2, 1);
    // Column 1, the left values, takes any spare width.
    st->setColumnStretch(1, 1);
}

}  // namespace velmar::panels
