/*
 * A flat, single-selection list over a QTreeWidget whose rows are numbered from 1; each method
 * finds its item with topLevelItem(row - 1), so row 0 or a row past the end finds none. Each row's
 * tick is stored in kTickRole. The check box only mirrors the tick: show_check_boxes, add_row and
 * set_ticked write the box from the tick, and box_changed copies a user's change back. The
 * updating_ flag is raised around the class's own check-state and tick writes, so the itemChanged
 * those writes emit does not loop back through box_changed.
 */
#include "panels/view/list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace velmar::panels::view {

namespace {

// The tick lives in a role of its own; the check box (CheckStateRole) only shows it.
constexpr int kTickRole = Qt::UserRole + 1;

}  // namespace

ListView::ListView(QWidget* parent) : QTreeWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemChanged, this, &ListView::box_changed);
}

int ListView::count() const {
    return topLevelItemCount();
}

int ListView::selected() const {
    const auto sel = selectedItems();
    // For the third row, indexOfTopLevelItem gives 2, so 3 is returned.
    return sel.isEmpty() ? 0 : indexOfTopLevelItem(sel.front()) + 1;
}

void ListView::select(int row) {
    QTreeWidgetItem* it = topLevelItem(row - 1);
    if (!it) return;
    setCurrentItem(it);
    scrollToItem(it);
}

QString ListView::text(int row, int column) const {
    const QTreeWidgetItem* it = topLevelItem(row - 1);
    return it ? it->text(column) : QString();
}

void ListView::set_text(int row, int column, const QString& text) {
    if (QTreeWidgetItem* it = topLevelItem(row - 1)) it->setText(column, text);
}

void ListView::add_row(const QStringList& texts) {
    auto* it = new QTreeWidgetItem(texts);
    // The tick is stored before the item joins the tree, so this write emits no itemChanged.
    it->setData(0, kTickRole, false);
    updating_ = true;
    // Without boxes the row gets no check state, so it shows no box.
    if (boxes_) it->setCheckState(0, Qt::Unchecked);
    addTopLevelItem(it);
    updating_ = false;
}

// The ticks go with the items they are stored in.
void ListView::remove_rows() {
    clear();
}

bool ListView::ticked(int row) const {
    const QTreeWidgetItem* it = topLevelItem(row - 1);
    // A missing row reads as not ticked.
    return it && it->data(0, kTickRole).toBool();
}

void ListView::set_ticked(int row, bool on) {
    QTreeWidgetItem* it = topLevelItem(row - 1);
    if (!it) return;
    // setCheckState emits itemChanged; the flag makes box_changed ignore it.
    updating_ = true;
    it->setData(0, kTickRole, on);
    if (boxes_) it->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    updating_ = false;
}

void ListView::show_check_boxes(bool on) {
    boxes_ = on;
    updating_ = true;
    // Every row's box is rebuilt from its stored tick. A row ticked before the boxes were hidden
    // therefore shows Checked when they are shown again.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = topLevelItem(i);
        // Without a check state the row shows no box and takes no tick from the user.
        it->setData(0, Qt::CheckStateRole,
                    on ? QVariant(it->data(0, kTickRole).toBool() ? Qt::Checked : Qt::Unchecked)
                       : QVariant());
    }
    updating_ = false;
}

void ListView::box_changed(QTreeWidgetItem* item, int column) {
    // The user ticked or cleared a box: the row's tick follows.
    if (updating_ || !boxes_ || column != 0) return;
    // Writing the tick emits itemChanged again; the raised flag makes that nested call return at
    // once.
    updating_ = true;
    item->setData(0, kTickRole, item->checkState(0) == Qt::Checked);
    updating_ = false;
}

QItemSelectionModel::SelectionFlags ListView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    // A click below the last row, or Ctrl+click or Ctrl+Space on the selected row, would
    // leave no row selected.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const auto flags = QTreeWidget::selectionCommand(index, event);
    // A Ctrl+click on the selected row comes back from the base class as Deselect or Toggle and is
    // dropped here. A plain click on another row still passes through and moves the selection.
    if ((flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) &&
        selectionModel() && selectionModel()->isSelected(index))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void ListView::mouseReleaseEvent(QMouseEvent* e) {
    QTreeWidget::mouseReleaseEvent(e);
    emit Click();
}

void ListView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTreeWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}

void ListView::keyReleaseEvent(QKeyEvent* e) {
    QTreeWidget::keyReleaseEvent(e);
    // The modifiers go out as their Qt flag bits in a plain int.
    emit KeyUp(e->key(), static_cast<int>(e->modifiers()));
}

}  // namespace velmar::panels::view
