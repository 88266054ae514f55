/*
 * Builds the Autorun Config frame, fills its combo boxes and entry list, and opens it as a panel.
 * Its children sit at fixed pixel positions inside the frame, and only the frame, its label and
 * the list follow the rectangle `place` is given. `controls` returns only the frame, so hiding the
 * frame hides everything on it. Opening goes through the context's shared panel steps first, then
 * shows the frame and lifts the desk's SET and Download above it.
 */
#include "panels/autorun_config.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTreeWidget>

#include "panels/desk.h"

namespace velmar::panels {

AutorunConfig::AutorunConfig(common::view::Context& ctx, Desk& desk, QWidget* area)
    : ctx_(ctx), desk_(desk) {
    fra_auto = new QGroupBox(QStringLiteral("Autorun Config"), area);
    lab_auto = new QLabel(fra_auto);
    lab_auto->setGeometry(16, 24, 900, 40);
    cbo_timing = new QComboBox(fra_auto);
    cbo_timing->setGeometry(16, 72, 300, 30);
    cbo_pattern = new QComboBox(fra_auto);
    cbo_pattern->setGeometry(326, 72, 300, 30);
    cbo_interval = new QComboBox(fra_auto);
    cbo_interval->setGeometry(636, 72, 90, 30);
    cmd_replace = new QPushButton(QStringLiteral("Add / Replace"), fra_auto);
    cmd_replace->setGeometry(736, 70, 130, 34);
    cmd_delete = new QPushButton(QStringLiteral("Delete"), fra_auto);
    cmd_delete->setGeometry(876, 70, 100, 34);
    lstv_auto = new QTreeWidget(fra_auto);
    lstv_auto->setHeaderLabels({QStringLiteral("No."), QStringLiteral("Timing"),
                                QStringLiteral("Pattern"), QStringLiteral("Interval (sec)")});
    lstv_auto->setRootIsDecorated(false);
    lstv_auto->setColumnWidth(0, 60);
    lstv_auto->setColumnWidth(1, 330);
    lstv_auto->setColumnWidth(2, 330);
}

void AutorunConfig::fill_intervals() {
    // The intervals come from three ranges: 5 to 30 in steps of 5 (6 items), 40 to 120 in steps of
    // 10 (9 items) and 150 to 600 in steps of 30 (16 items), 31 entries in all.
    for (int s = 5; s <= 30; s += 5) cbo_interval->addItem(QString::number(s));
    for (int s = 40; s <= 120; s += 10) cbo_interval->addItem(QString::number(s));
    for (int s = 150; s <= 600; s += 30) cbo_interval->addItem(QString::number(s));
}

void AutorunConfig::fill_names(const common::TimingTable& table) {
    for (const auto& r : table.timings) cbo_timing->addItem(r.name);
    for (const auto& p : table.patterns) cbo_pattern->addItem(p);
}

void AutorunConfig::add_empty_rows() {
    // There are 32 rows, numbered with a leading blank (" 1" to " 32"). Each starts with no timing
    // or pattern and an interval of "0", and the first row is made current.
    for (int i = 1; i <= 32; ++i)
        lstv_auto->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString(" %1").arg(i), QString(), QString(), QStringLiteral("0")}));
    lstv_auto->setCurrentItem(lstv_auto->topLevelItem(0));
}

std::vector<QWidget*> AutorunConfig::controls() const {
    return {fra_auto};
}

void AutorunConfig::place(const QRect& r) {
    fra_auto->setGeometry(r);
    lab_auto->resize(r.width() - 32, 40);
    // The list starts 190 px down and leaves 16 px below it, so its height is r.height() minus
    // 206. For example, a 1000×600 rectangle gives a 968×394 list.
    lstv_auto->setGeometry(16, 190, r.width() - 32, r.height() - 206);
}

void AutorunConfig::cmd_auto_Click() {
    ctx_.open_panel(common::kPanelAuto);
    fra_auto->show();
    // The desk's shared buttons were made before this frame: keep them on top of it.
    desk_.cmd_run->raise();
    desk_.cmd_download->raise();
}

}  // namespace velmar::panels
