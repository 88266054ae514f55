#pragma once

#include <QObject>
#include <vector>

#include "common/timing_table.h"
#include "common/view/context.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace velmar::panels::view {

class Desk;
class ListView;

// Autorun Config: the 32-step autorun sequence, edited here and sent by SET.
class AutorunConfig : public QObject {
    Q_OBJECT
  public:
    AutorunConfig(common::view::Context& ctx, Desk& desk, QWidget* area);

    void cmd_auto_Click();
    void cmd_replace_Click();
    void cmd_delete_Click();
    void lstv_auto_DblClick();
    // SET: the 32 entries, four words each, stopping at the first that fails.
    void upload_autorun();
    // Download: the generator's 32 entries in place of the list's rows.
    void download();

    // Start-up: the 31 intervals, the timing and pattern names, the 32 empty rows.
    void fill_intervals();
    void fill_names(const common::TimingTable& table);
    void add_empty_rows();

    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    QGroupBox* fra_auto = nullptr;
    QLabel* lab_auto = nullptr;
    ListView* lstv_auto = nullptr;
    QComboBox* cbo_timing = nullptr;
    QComboBox* cbo_pattern = nullptr;
    QComboBox* cbo_interval = nullptr;
    QPushButton* cmd_replace = nullptr;
    QPushButton* cmd_delete = nullptr;

  private:
    common::view::Context& ctx_;
    Desk& desk_;
};

}  // namespace velmar::panels::view
