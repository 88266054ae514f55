/*
 * Builds the widgets the selection and favourite panels share, directly on the work area rather
 * than inside the frame. It fills both lists from the timing table, reports the selected pattern's
 * position and lays the widgets out. Both lists get the same rectangle, and which one is shown is
 * left to the panel that opens.
 */
#include "panels/desk.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTreeWidget>
#include <algorithm>

namespace velmar::panels {

namespace {

QTreeWidget* make_list(const char* header, QWidget* area) {
    auto* l = new QTreeWidget(area);
    l->setHeaderLabels({QString::fromLatin1(header)});
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    return l;
}

}  // namespace

Desk::Desk(common::view::Context& ctx, QWidget* area) : ctx_(ctx) {
    // The frame first: the lists and the loose buttons created later draw on top of it.
    fra_desk = new QGroupBox(area);
    lstv_timing = make_list("Timings", area);
    lstv_pattern = make_list("Patterns", area);

    // Loose controls (positions in pixels, 15 twips a pixel).
    lab_desk_note = new QLabel(area);
    // This x position stays fixed when `place` runs; only the label's width follows the rectangle.
    lab_desk_note->setGeometry(376, 24, 620, 56);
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
}

void Desk::fill(const common::TimingTable& table) {
    for (const auto& r : table.timings)
        lstv_timing->addTopLevelItem(new QTreeWidgetItem(QStringList{r.name}));
    for (const auto& p : table.patterns)
        lstv_pattern->addTopLevelItem(new QTreeWidgetItem(QStringList{p}));
    // A list that holds rows always has a selected row.
    for (QTreeWidget* l : {lstv_timing, lstv_pattern})
        if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
}

int Desk::selected_pattern() const {
    const auto sel = lstv_pattern->selectedItems();
    // The position is counted from the first selected row, so the third row gives 3.
    return sel.isEmpty() ? 0 : lstv_pattern->indexOfTopLevelItem(sel.front()) + 1;
}

std::vector<QWidget*> Desk::controls() const {
    return {lstv_timing,  lstv_pattern,  fra_desk,      cmd_run,
            cmd_download, lab_desk_note, cmd_check_all, cmd_check_none};
}

void Desk::place(const QRect& r) {
    // The two lists overlap exactly, and each panel shows only one of them.
    lstv_timing->setGeometry(r.left(), r.top(), 350, r.height());
    lstv_pattern->setGeometry(r.left(), r.top(), 350, r.height());
    // The frame begins 358 px in, leaving the 350 px list and an 8 px gap on its left.
    fra_desk->setGeometry(r.left() + 358, r.top(), r.width() - 358, r.height());
    // The note reaches to 8 px short of the rectangle's right edge, but is never narrower than 200
    // px. For example, with r.right() at 1200 and x at 376, the width is 816.
    lab_desk_note->resize(std::max(200, r.right() - lab_desk_note->x() - 8), 56);
}

}  // namespace velmar::panels
