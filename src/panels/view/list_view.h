#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace velmar::panels::view {

// A list view as the panels use it. Rows are numbered from 1, as the command words number
// them. While it holds rows a row stays selected: single selection in which neither a
// Ctrl+click nor Ctrl+Space takes the selection away. Each row keeps a tick of its own,
// apart from what the widget shows, so that switching the check boxes off and on again
// keeps the ticks.
class ListView : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ListView(QWidget* parent);

    int count() const;
    // 1-based position of the selected row, 0 when none.
    int selected() const;
    // Selects row `row` (1-based); nothing for a row that does not exist.
    void select(int row);
    // The text of column `column` of row `row`; empty for a row that does not exist.
    QString text(int row, int column = 0) const;
    void set_text(int row, int column, const QString& text);

    void add_row(const QStringList& texts);
    void remove_rows();

    bool ticked(int row) const;
    void set_ticked(int row, bool on);
    void show_check_boxes(bool on);
    bool check_boxes_shown() const { return boxes_; }

  signals:
    // The control's own events, raised after the list has done its part.
    void Click();
    void DblClick();
    void KeyUp(int key_code, int shift);

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    void box_changed(QTreeWidgetItem* item, int column);
    bool boxes_ = false;
    bool updating_ = false;
};

}  // namespace velmar::panels::view
