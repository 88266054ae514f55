/*
 * Builds Panel Control's frame, a group box on the given area with one label that holds the hint
 * text and every row caption. The constructor creates both widgets, set_fixed_texts fills the
 * label, place sizes them together, and cmd_setup_Click opens the panel and brings the frame
 * forward.
 */
#include "panels/panel_control.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "common/view/caption.h"
#include "panels/desk.h"
#include "panels/status_frame.h"

namespace velmar::panels {

QString lab_setup_text() {
    return QStringLiteral(
        "Press [Download] to download VELMAR system status.\r\n"
        "Press panel control buttons to control VELMAR right away.\r\n"
        "After [Reset], press [Download] to get VELMAR default status.\r\n"
        "\r\n\r\n\r\n"
        "Output Format = \r\n\r\nHDCP =\r\n\r\nAudio Source = \r\n\r\n"
        "LPCM CH = \r\n\r\nColor Space = \r\n\r\nDeep Color = \r\n\r\n"
        "Autorun = \r\n\r\nMy Favorite = \r\n\r\nSystem Reset = ");
}

PanelControl::PanelControl(common::view::Context& ctx, Desk& desk, StatusFrame& status,
                           QWidget* area)
    : ctx_(ctx), desk_(desk), status_(status) {
    fra_setup = new QGroupBox(QStringLiteral("Panel Control"), area);
    lab_setup = new QLabel(fra_setup);
    lab_setup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_setup->move(16, 28);
}

void PanelControl::set_fixed_texts() {
    common::view::set_caption(lab_setup, lab_setup_text());
}

std::vector<QWidget*> PanelControl::controls() const {
    return {fra_setup};
}

void PanelControl::place(const QRect& r) {
    fra_setup->setGeometry(r);
    // The label's position (16, 28) and this size leave 16 pixels on each side, with 28 at the top
    // and 12 at the bottom.
    lab_setup->resize(r.width() - 32, r.height() - 40);
}

void PanelControl::cmd_setup_Click() {
    ctx_.open_panel(common::kPanelSetup);
    fra_setup->show();
    // The desk's Download was made before this frame: keep it on top of it.
    desk_.cmd_download->raise();
}

}  // namespace velmar::panels
