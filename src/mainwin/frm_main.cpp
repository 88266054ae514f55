#include "mainwin/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "common/cp1252.h"
#include "common/settings_file.h"
#include "common/timing_table.h"
#include "common/view/caption.h"
#include "common/view/colours.h"
#include "common/view/input_guard.h"
#include "decoder/view/translate_view.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_windows.h"
#include "edid/view/previous_files.h"
#include "mainwin/qt_ui.h"
#include "panels/view/autorun_config.h"
#include "panels/view/desk.h"
#include "panels/view/favorite_list.h"
#include "panels/view/panel_control.h"
#include "panels/view/pattern_select.h"
#include "panels/view/status_frame.h"
#include "panels/view/timing_select.h"

namespace velmar::mainwin {

namespace {

using common::view::back_color;
using common::view::button_face;
using common::view::fixed_font;
using common::view::set_back_color;

// The window asks for this much of the screen.
constexpr QSize kPreferredSize(1280, 800);
// Below this the timing detail frames would leave the work area: the content scrolls instead.
constexpr QSize kMinimumSize(1200, 740);
// What a window manager's frame and title bar may take beside the window.
constexpr QSize kFrameRoom(16, 48);

// The start logo: drawn here, so that the program ships no image file.
QPixmap make_logo() {
    QPixmap pm(460, 200);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(24, 28, 36));
    p.drawRoundedRect(pm.rect(), 14, 14);
    // A row of colour bars, the generator's best-known picture.
    static const QColor bars[] = {{192, 192, 192}, {192, 192, 0}, {0, 192, 192}, {0, 192, 0},
                                  {192, 0, 192},   {192, 0, 0},   {0, 0, 192}};
    const int bw = 56;
    for (int i = 0; i < 7; ++i) {
        p.setBrush(bars[i]);
        p.drawRect(34 + i * bw, 128, bw, 40);
    }
    p.setPen(QColor(235, 240, 250));
    QFont f = QApplication::font();
    f.setPixelSize(64);
    f.setBold(true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(f);
    p.drawText(QRect(0, 16, pm.width(), 96), Qt::AlignCenter, QStringLiteral("VELMAR"));
    return pm;
}

// The port list, which looks at the system's serial ports again each time it opens: an
// adapter plugged in after start-up shows without a restart.
class PortCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void()> about_to_show;

    void showPopup() override {
        if (about_to_show) about_to_show();
        QComboBox::showPopup();
    }
};

// One line that never widens its layout: a long device name is shortened in the middle;
// the tooltip holds it whole.
class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = contentsRect();
        style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width()),
                              foregroundRole());
    }
};

// Everything the window shows, never laid out smaller than its least size.
class Content : public QWidget {
  public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override {
        return QWidget::minimumSizeHint().expandedTo(kMinimumSize);
    }
};

}  // namespace

frm_main::frm_main(const common::ProgramFolders& folders, common::Ui& ui, QWidget* parent)
    : QMainWindow(parent), folders_(folders), ui_(ui) {
    guard_ = std::make_unique<common::view::ExchangeGuard>();
    link_ = std::make_unique<link::Link>(ui_, [this] {
        link::CompletionContext c;
        c.panel = gen.panel;
        c.bulk_update = gen.bulk_update;
        c.timing_count = gen.timing_count;
        c.pattern_count = gen.pattern_count;
        c.pattern_selected = desk_ ? desk_->selected_pattern() : 0;
        return c;
    });
    link_->set_observer(guard_.get());
    link_->set_link_folder(folders_.data);
    connect(link_.get(), &link::Link::portLookChanged, this, &frm_main::paint_port_look);
    connect(link_.get(), &link::Link::comTargetsChanged, this, &frm_main::show_com_devices);
    boxes_ = std::make_unique<LinkErrorNotes>(ui_, *link_);
    ctx_ = std::make_unique<common::view::Context>(common::view::Context{
        *link_, *boxes_, module, gen, folders_.dialogs, [this](int p) { open_panel(p); },
        folders_.data, [this] { store_settings(); }});
    build_layout();
    qApp->installEventFilter(this);
    Form_Load();
    fit_to_screen();
}

frm_main::~frm_main() {
    // The link goes first, while the controls it paints and the state its completion
    // rules read still exist.
    qApp->removeEventFilter(this);
    disconnect(link_.get(), nullptr, this, nullptr);
    link_.reset();
}

QString frm_main::settings_path() const {
    return folders_.settings_path();
}
QString frm_main::table_path() const {
    return folders_.table;
}

std::array<QPushButton*, common::kPanelCount> frm_main::selector_buttons() const {
    return {cmd_timing, cmd_pattern, cmd_fav_timing, cmd_fav_pattern,
            cmd_edid,   cmd_auto,    cmd_setup};
}

std::vector<QWidget*> frm_main::panel_controls() const {
    std::vector<QWidget*> v = desk_->controls();
    for (const auto& part :
         {autorun_->controls(), panel_control_->controls(), edid_panel_->controls(),
          translate_view_->controls(), timing_select_->controls(), pattern_select_->controls()})
        v.insert(v.end(), part.begin(), part.end());
    return v;
}

void frm_main::paint_port_look(link::PortLook look) {
    using link::PortLook;
    set_back_color(cmd_conn, look == PortLook::Open ? common::view::kGreen : button_face());
    set_back_color(cmd_disconn, look == PortLook::Failed || look == PortLook::Closed
                                    ? common::view::kRed
                                    : button_face());
    show_com_devices();
}

void frm_main::show_com_devices() {
    const std::vector<link::ComTarget> targets = link_->com_targets();
    const int count = std::min(cbo_com->count(), static_cast<int>(targets.size()));
    for (int i = 0; i < count; ++i)
        cbo_com->setItemData(i, link::com_target_text(i + 1, targets[static_cast<std::size_t>(i)]),
                             Qt::ToolTipRole);
    const int i = cbo_com->currentIndex();
    const QString text = i >= 0 && i < count
                             ? link::com_target_text(i + 1, targets[static_cast<std::size_t>(i)])
                             : QString();
    lab_com_device->setText(text);
    lab_com_device->setToolTip(text);
}

// ---------------------------------------------------------------- layout

void frm_main::build_layout() {
    // The whole content scrolls, so that a screen smaller than the layout still reaches every
    // control; at full size the content fills the view and no scroll bar shows.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);
    auto* central = new Content;
    scroll->setWidget(central);
    content_ = central;
    auto* outer = new QHBoxLayout(central);

    // Selector column, with the About frame below it.
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    auto make_selector = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), central);
        b->setMinimumHeight(44);
        b->setFixedWidth(220);
        set_back_color(b, button_face());
        left->addWidget(b);
        return b;
    };
    cmd_timing = make_selector("Timing Select");
    cmd_pattern = make_selector("Pattern Select");
    cmd_fav_timing = make_selector("Favorite Timing");
    cmd_fav_pattern = make_selector("Favorite Pattern");
    cmd_edid = make_selector("EDID Read/Write");
    cmd_auto = make_selector("Autorun Config");
    cmd_setup = make_selector("Panel Control");
    left->addStretch(1);

    fra_about = new QGroupBox(QStringLiteral("Software / Firmware Versions"), central);
    fra_about->setFixedWidth(220);
    auto* about_lay = new QVBoxLayout(fra_about);
    lab_about = new QLabel(fra_about);
    lab_about->setFont(fixed_font());
    lab_about->setMinimumHeight(QFontMetrics(fixed_font()).lineSpacing() * 4);
    lab_about->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_zo_ver = new QLabel(fra_about);
    cmd_about_ok = new QPushButton(QStringLiteral("OK"), fra_about);
    about_lay->addWidget(lab_about);
    about_lay->addWidget(lab_zo_ver);
    about_lay->addWidget(cmd_about_ok);
    left->addWidget(fra_about);
    fra_about->hide();
    connect(cmd_about_ok, &QPushButton::clicked, this, &frm_main::cmd_about_ok_Click);

    // Top bar: status frame, port, Connect, Disconnect, About.
    auto* right = new QVBoxLayout;
    outer->addLayout(right, 1);
    auto* top = new QHBoxLayout;
    right->addLayout(top);

    // The work area in which every panel shows, with the desk first: the status frame's
    // Refresh selects in the desk's lists.
    auto* area = new QFrame(central);
    area->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    work_area_ = area;
    desk_ = std::make_unique<panels::view::Desk>(*ctx_, area);

    status_ = std::make_unique<panels::view::StatusFrame>(*ctx_, *desk_, central);
    top->addWidget(status_->fra_status, 1);

    auto* port_box = new QGroupBox(QStringLiteral("RS232"), central);
    auto* pl = new QGridLayout(port_box);
    auto* port_combo = new PortCombo(port_box);
    port_combo->about_to_show = [this] { show_com_devices(); };
    cbo_com = port_combo;
    cmd_conn = new QPushButton(QStringLiteral("Connect"), port_box);
    cmd_disconn = new QPushButton(QStringLiteral("Disconnect"), port_box);
    set_back_color(cmd_conn, button_face());
    set_back_color(cmd_disconn, button_face());
    lab_com_device = new ElidedLabel(port_box);
    lab_com_device->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    pl->addWidget(cbo_com, 0, 0);
    pl->addWidget(cmd_conn, 0, 1);
    pl->addWidget(cmd_disconn, 0, 2);
    pl->addWidget(lab_com_device, 1, 0, 1, 3);
    top->addWidget(port_box);
    connect(cbo_com, &QComboBox::activated, this, &frm_main::pick_port);
    connect(cmd_conn, &QPushButton::clicked, link_.get(), &link::Link::cmd_conn_Click);
    connect(cmd_disconn, &QPushButton::clicked, link_.get(), &link::Link::cmd_disconn_Click);

    cmd_about = new QPushButton(QStringLiteral("About"), central);
    cmd_about->setMinimumHeight(44);
    top->addWidget(cmd_about, 0, Qt::AlignBottom);
    connect(cmd_about, &QPushButton::clicked, this, &frm_main::cmd_about_Click);

    right->addWidget(work_area_, 1);
    build_work_area(work_area_);

    connect(cmd_timing, &QPushButton::clicked, timing_select_.get(),
            &panels::view::TimingSelect::cmd_timing_Click);
    connect(cmd_pattern, &QPushButton::clicked, pattern_select_.get(),
            &panels::view::PatternSelect::cmd_pattern_Click);
    connect(cmd_fav_timing, &QPushButton::clicked, this, &frm_main::cmd_fav_timing_Click);
    connect(cmd_fav_pattern, &QPushButton::clicked, this, &frm_main::cmd_fav_pattern_Click);
    connect(cmd_edid, &QPushButton::clicked, edid_panel_.get(),
            &edid::view::EdidPanel::cmd_edid_Click);
    connect(cmd_auto, &QPushButton::clicked, autorun_.get(),
            &panels::view::AutorunConfig::cmd_auto_Click);
    connect(cmd_setup, &QPushButton::clicked, panel_control_.get(),
            &panels::view::PanelControl::cmd_setup_Click);
    // The EDID panel's two TRANS buttons open the translate view.
    const edid::view::EdidWindows* windows = edid_panel_->edid_windows;
    connect(windows->cmd_read_translate, &QPushButton::clicked, translate_view_.get(),
            &decoder::view::TranslateView::cmd_read_translate_Click);
    connect(windows->cmd_write_translate, &QPushButton::clicked, translate_view_.get(),
            &decoder::view::TranslateView::cmd_write_translate_Click);

    // Labels show file paths and the generator's texts: never as rich text.
    for (QLabel* l : findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);

    setWindowTitle(common::view::window_caption());
}

void frm_main::fit_to_screen() {
    // Sized to the screen's free area with room for the frame, so that the whole window,
    // title bar included, fits the screen: a 1280x800 one at full size, a smaller one with
    // the content scrolling. The least size is asked only now, once the lists hold their
    // entries: the port list sizes itself by them.
    QSize least = content_->minimumSizeHint();
    QSize size = kPreferredSize;
    if (const QScreen* s = screen()) {
        const QSize room = s->availableGeometry().size() - kFrameRoom;
        least = least.boundedTo(room);
        size = size.boundedTo(room).expandedTo(least);
    }
    setMinimumSize(least);
    resize(size);
}

void frm_main::build_work_area(QWidget* area) {
    // Creation order is drawing order: the desk first (made with the status frame), the
    // full-area frames over it (their openers raise the desk's shared buttons), the
    // translate view over the EDID frame, the logo over everything but the previous files,
    // which the EDID panel's Pre-F shows and which are raised last.
    timing_select_ = std::make_unique<panels::view::TimingSelect>(*ctx_, *desk_, *status_, area);
    pattern_select_ = std::make_unique<panels::view::PatternSelect>(*ctx_, *desk_, *status_, area);
    fav_timing_ = std::make_unique<panels::view::FavoriteList>(
        *ctx_, *desk_, panels::view::FavoriteList::Kind::Timings);
    fav_pattern_ = std::make_unique<panels::view::FavoriteList>(
        *ctx_, *desk_, panels::view::FavoriteList::Kind::Patterns);
    panel_control_ = std::make_unique<panels::view::PanelControl>(*ctx_, *desk_, *status_, area);
    previous_files_ = std::make_unique<edid::view::PreviousFiles>(pre_files, area);
    edid_panel_ = std::make_unique<edid::view::EdidPanel>(*ctx_, *previous_files_, area);
    autorun_ = std::make_unique<panels::view::AutorunConfig>(*ctx_, *desk_, area);
    translate_view_ = std::make_unique<decoder::view::TranslateView>(*ctx_, area);

    img_logo = new QLabel(area);
    img_logo->setPixmap(make_logo());
    img_logo->setAlignment(Qt::AlignCenter);

    previous_files_->fra_pre_f->raise();  // over every panel, when Pre-F shows it
    connect(previous_files_.get(), &edid::view::PreviousFiles::listChanged, this,
            &frm_main::store_settings);

    for (QWidget* w : panel_controls()) w->hide();
}

void frm_main::place_work_area() {
    if (!work_area_) return;
    const QRect r = work_area_->rect().adjusted(8, 8, -8, -8);
    panel_control_->place(r);
    edid_panel_->place(r);
    autorun_->place(r);
    translate_view_->place(r);
    desk_->place(r);
    img_logo->setGeometry(r);
    previous_files_->place(r);
}

// ---------------------------------------------------------------- start-up and shut-down

void frm_main::Form_Load() {
    if (loaded_) return;
    loaded_ = true;

    gen.panel = common::kNoPanel;
    gen.cur_timing = common::kNone;
    gen.cur_pattern = common::kNone;
    gen.bulk_update = false;
    module.edid_file.clear();
    module.diag_mode = common::kDiagIdle;
    gen.edid_src = 1;
    logo_hidden = false;

    for (int i = 1; i <= 8; ++i) cbo_com->addItem(QString("COM%1:").arg(i));
    autorun_->fill_intervals();

    load_settings();
    load_table();

    autorun_->add_empty_rows();

    panel_control_->set_fixed_texts();
    timing_select_->set_fixed_texts();
    setWindowTitle(common::view::window_caption());
    lab_zo_ver->setText(QStringLiteral("v11"));
}

void frm_main::load_settings() {
    const common::Settings s = common::read_settings(settings_path());
    link_->set_com_port(s.com_port);
    pre_files.entries = s.pre_files;
    previous_files_->show_list();
    module.eeprom_size_idx = s.eeprom_size_idx;
    module.unused_fill = s.unused_fill;
    module.sum_4digits = s.sum_4digits;
    // Selecting the stored port opens it now, before the window shows.
    // Without a valid port nothing is selected and the port stays closed.
    if (s.com_port >= 1 && s.com_port <= 8) {
        cbo_com->setCurrentIndex(s.com_port - 1);
        link_->cbo_com_Click(s.com_port - 1);
    } else {
        cbo_com->setCurrentIndex(-1);
    }
    stored_ = settings();
}

common::Settings frm_main::settings() const {
    common::Settings s;
    s.com_port = link_->com_port();
    s.pre_files = pre_files.entries;
    s.eeprom_size_idx = module.eeprom_size_idx;
    s.unused_fill = module.unused_fill;
    s.sum_4digits = module.sum_4digits;
    return s;
}

void frm_main::pick_port(int index) {
    // Kept before the port opens: a port that fails shows a box, and the display may be
    // lost while it shows.
    link_->set_com_port(index + 1);
    store_settings();
    link_->cbo_com_Click(index);
}

void frm_main::store_settings() {
    if (!stored_ || unloaded_) return;
    const common::Settings s = settings();
    if (s == *stored_) return;
    // A failed write leaves the old file whole and says nothing, as at the close; the next
    // change, or the close, tries again.
    if (common::write_settings(settings_path(), s)) stored_ = s;
}

void frm_main::load_table() {
    const common::TimingTable t = common::read_timing_table(table_path());
    desk_->fill(t);
    autorun_->fill_names(t);
    gen.lstv_timing_sub = t.timings;
    gen.timing_count = static_cast<int>(t.timings.size());
    gen.pattern_count = static_cast<int>(t.patterns.size());
    const QString problem = common::table_problem_text(t, table_path());
    if (!problem.isEmpty()) ui_.message(problem, common::MsgIcon::Exclamation);
}

void frm_main::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Closing a port that is not open is no error; port_open keeps its value.
    link_->close_port();
    // A failed write leaves the old file whole; the program closes without a message.
    common::write_settings(settings_path(), settings());
}

void frm_main::closeEvent(QCloseEvent* e) {
    // Never inside a wait: the input guard holds a close asked for during an exchange
    // and sends it again once the exchange is over.
    Form_Unload();
    e->accept();
}

bool frm_main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == work_area_ && event->type() == QEvent::Resize) place_work_area();
    // Form_KeyPress: the window sees every typed key before the focused control.
    QWidget* pre_f = previous_files_ ? previous_files_->fra_pre_f : nullptr;
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && pre_f && pre_f->isVisible() &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        pre_f->hide();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- panel shell

void frm_main::hide_panels() {
    for (QWidget* w : panel_controls()) w->hide();
    process_events();
}

void frm_main::process_events() {
    // A click here would start a second handler inside the first, and a close would unload
    // the window under it: both wait until the handler has returned.
    common::view::process_events();
}

void frm_main::mark_panel_button() {
    const auto buttons = selector_buttons();
    for (QPushButton* b : buttons) set_back_color(b, button_face());
    if (gen.panel >= 0 && gen.panel < common::kPanelCount)
        set_back_color(buttons[static_cast<std::size_t>(gen.panel)], common::view::kLightCyan);
}

void frm_main::open_panel(int p) {
    if (!logo_hidden) {
        img_logo->hide();
        logo_hidden = true;
    }
    hide_panels();
    gen.panel = p;
    mark_panel_button();
}

void frm_main::cmd_fav_timing_Click() {
    fav_timing_->open();
}

void frm_main::cmd_fav_pattern_Click() {
    fav_pattern_->open();
}

// ---------------------------------------------------------------- About

void frm_main::cmd_about_Click() {
    if (fra_about->isVisible()) {
        fra_about->hide();
        return;
    }
    cmd_about->setEnabled(false);
    cmd_about_ok->setEnabled(false);
    fra_about->show();
    process_events();
    QString text = QStringLiteral("Application S/W is ") + kSoftwareVersion +
                   QStringLiteral("\r\nLinking VELMAR ...");
    common::view::set_caption(lab_about, text);
    link_->send_wait(QByteArrayLiteral("VER001"));
    const QByteArray& rx = link_->rx_text();
    if (link_->rx_done() && rx.size() >= 5) {
        text += QStringLiteral("\r\nHardware F/W is v") + common::cp1252_char(uchar(rx[4])) + u'.' +
                common::cp1252_char(uchar(rx.back()));
    } else {
        text += QStringLiteral("\r\nLink Error !\r\nHardware F/W is unknown.");
    }
    common::view::set_caption(lab_about, text);
    cmd_about_ok->setEnabled(true);
    cmd_about->setEnabled(true);
}

void frm_main::cmd_about_ok_Click() {
    fra_about->hide();
}

}  // namespace velmar::mainwin
