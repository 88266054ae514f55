#include "edid/view/edid_panel.h"

#include <QGroupBox>
#include <QRect>
#include <QVBoxLayout>

#include "edid/view/edid_windows.h"

namespace velmar::edid::view {

EdidPanel::EdidPanel(common::view::Context& ctx, QWidget* area) : ctx_(ctx) {
    fra_edid = new QGroupBox(QStringLiteral("EDID Read / Write"), area);
    edid_windows = new EdidWindows(ctx_, fra_edid);
    (new QVBoxLayout(fra_edid))->addWidget(edid_windows);
}

std::vector<QWidget*> EdidPanel::controls() const {
    return {fra_edid};
}

void EdidPanel::place(const QRect& r) {
    fra_edid->setGeometry(r);
}

void EdidPanel::cmd_edid_Click() {
    ctx_.open_panel(common::kPanelEdid);
    fra_edid->show();
}

}  // namespace velmar::edid::view
