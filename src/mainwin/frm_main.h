#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/generator_state.h"
#include "common/module.h"
#include "common/program_folders.h"
#include "common/settings_file.h"
#include "common/ui.h"
#include "common/view/context.h"
#include "edid/recent_files.h"
#include "link/link.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velmar::common::view {
class ExchangeGuard;
}
namespace velmar::panels::view {
class Desk;
class StatusFrame;
class TimingSelect;
class PatternSelect;
class FavoriteList;
class AutorunConfig;
class PanelControl;
}  // namespace velmar::panels::view
namespace velmar::edid::view {
class EdidPanel;
class PreviousFiles;
}  // namespace velmar::edid::view
namespace velmar::decoder::view {
class TranslateView;
}

namespace velmar::mainwin {

// The main window: the composition root of the program. It owns the link to the
// generator, the program-wide state (Module and the generator state) and one object per
// panel; it builds the selector column, the status frame, the port group and About,
// places the panels and routes the selectors to their openers.
class frm_main : public QMainWindow {
    Q_OBJECT
  public:
    // `folders`: where the two data files and the COMn links live, and where save dialogs
    // start; main decides them.
    frm_main(const common::ProgramFolders& folders, common::Ui& ui, QWidget* parent = nullptr);
    // Everything in one folder, as in a build tree.
    frm_main(const QString& folder, common::Ui& ui, QWidget* parent = nullptr)
        : frm_main(common::ProgramFolders::in(folder), ui, parent) {}
    ~frm_main() override;

    static constexpr const char* kSoftwareVersion = "v1.3G";

    // --- state ---
    common::Module module;
    common::GeneratorState gen;
    edid::RecentFiles pre_files;  // the previous-files list, newest first
    bool logo_hidden = false;

    link::Link& link() { return *link_; }
    common::Ui& ui() { return *boxes_; }
    const common::ProgramFolders& folders() const { return folders_; }
    QString settings_path() const;
    QString table_path() const;
    // The fourteen values of the settings file as they stand: what a change and the close
    // write.
    common::Settings settings() const;

    // --- procedures ---
    void Form_Load();
    void Form_Unload();
    void hide_panels();
    void mark_panel_button();
    void cmd_about_Click();
    void cmd_about_ok_Click();
    // The two favourite panels' openers: one FavoriteList class serves both.
    void cmd_fav_timing_Click();
    void cmd_fav_pattern_Click();
    // The first steps every panel opener shares: hide the start logo the first time,
    // hide every panel, set `panel` and light its selector button.
    void open_panel(int p);
    // Processes pending events; user input and a close asked meanwhile wait until the
    // running handler has returned.
    void process_events();

    // --- controls: selector column, port group, About, logo ---
    QPushButton* cmd_timing = nullptr;
    QPushButton* cmd_pattern = nullptr;
    QPushButton* cmd_fav_timing = nullptr;
    QPushButton* cmd_fav_pattern = nullptr;
    QPushButton* cmd_edid = nullptr;
    QPushButton* cmd_auto = nullptr;
    QPushButton* cmd_setup = nullptr;
    std::array<QPushButton*, common::kPanelCount> selector_buttons() const;
    QComboBox* cbo_com = nullptr;
    QLabel* lab_com_device = nullptr;  // the device behind the chosen COM number
    QPushButton* cmd_conn = nullptr;
    QPushButton* cmd_disconn = nullptr;
    QPushButton* cmd_about = nullptr;
    QGroupBox* fra_about = nullptr;
    QLabel* lab_about = nullptr;
    QLabel* lab_zo_ver = nullptr;
    QPushButton* cmd_about_ok = nullptr;
    QLabel* img_logo = nullptr;

    // --- the panels ---
    panels::view::StatusFrame* status() const { return status_.get(); }
    panels::view::Desk* desk() const { return desk_.get(); }
    panels::view::TimingSelect* timing_select() const { return timing_select_.get(); }
    panels::view::PatternSelect* pattern_select() const { return pattern_select_.get(); }
    panels::view::FavoriteList* fav_timing() const { return fav_timing_.get(); }
    panels::view::FavoriteList* fav_pattern() const { return fav_pattern_.get(); }
    panels::view::AutorunConfig* autorun() const { return autorun_.get(); }
    panels::view::PanelControl* panel_control() const { return panel_control_.get(); }
    edid::view::EdidPanel* edid_panel() const { return edid_panel_.get(); }
    edid::view::PreviousFiles* previous_files() const { return previous_files_.get(); }
    decoder::view::TranslateView* translate_view() const { return translate_view_.get(); }

    // Every control hide_panels hides, in its order.
    std::vector<QWidget*> panel_controls() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_layout();
    // The window's least and first sizes, within the screen's free area.
    void fit_to_screen();
    void build_work_area(QWidget* area);
    void place_work_area();
    void paint_port_look(link::PortLook look);
    // Names in each port entry's tooltip, and in lab_com_device, the device it reaches now.
    void show_com_devices();
    void load_settings();
    void load_table();
    // A port picked from the list: kept in the settings file, then opened.
    void pick_port(int index);
    // Writes the settings file when a value it keeps differs from what it holds, so that a
    // lost display, a kill or a crash loses no choice.
    void store_settings();

    common::ProgramFolders folders_;
    common::Ui& ui_;
    std::unique_ptr<common::view::ExchangeGuard> guard_;
    std::unique_ptr<link::Link> link_;
    std::unique_ptr<common::Ui> boxes_;  // ui_ with the link's notes, for the panels
    std::unique_ptr<common::view::Context> ctx_;
    std::unique_ptr<panels::view::StatusFrame> status_;
    std::unique_ptr<panels::view::Desk> desk_;
    std::unique_ptr<panels::view::TimingSelect> timing_select_;
    std::unique_ptr<panels::view::PatternSelect> pattern_select_;
    std::unique_ptr<panels::view::FavoriteList> fav_timing_;
    std::unique_ptr<panels::view::FavoriteList> fav_pattern_;
    std::unique_ptr<panels::view::AutorunConfig> autorun_;
    std::unique_ptr<panels::view::PanelControl> panel_control_;
    std::unique_ptr<edid::view::EdidPanel> edid_panel_;
    std::unique_ptr<edid::view::PreviousFiles> previous_files_;
    std::unique_ptr<decoder::view::TranslateView> translate_view_;
    QWidget* work_area_ = nullptr;
    QWidget* content_ = nullptr;  // everything but the frame, in a scroll area
    bool loaded_ = false;
    bool unloaded_ = false;
    // The values the settings file holds as far as this run knows: read at start-up, then
    // each one written; none until start-up has read them.
    std::optional<common::Settings> stored_;
};

}  // namespace velmar::mainwin
