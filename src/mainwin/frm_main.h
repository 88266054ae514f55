#pragma once

#include <QMainWindow>
#include <array>
#include <vector>

#include "common/module.h"
#include "common/ui.h"
#include "link/link.h"
#include "mainwin/timing_table.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTreeWidget;

namespace velmar::mainwin {

class EdidWindows;

// The main window: the composition root of the program. It owns the link to
// the generator, the program-wide Module state and every panel's controls.
// The controls carry the names the panels use, and are public so that each
// panel's code can fill and read them.
class frm_main : public QMainWindow {
    Q_OBJECT
  public:
    // `folder` is the program's folder: the two data files and the COMn links live there.
    frm_main(const QString& folder, common::Ui& ui, QWidget* parent = nullptr);
    ~frm_main() override;

    // Panel numbers of `panel`.
    enum : int {
        kPanelTiming = 0,
        kPanelPattern = 1,
        kPanelFavTiming = 2,
        kPanelFavPattern = 3,
        kPanelEdid = 4,
        kPanelAuto = 5,
        kPanelSetup = 6,
        kNoPanel = 254,
    };
    static constexpr int kPanelCount = 7;
    static constexpr const char* kSoftwareVersion = "v1.3G";

    // --- state of the main window ---
    int panel = kNoPanel;
    int cur_timing = 254;
    int cur_pattern = 254;
    bool bulk_update = false;
    int edid_src = 1;
    bool logo_hidden = false;
    int timing_count = 0;
    int pattern_count = 0;
    int csc_mode = 0;
    std::vector<TimingRecord> lstv_timing_sub;  // the hidden detail list, one record per timing
    common::Module module;

    link::Link& link() { return *link_; }
    common::Ui& ui() { return ui_; }
    const QString& folder() const { return folder_; }
    QString settings_path() const;
    QString table_path() const;

    // --- procedures ---
    void Form_Load();
    void Form_Unload();
    void hide_panels();
    void mark_panel_button();
    void cbo_com_Click();
    void cmd_conn_Click();
    void cmd_about_Click();
    void cmd_about_ok_Click();
    // The first steps every panel opener shares: hide the start logo the first
    // time, hide every panel, set `panel` and light its selector button.
    void open_panel(int p);
    // A selector click until the panel's own opener takes over: open_panel,
    // then show the panel's main controls.
    void open_panel_shell(int p);
    // Processes pending events without user input; a close asked meanwhile runs afterwards.
    void process_events();

    // Back colour of a button, as painted by the program.
    static QColor back_color(const QWidget* w);
    static void set_back_color(QWidget* w, const QColor& c);
    static QColor button_face();

    // --- controls: selector column ---
    QPushButton* cmd_timing = nullptr;
    QPushButton* cmd_pattern = nullptr;
    QPushButton* cmd_fav_timing = nullptr;
    QPushButton* cmd_fav_pattern = nullptr;
    QPushButton* cmd_edid = nullptr;
    QPushButton* cmd_auto = nullptr;
    QPushButton* cmd_setup = nullptr;
    std::array<QPushButton*, kPanelCount> selector_buttons() const;

    // --- status frame, port and About ---
    QGroupBox* fra_status = nullptr;
    QLabel* lab_timing = nullptr;
    QLabel* lab_pattern = nullptr;
    QLabel* lab_out = nullptr;
    QLabel* lab_hdcp = nullptr;
    QPushButton* cmd_refresh = nullptr;
    QComboBox* cbo_com = nullptr;
    QPushButton* cmd_conn = nullptr;
    QPushButton* cmd_disconn = nullptr;
    QPushButton* cmd_about = nullptr;
    QGroupBox* fra_about = nullptr;
    QLabel* lab_about = nullptr;
    QLabel* lab_zo_ver = nullptr;
    QPushButton* cmd_about_ok = nullptr;
    QLabel* img_logo = nullptr;

    // --- selection and favourite panels ---
    QTreeWidget* lstv_timing = nullptr;
    QTreeWidget* lstv_pattern = nullptr;
    QGroupBox* fra_desk = nullptr;
    QPushButton* cmd_run = nullptr;
    QPushButton* cmd_download = nullptr;
    QLabel* lab_desk_note = nullptr;
    QPushButton* cmd_check_all = nullptr;
    QPushButton* cmd_check_none = nullptr;
    QGroupBox* fra_hori = nullptr;
    QGroupBox* fra_vert = nullptr;
    QLabel* lab_hori = nullptr;
    QLabel* lab_vert = nullptr;
    QLineEdit *txt_htotal_pix = nullptr, *txt_hactive_pix = nullptr, *txt_hdelay_pix = nullptr,
              *txt_hdelay_us = nullptr, *txt_hsw_pix = nullptr, *txt_hsw_us = nullptr,
              *txt_hpol = nullptr, *txt_hf = nullptr;
    QLineEdit *txt_vtotal_line = nullptr, *txt_vactive_line = nullptr, *txt_vdelay_line = nullptr,
              *txt_vdelay_ms = nullptr, *txt_vsw_line = nullptr, *txt_vsw_ms = nullptr,
              *txt_vpol = nullptr, *txt_vf = nullptr;
    QLabel* lab_pix_clock = nullptr;
    QLineEdit* txt_pix_f = nullptr;
    QLineEdit* txt_motion_str = nullptr;
    QLabel* lab_motion_str = nullptr;
    QPushButton* cmd_upload = nullptr;
    std::array<QScrollBar*, 4> hsr_color_setting{};
    std::array<QLabel*, 4> lab_color_setting{};
    std::array<QLineEdit*, 4> txt_color_setting{};

    // --- Autorun Config ---
    QGroupBox* fra_auto = nullptr;
    QTreeWidget* lstv_auto = nullptr;
    QComboBox* cbo_timing = nullptr;
    QComboBox* cbo_pattern = nullptr;
    QComboBox* cbo_interval = nullptr;
    QPushButton* cmd_replace = nullptr;
    QPushButton* cmd_delete = nullptr;
    QLabel* lab_auto = nullptr;

    // --- Panel Control, EDID Read/Write and the translate view ---
    QGroupBox* fra_setup = nullptr;
    QLabel* lab_setup = nullptr;
    QGroupBox* fra_edid = nullptr;
    EdidWindows* edid_windows = nullptr;  // the READ and WRITE hex windows
    QGroupBox* fra_edid_edit = nullptr;
    QGroupBox* fra_pre_f = nullptr;
    std::array<QLabel*, 10> lab_pre_f{};

    // Every control hide_panels hides, in its order.
    std::vector<QWidget*> panel_controls() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_layout();
    void build_work_area(QWidget* area);
    void place_work_area();
    void paint_port_look(link::PortLook look);
    void load_settings();
    void load_table();
    link::CompletionContext completion_context() const;

    QString folder_;
    common::Ui& ui_;
    link::Link* link_ = nullptr;  // a child; deleted first by the destructor
    QWidget* work_area_ = nullptr;
    bool loaded_ = false;
    bool unloaded_ = false;
};

// Fixed texts that start-up puts in place (CR LF line ends, as the program keeps them).
QString lab_setup_text();
QString lab_hori_text();
QString lab_vert_text();

// A label's caption as the program keeps it: widgets show LF, the program's texts use CR LF.
QString caption(const QLabel* l);
void set_caption(QLabel* l, const QString& text);

}  // namespace velmar::mainwin
