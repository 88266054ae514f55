#include "mainwin/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "mainwin/edid_windows.h"
#include "mainwin/settings_file.h"

namespace velmar::mainwin {

namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kLightCyan(128, 255, 255);

QString join_crlf(std::initializer_list<const char*> lines, const char* after_each) {
    QString s;
    for (const char* l : lines) s += QString::fromLatin1(l) + QString::fromLatin1(after_each);
    return s;
}

QFont fixed_font() {
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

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

QLineEdit* display_box(QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    b->setFont(fixed_font());
    b->setAlignment(Qt::AlignRight);
    return b;
}

}  // namespace

QString lab_setup_text() {
    return join_crlf({"Press [Download] to download VELMAR system status.",
                      "Press panel control buttons to control VELMAR right away.",
                      "After [Reset], press [Download] to get VELMAR default status."},
                     "\r\n") +
           "\r\n\r\n\r\n" +
           QStringLiteral(
               "Output Format = \r\n\r\nHDCP =\r\n\r\nAudio Source = \r\n\r\n"
               "LPCM CH = \r\n\r\nColor Space = \r\n\r\nDeep Color = \r\n\r\n"
               "Autorun = \r\n\r\nMy Favorite = \r\n\r\nSystem Reset = ");
}

QString lab_hori_text() {
    return join_crlf(
        {"      Total:         pix", "      Active:         pix",
         "Pulse Delay:         pix,          us", "Pulse Width:         pix,          us",
         "    Polarity:", "   Frequence:         KHz"},
        "\r\n\r\n");
}

QString lab_vert_text() {
    return join_crlf(
        {"      Total:         line", "      Active:         line",
         "Pulse Delay:         line,         ms", "Pulse Width:         line,         ms",
         "    Polarity:", "   Frequence:         Hz(frame)"},
        "\r\n\r\n");
}

QString caption(const QLabel* l) {
    QString t = l->text();
    return t.replace(u'\n', QStringLiteral("\r\n"));
}

void set_caption(QLabel* l, const QString& text) {
    QString t = text;
    l->setText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

frm_main::frm_main(const QString& folder, common::Ui& ui, QWidget* parent)
    : QMainWindow(parent), folder_(folder), ui_(ui) {
    link_ = new link::Link(
        ui_, [this] { return completion_context(); }, this);
    link_->MSComm1().setLinkFolder(folder_);
    connect(link_, &link::Link::portLookChanged, this, &frm_main::paint_port_look);
    build_layout();
    qApp->installEventFilter(this);
    Form_Load();
}

frm_main::~frm_main() {
    // The link goes first, while the controls it paints and the state its
    // completion rules read still exist.
    qApp->removeEventFilter(this);
    disconnect(link_, nullptr, this, nullptr);
    delete link_;
    link_ = nullptr;
}

QString frm_main::settings_path() const {
    return folder_ + "/" + kSettingsFileName;
}
QString frm_main::table_path() const {
    return folder_ + "/" + kTableFileName;
}

std::array<QPushButton*, frm_main::kPanelCount> frm_main::selector_buttons() const {
    return {cmd_timing, cmd_pattern, cmd_fav_timing, cmd_fav_pattern,
            cmd_edid,   cmd_auto,    cmd_setup};
}

std::vector<QWidget*> frm_main::panel_controls() const {
    std::vector<QWidget*> v = {lstv_timing,    lstv_pattern,   fra_desk,      cmd_run,
                               cmd_download,   lab_desk_note,  cmd_check_all, cmd_check_none,
                               fra_auto,       fra_setup,      fra_edid,      fra_edid_edit,
                               fra_hori,       fra_vert,       lab_pix_clock, txt_pix_f,
                               txt_motion_str, lab_motion_str, cmd_upload};
    for (int i = 0; i < 4; ++i) {
        v.push_back(hsr_color_setting[i]);
        v.push_back(lab_color_setting[i]);
        v.push_back(txt_color_setting[i]);
    }
    return v;
}

// ---------------------------------------------------------------- colours

QColor frm_main::button_face() {
    return QApplication::palette().color(QPalette::Button);
}

QColor frm_main::back_color(const QWidget* w) {
    return w->palette().color(QPalette::Button);
}

void frm_main::set_back_color(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
}

void frm_main::paint_port_look(link::PortLook look) {
    using link::PortLook;
    set_back_color(cmd_conn, look == PortLook::Open ? kGreen : button_face());
    set_back_color(cmd_disconn,
                   look == PortLook::Failed || look == PortLook::Closed ? kRed : button_face());
}

// ---------------------------------------------------------------- layout

void frm_main::build_layout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QHBoxLayout(central);

    // Selector column, with the About frame below it.
    auto* left = new QVBoxLayout;
    outer->addLayout(left);
    auto make_selector = [&](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), central);
        b->setMinimumHeight(44);
        b->setFixedWidth(220);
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
    const auto selectors = selector_buttons();
    for (int i = 0; i < kPanelCount; ++i)
        connect(selectors[i], &QPushButton::clicked, this, [this, i] { open_panel_shell(i); });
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

    fra_status = new QGroupBox(QStringLiteral("VELMAR OUT Status"), central);
    auto* st = new QGridLayout(fra_status);
    auto status_value = [&](const char* title, int row, int col) {
        st->addWidget(new QLabel(QString::fromLatin1(title), fra_status), row, col);
        auto* l = new QLabel(fra_status);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(col == 0 ? 230 : 90);
        st->addWidget(l, row, col + 1);
        return l;
    };
    lab_timing = status_value("Timing", 0, 0);
    lab_pattern = status_value("Pattern", 1, 0);
    lab_out = status_value("Output", 0, 2);
    lab_hdcp = status_value("HDCP", 1, 2);
    cmd_refresh = new QPushButton(QStringLiteral("Refresh"), fra_status);
    st->addWidget(cmd_refresh, 0, 4, 2, 1);
    st->setColumnStretch(1, 1);
    top->addWidget(fra_status, 1);

    auto* port_box = new QGroupBox(QStringLiteral("RS232"), central);
    auto* pl = new QHBoxLayout(port_box);
    cbo_com = new QComboBox(port_box);
    cmd_conn = new QPushButton(QStringLiteral("Connect"), port_box);
    cmd_disconn = new QPushButton(QStringLiteral("Disconnect"), port_box);
    pl->addWidget(cbo_com);
    pl->addWidget(cmd_conn);
    pl->addWidget(cmd_disconn);
    top->addWidget(port_box);
    connect(cbo_com, &QComboBox::activated, this, &frm_main::cbo_com_Click);
    connect(cmd_conn, &QPushButton::clicked, this, &frm_main::cmd_conn_Click);
    connect(cmd_disconn, &QPushButton::clicked, this, [this] { link_->cmd_disconn_Click(); });

    cmd_about = new QPushButton(QStringLiteral("About"), central);
    cmd_about->setMinimumHeight(44);
    top->addWidget(cmd_about, 0, Qt::AlignBottom);
    connect(cmd_about, &QPushButton::clicked, this, &frm_main::cmd_about_Click);

    // The work area in which every panel shows.
    work_area_ = new QFrame(central);
    static_cast<QFrame*>(work_area_)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    right->addWidget(work_area_, 1);
    build_work_area(work_area_);

    // Labels show file paths and the generator's texts: never as rich text.
    for (QLabel* l : findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);

    setWindowTitle(QStringLiteral("VELMAR "));
    // Below this the timing detail frames would leave the work area.
    setMinimumSize(1200, 740);
    resize(1280, 800);
}

void frm_main::build_work_area(QWidget* area) {
    const QFontMetrics fm(fixed_font());
    const int cw = fm.horizontalAdvance(u'0');
    const int lh = fm.lineSpacing();

    // Frames first: the loose controls created later draw on top of them.
    fra_setup = new QGroupBox(QStringLiteral("Panel Control"), area);
    lab_setup = new QLabel(fra_setup);
    lab_setup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_setup->move(16, 28);

    fra_edid = new QGroupBox(QStringLiteral("EDID Read / Write"), area);
    edid_windows = new EdidWindows(module, fra_edid);
    (new QVBoxLayout(fra_edid))->addWidget(edid_windows);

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

    fra_desk = new QGroupBox(area);

    auto make_list = [&](const char* header) {
        auto* l = new QTreeWidget(area);
        l->setHeaderLabels({QString::fromLatin1(header)});
        l->setRootIsDecorated(false);
        l->setUniformRowHeights(true);
        return l;
    };
    lstv_timing = make_list("Timings");
    lstv_pattern = make_list("Patterns");

    // Loose controls of the selection panels (positions in pixels, 15 twips a pixel).
    lab_desk_note = new QLabel(area);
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

    // Timing detail: the boxes sit in the blank columns of the unit captions.
    auto make_detail = [&](const char* title, QLabel*& lab,
                           std::initializer_list<std::pair<QLineEdit**, QLineEdit**>> rows) {
        auto* f = new QGroupBox(QString::fromLatin1(title), area);
        lab = new QLabel(f);
        lab->setFont(fixed_font());
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lab->setGeometry(8, 26, 38 * cw, 12 * lh);
        int row = 0;
        for (const auto& [first, second] : rows) {
            const int y = 26 + 2 * row * lh - 4;
            *first = display_box(f);
            (*first)->setGeometry(8 + 13 * cw, y, 8 * cw, lh + 8);
            if (second) {
                *second = display_box(f);
                (*second)->setGeometry(8 + 27 * cw, y, 7 * cw + cw / 2, lh + 8);
            }
            ++row;
        }
        f->resize(38 * cw + 16, 26 + 12 * lh);
        return f;
    };
    fra_hori = make_detail("Horizontal", lab_hori,
                           {{&txt_htotal_pix, nullptr},
                            {&txt_hactive_pix, nullptr},
                            {&txt_hdelay_pix, &txt_hdelay_us},
                            {&txt_hsw_pix, &txt_hsw_us},
                            {&txt_hpol, nullptr},
                            {&txt_hf, nullptr}});
    fra_vert = make_detail("Vertical", lab_vert,
                           {{&txt_vtotal_line, nullptr},
                            {&txt_vactive_line, nullptr},
                            {&txt_vdelay_line, &txt_vdelay_ms},
                            {&txt_vsw_line, &txt_vsw_ms},
                            {&txt_vpol, nullptr},
                            {&txt_vf, nullptr}});
    fra_hori->move(376, 150);
    fra_vert->move(376 + fra_hori->width() + 8, 150);
    const int clock_y = 150 + fra_hori->height() + 14;
    lab_pix_clock = new QLabel(QStringLiteral("Pixel Clock:         MHz"), area);
    lab_pix_clock->setFont(fixed_font());
    lab_pix_clock->setGeometry(384, clock_y, 26 * cw, lh + 8);
    txt_pix_f = display_box(area);
    txt_pix_f->setGeometry(384 + 13 * cw, clock_y, 8 * cw, lh + 8);

    // Pattern options: the custom string (pattern 41) and the colour levels (pattern 13)
    // never show together, so they share the rows below the buttons.
    lab_motion_str = new QLabel(QStringLiteral("Custom String"), area);
    lab_motion_str->setGeometry(376, 214, 110, 30);
    txt_motion_str = new QLineEdit(area);
    txt_motion_str->setMaxLength(12);
    txt_motion_str->setGeometry(490, 214, 200, 30);
    cmd_upload = new QPushButton(QStringLiteral("Upload"), area);
    cmd_upload->setGeometry(700, 210, 110, 38);
    for (int i = 0; i < 4; ++i) {
        const int y = 214 + i * 44;
        lab_color_setting[i] = new QLabel(area);
        lab_color_setting[i]->setGeometry(376, y, 60, 28);
        hsr_color_setting[i] = new QScrollBar(Qt::Horizontal, area);
        hsr_color_setting[i]->setRange(0, 255);
        hsr_color_setting[i]->setGeometry(440, y + 4, 360, 20);
        txt_color_setting[i] = new QLineEdit(area);
        txt_color_setting[i]->setGeometry(810, y, 60, 28);
    }

    fra_edid_edit = new QGroupBox(area);

    img_logo = new QLabel(area);
    img_logo->setPixmap(make_logo());
    img_logo->setAlignment(Qt::AlignCenter);

    fra_pre_f = new QGroupBox(QStringLiteral("Previuos Files"), area);
    auto* pre_lay = new QVBoxLayout(fra_pre_f);
    pre_lay->setSpacing(2);
    for (auto& l : lab_pre_f) {
        l = new QLabel(fra_pre_f);
        l->setAutoFillBackground(true);
        pre_lay->addWidget(l);
    }
    fra_pre_f->hide();

    for (QWidget* w : panel_controls()) w->hide();
}

void frm_main::place_work_area() {
    if (!work_area_) return;
    const QRect r = work_area_->rect().adjusted(8, 8, -8, -8);
    for (QWidget* f : {static_cast<QWidget*>(fra_setup), static_cast<QWidget*>(fra_edid),
                       static_cast<QWidget*>(fra_auto), static_cast<QWidget*>(fra_edid_edit)})
        f->setGeometry(r);
    lab_setup->resize(r.width() - 32, r.height() - 40);
    lab_auto->resize(r.width() - 32, 40);
    lstv_auto->setGeometry(16, 190, r.width() - 32, r.height() - 206);
    lstv_timing->setGeometry(r.left(), r.top(), 350, r.height());
    lstv_pattern->setGeometry(r.left(), r.top(), 350, r.height());
    fra_desk->setGeometry(r.left() + 358, r.top(), r.width() - 358, r.height());
    lab_desk_note->resize(std::max(200, r.right() - lab_desk_note->x() - 8), 56);
    img_logo->setGeometry(r);
    fra_pre_f->setGeometry(r.right() - 620, r.top() + 40, 620, 10 * 24 + 40);
}

// ---------------------------------------------------------------- start-up and shut-down

link::CompletionContext frm_main::completion_context() const {
    link::CompletionContext c;
    c.panel = panel;
    c.bulk_update = bulk_update;
    c.timing_count = timing_count;
    c.pattern_count = pattern_count;
    const auto sel = lstv_pattern->selectedItems();
    c.pattern_selected = sel.isEmpty() ? 0 : lstv_pattern->indexOfTopLevelItem(sel.front()) + 1;
    return c;
}

void frm_main::Form_Load() {
    if (loaded_) return;
    loaded_ = true;

    panel = kNoPanel;
    cur_timing = 254;
    cur_pattern = 254;
    bulk_update = false;
    module.edid_file.clear();
    module.diag_mode = common::kDiagIdle;
    edid_src = 1;
    logo_hidden = false;
    link_->port_open = false;

    for (int i = 1; i <= 8; ++i) cbo_com->addItem(QString("COM%1:").arg(i));
    for (int s = 5; s <= 30; s += 5) cbo_interval->addItem(QString::number(s));
    for (int s = 40; s <= 120; s += 10) cbo_interval->addItem(QString::number(s));
    for (int s = 150; s <= 600; s += 30) cbo_interval->addItem(QString::number(s));

    load_settings();
    load_table();

    for (int i = 1; i <= 32; ++i)
        lstv_auto->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString(" %1").arg(i), QString(), QString(), QStringLiteral("0")}));
    lstv_auto->setCurrentItem(lstv_auto->topLevelItem(0));

    set_caption(lab_setup, lab_setup_text());
    set_caption(lab_hori, lab_hori_text());
    set_caption(lab_vert, lab_vert_text());
    setWindowTitle(QStringLiteral("VELMAR "));
    lab_zo_ver->setText(QStringLiteral("v11"));
}

void frm_main::load_settings() {
    const Settings s = read_settings(settings_path());
    link_->com_port = s.com_port;
    for (int i = 0; i < 10; ++i) lab_pre_f[i]->setText(s.pre_files[i]);
    module.eeprom_size_idx = s.eeprom_size_idx;
    module.unused_fill = s.unused_fill;
    module.sum_4digits = s.sum_4digits;
    // Selecting the stored port opens it now, before the window shows.
    // Without a valid port nothing is selected and the port stays closed.
    if (s.com_port >= 1 && s.com_port <= 8) {
        cbo_com->setCurrentIndex(s.com_port - 1);
        cbo_com_Click();
    } else {
        cbo_com->setCurrentIndex(-1);
    }
}

void frm_main::load_table() {
    const TimingTable t = read_timing_table(table_path());
    for (const auto& r : t.timings) {
        lstv_timing->addTopLevelItem(new QTreeWidgetItem(QStringList{r.name}));
        cbo_timing->addItem(r.name);
        lstv_timing_sub.push_back(r);
    }
    for (const auto& p : t.patterns) {
        lstv_pattern->addTopLevelItem(new QTreeWidgetItem(QStringList{p}));
        cbo_pattern->addItem(p);
    }
    timing_count = static_cast<int>(t.timings.size());
    pattern_count = static_cast<int>(t.patterns.size());
    // A list that holds rows always has a selected row.
    for (QTreeWidget* l : {lstv_timing, lstv_pattern})
        if (l->topLevelItemCount() > 0) l->setCurrentItem(l->topLevelItem(0));
    const QString problem = table_problem_text(t, table_path());
    if (!problem.isEmpty()) ui_.message(problem, common::MsgIcon::Exclamation);
}

void frm_main::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // Closing a port that is not open is no error; port_open keeps its value.
    link_->MSComm1().setPortOpen(false);
    Settings s;
    s.com_port = link_->com_port;
    for (int i = 0; i < 10; ++i) s.pre_files[i] = lab_pre_f[i]->text();
    s.eeprom_size_idx = module.eeprom_size_idx;
    s.unused_fill = module.unused_fill;
    s.sum_4digits = module.sum_4digits;
    // A failed write leaves the old file whole; the program closes without a message.
    write_settings(settings_path(), s);
}

void frm_main::closeEvent(QCloseEvent* e) {
    // Never inside a wait: the link holds a close asked for during an exchange
    // and sends it again once the exchange is over.
    Form_Unload();
    e->accept();
}

bool frm_main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == work_area_ && event->type() == QEvent::Resize) place_work_area();
    // Form_KeyPress: the window sees every typed key before the focused control.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && fra_pre_f->isVisible() &&
        !static_cast<QKeyEvent*>(event)->text().isEmpty())
        fra_pre_f->hide();
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- port

void frm_main::cbo_com_Click() {
    if (cbo_com->currentIndex() < 0) return;
    link_->com_port = cbo_com->currentIndex() + 1;
    link_->set_comm();
}

void frm_main::cmd_conn_Click() {
    link_->set_comm();
}

// ---------------------------------------------------------------- panel shell

void frm_main::hide_panels() {
    for (QWidget* w : panel_controls()) w->hide();
    process_events();
}

void frm_main::process_events() {
    // Held as an exchange: a click here would start a second handler inside the first,
    // and a close would unload the window under it. Input is dropped, a close runs after.
    link::Link::Exchange hold(*link_);
    QCoreApplication::processEvents();
}

void frm_main::mark_panel_button() {
    const auto buttons = selector_buttons();
    for (QPushButton* b : buttons) set_back_color(b, button_face());
    if (panel >= 0 && panel < kPanelCount) set_back_color(buttons[panel], kLightCyan);
}

void frm_main::open_panel(int p) {
    if (!logo_hidden) {
        img_logo->hide();
        logo_hidden = true;
    }
    hide_panels();
    panel = p;
    mark_panel_button();
}

void frm_main::open_panel_shell(int p) {
    open_panel(p);
    // Each panel's own opener shows and fills its controls; until a panel has
    // one, its frame shows empty so that switching can be seen.
    switch (p) {
        case kPanelTiming:
        case kPanelFavTiming:
            lstv_timing->show();
            fra_desk->show();
            lab_desk_note->show();
            cmd_run->show();
            if (p == kPanelTiming) {
                fra_hori->show();
                fra_vert->show();
                lab_pix_clock->show();
                txt_pix_f->show();
            }
            break;
        case kPanelPattern:
        case kPanelFavPattern:
            lstv_pattern->show();
            fra_desk->show();
            lab_desk_note->show();
            cmd_run->show();
            break;
        case kPanelEdid:
            fra_edid->show();
            break;
        case kPanelAuto:
            fra_auto->show();
            break;
        case kPanelSetup:
            fra_setup->show();
            break;
        default:
            break;
    }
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
    set_caption(lab_about, text);
    link_->send_wait(QByteArrayLiteral("VER001"));
    const QByteArray& rx = link_->rx_text;
    if (link_->rx_done && rx.size() >= 5) {
        text += QStringLiteral("\r\nHardware F/W is v") + QChar(uchar(rx[4])) + u'.' +
                QChar(uchar(rx.back()));
    } else {
        text += QStringLiteral("\r\nLink Error !\r\nHardware F/W is unknown.");
    }
    set_caption(lab_about, text);
    cmd_about_ok->setEnabled(true);
    cmd_about->setEnabled(true);
}

void frm_main::cmd_about_ok_Click() {
    fra_about->hide();
}

}  // namespace velmar::mainwin
