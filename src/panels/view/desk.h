#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "common/timing_table.h"
#include "common/view/busy_button.h"
#include "common/view/context.h"
#include "link/link.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace velmar::panels::view {

class ListView;

// The box a failed generator operation shows.
void link_error_box(common::Ui& ui);

// A Download query's value, after the box "Link Error !" when it gave nothing.
template <class T>
std::optional<T> or_link_error(common::Ui& ui, std::optional<T> v) {
    if (!v) link_error_box(ui);
    return v;
}

// bulk_update for the life of the object: replies complete by their length, no echo test,
// the colour sliders send nothing.
class BulkUpdate {
  public:
    explicit BulkUpdate(common::GeneratorState& g) : g_(g) { g_.bulk_update = true; }
    ~BulkUpdate() { g_.bulk_update = false; }
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

  private:
    common::GeneratorState& g_;
};

// The operation a button starts: the button disabled and painted red with pending events
// run in between (in the order the operation takes them), then one exchange of the link
// held for the life of the object, so that no input and no close falls between its words.
// When it goes, the exchange ends and the button is enabled again in the button-face
// colour, unless finish_enabled() kept the colour a highlighter gave it.
class ButtonExchange {
  public:
    enum class Order { DisableFirst, RedFirst };
    ButtonExchange(link::Link& link, QWidget* button, Order order = Order::DisableFirst);
    ButtonExchange(const ButtonExchange&) = delete;
    ButtonExchange& operator=(const ButtonExchange&) = delete;
    // Enabled again in whatever colour it has now.
    void finish_enabled() { busy_.finish_enabled(); }

  private:
    common::view::BusyButton busy_;
    std::optional<link::Link::Exchange> hold_;  // ends before the button is restored
};

// A control disabled for the life of the object, enabled again on every way out.
class DisabledWhile {
  public:
    explicit DisabledWhile(QWidget* w);
    ~DisabledWhile();
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;

  private:
    QWidget* w_;
};

// The desk that the four selection and favourite panels share: the timing list (Timing
// Select, Favorite Timing), the pattern list (Pattern Select, Favorite Pattern), the
// frame and hint beside them, SET, Download and Check All / Check None. SET and Download
// also serve Autorun Config (and Download Panel Control): each panel registers what they
// do for it, and the desk runs that for the open panel.
class Desk : public QObject {
    Q_OBJECT
  public:
    using Action = std::function<void()>;

    Desk(common::view::Context& ctx, QWidget* area);

    // Fills both lists from the table; a list that holds rows has its first row selected.
    void fill(const common::TimingTable& table);
    // What the lists were filled from: row n of each list is row n here.
    const common::TimingTable& table() const { return table_; }
    // 1-based position of the selected pattern, 0 when none.
    int selected_pattern() const;

    // The controls hide_panels hides, in its order.
    std::vector<QWidget*> controls() const;
    void place(const QRect& r);

    // Where Download shows, in the window's twips (15 a pixel).
    void place_download(int left_twips, int top_twips);
    // The hint, its lines joined by CR LF.
    void set_hint(const QStringList& lines);
    // The caption of fra_desk, shown as it is (an "&" is no shortcut mark).
    void set_frame_caption(const QString& text);
    QString frame_caption() const;

    // What SET and Download do while `panel` is open.
    void on_set(int panel, Action a);
    void on_download(int panel, Action a);

    void cmd_run_Click();
    // Download: the open panel's queries, with bulk_update set and one exchange held for
    // the whole run.
    void cmd_download_Click();
    void cmd_check_all_Click();
    void cmd_check_none_Click();

    // SET on Timing Select and Pattern Select: the selected row's word, confirmed only by
    // an exact echo; the status label and the current number follow.
    void send_selection(ListView* list, QLabel* status_label, std::string_view mnemonic, int& cur);

    ListView* lstv_timing = nullptr;
    ListView* lstv_pattern = nullptr;
    QGroupBox* fra_desk = nullptr;
    QLabel* lab_desk_note = nullptr;
    QPushButton* cmd_run = nullptr;
    QPushButton* cmd_download = nullptr;
    QPushButton* cmd_check_all = nullptr;
    QPushButton* cmd_check_none = nullptr;

  private:
    void tick_all(bool on);
    const Action* action(const std::array<Action, common::kPanelCount>& table) const;

    common::view::Context& ctx_;
    common::TimingTable table_;

    std::array<Action, common::kPanelCount> set_{};
    std::array<Action, common::kPanelCount> download_{};
};

// Shows or hides each of `widgets`.
void show_all(std::initializer_list<QWidget*> widgets);
void hide_all(std::initializer_list<QWidget*> widgets);

}  // namespace velmar::panels::view
