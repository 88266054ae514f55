/*
 * Builds the detail half of Timing Select and fills it from the desk's timing list. The detail is
 * two group boxes of read-only fixed-font boxes laid over monospaced unit captions, plus a
 * pixel-clock box and a timing picture. Every position is a multiple of the fixed font's digit
 * width and line spacing, so the boxes land in the blank columns of lab_hori_text and
 * lab_vert_text. List clicks, key releases and StatusFrame's timingSelected all reach
 * lstv_timing_Click, which redraws only while the timing panel is open. The detail values come
 * from ctx_.gen.lstv_timing_sub, indexed by the 1-based selected row.
 */
#include "panels/view/timing_select.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/decimal_separator.h"
#include "common/view/caption.h"
#include "common/view/input_guard.h"
#include "common/view/timing_picture_view.h"
#include "link/link.h"
#include "panels/generator_words.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"
#include "panels/view/status_frame.h"

namespace velmar::panels::view {

namespace {

using common::view::fixed_font;

// after_each follows every line, the last one too: {"a","b"} with "\r\n\r\n" gives
// "a\r\n\r\nb\r\n\r\n". Each caption entry therefore takes two text lines, which is the 2 * row *
// lh step used when placing the boxes.
QString join_lines(std::initializer_list<const char*> lines, const char* after_each) {
    QString s;
    for (const char* l : lines) s += QString::fromLatin1(l) + QString::fromLatin1(after_each);
    return s;
}

// The box is right-aligned, so digits sit flush against the unit text that follows the blank.
QLineEdit* display_box(QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setReadOnly(true);
    b->setFont(fixed_font());
    b->setAlignment(Qt::AlignRight);
    return b;
}

}  // namespace

// Each label is 12 characters, followed by nine blanks (columns 12 to 20) that the value box
// covers from column 13. In the delay and width lines, the blanks after the unit and comma take
// the second box from column 27.
QString lab_hori_text() {
    return join_lines(
        {"      Total:         pix", "      Active:         pix",
         "Pulse Delay:         pix,          us", "Pulse Width:         pix,          us",
         "    Polarity:", "   Frequence:         KHz"},
        "\r\n\r\n");
}

QString lab_vert_text() {
    return join_lines(
        {"      Total:         line", "      Active:         line",
         "Pulse Delay:         line,         ms", "Pulse Width:         line,         ms",
         "    Polarity:", "   Frequence:         Hz(frame)"},
        "\r\n\r\n");
}

TimingSelect::TimingSelect(common::view::Context& ctx, Desk& desk, StatusFrame& status,
                           QWidget* area)
    : ctx_(ctx), desk_(desk), status_(status) {
    // cw is the width of one digit and lh one line's spacing; all the geometry below is counted in
    // these.
    const QFontMetrics fm(fixed_font());
    const int cw = fm.horizontalAdvance(u'0');
    const int lh = fm.lineSpacing();

    // The boxes sit in the blank columns of the unit captions.
    auto make_detail = [&](const char* title, QLabel*& lab,
                           std::initializer_list<std::pair<QLineEdit**, QLineEdit**>> rows) {
        auto* f = new QGroupBox(QString::fromLatin1(title), area);
        lab = new QLabel(f);
        lab->setFont(fixed_font());
        lab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The label is 38 columns by 12 lines, enough for six entries of two lines each.
        lab->setGeometry(8, 26, 38 * cw, 12 * lh);
        int row = 0;
        for (const auto& [first, second] : rows) {
            const int y = 26 + 2 * row * lh - 4;
            *first = display_box(f);
            (*first)->setGeometry(8 + 13 * cw, y, 8 * cw, lh + 8);
            // Only the delay and width rows pass a second box, the time in us or ms.
            if (second) {
                *second = display_box(f);
                (*second)->setGeometry(8 + 27 * cw, y, 7 * cw + cw / 2, lh + 8);
            }
            ++row;
        }
        // The frame is 16 wider than the label, an 8-pixel margin on each side.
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
    // Vertical sits 8 pixels to the right of Horizontal, and the clock row sits 14 below them.
    fra_vert->move(376 + fra_hori->width() + 8, 150);
    const int clock_y = 150 + fra_hori->height() + 14;
    lab_pix_clock = new QLabel(QStringLiteral("Pixel Clock:         MHz"), area);
    lab_pix_clock->setFont(fixed_font());
    lab_pix_clock->setGeometry(384, clock_y, 26 * cw, lh + 8);
    txt_pix_f = display_box(area);
    // Column 13 matches the detail boxes and covers the blank after the 12-character "Pixel
    // Clock:".
    txt_pix_f->setGeometry(384 + 13 * cw, clock_y, 8 * cw, lh + 8);
    pic_timing = new common::view::TimingPictureView(area);
    // The picture spans from Horizontal's left edge to Vertical's right edge. The + 1 is there
    // because QRect::right() is x + width - 1.
    pic_timing->setGeometry(fra_hori->x(), clock_y + lh + 20,
                            fra_vert->geometry().right() - fra_hori->x() + 1,
                            pic_timing->picture_height());

    connect(desk_.lstv_timing, &ListView::Click, this, &TimingSelect::lstv_timing_Click);
    connect(desk_.lstv_timing, &ListView::KeyUp, this, &TimingSelect::lstv_timing_KeyUp);
    // Refresh selects the current timing: the detail follows, as after a user's selection.
    connect(&status_, &StatusFrame::timingSelected, this, &TimingSelect::lstv_timing_Click);
    // Registers what SET does while the timing panel is open: the list selection, its status
    // label, the "TIM" word and the current timing number go to desk_.send_selection.
    desk_.on_set(common::kPanelTiming, [this] {
        desk_.send_selection(desk_.lstv_timing, status_.lab_timing, "TIM", ctx_.gen.cur_timing);
    });
}

void TimingSelect::set_fixed_texts() {
    common::view::set_caption(lab_hori, lab_hori_text());
    common::view::set_caption(lab_vert, lab_vert_text());
}

std::vector<QWidget*> TimingSelect::controls() const {
    return {fra_hori, fra_vert, lab_pix_clock, txt_pix_f, pic_timing};
}

void TimingSelect::cmd_timing_Click() {
    ctx_.open_panel(common::kPanelTiming);
    ListView* list = desk_.lstv_timing;
    // A current timing that names no row counts as none.
    const int cur = ctx_.gen.cur_timing;
    // Rows are numbered from 1. A kNone or out-of-range current timing leaves the list's own
    // selection and the status label untouched.
    if (cur >= 1 && cur <= list->count()) {
        list->select(cur);
        status_.lab_timing->setText(list->text(cur));
    }
    // The detail is drawn even when no current timing was selected, using whatever row the list
    // already holds.
    show_timing_detail();
    list->show_check_boxes(false);
    desk_.set_hint({QStringLiteral("Select a timing in timing table."),
                    QStringLiteral("Press [SET] to upload the selected timing to VELMAR.")});
    show_all({desk_.lab_desk_note, desk_.fra_desk, desk_.cmd_run, list});
    common::view::process_events();
    list->setFocus();
}

void TimingSelect::lstv_timing_Click() {
    // The list sits on the shared desk, so clicks while another panel is open must not show the
    // timing detail.
    if (ctx_.gen.panel == common::kPanelTiming) show_timing_detail();
}

// Key code and shift are ignored; any key release redraws, which also covers arrow-key moves.
void TimingSelect::lstv_timing_KeyUp(int, int) {
    lstv_timing_Click();
}

void TimingSelect::show_timing_detail() {
    const int s = desk_.lstv_timing->selected();
    desk_.set_frame_caption(desk_.lstv_timing->text(s));
    const auto& sub = ctx_.gen.lstv_timing_sub;
    TimingDetail d;  // all empty while no row is selected
    // The bound is the size of lstv_timing_sub, not the list count, so a row without sub data
    // shows empty boxes and a cleared picture.
    if (s >= 1 && s <= static_cast<int>(sub.size())) {
        d = timing_detail(sub[static_cast<std::size_t>(s - 1)], common::decimal_separator());
        pic_timing->set_timing(sub[static_cast<std::size_t>(s - 1)]);
    } else {
        pic_timing->clear();
    }
    const std::pair<QLineEdit*, const QString*> boxes[] = {{txt_htotal_pix, &d.htotal_pix},
                                                           {txt_hactive_pix, &d.hactive_pix},
                                                           {txt_hdelay_pix, &d.hdelay_pix},
                                                           {txt_hsw_pix, &d.hsw_pix},
                                                           {txt_hpol, &d.hpol},
                                                           {txt_vtotal_line, &d.vtotal_line},
                                                           {txt_vactive_line, &d.vactive_line},
                                                           {txt_vdelay_line, &d.vdelay_line},
                                                           {txt_vsw_line, &d.vsw_line},
                                                           {txt_vpol, &d.vpol},
                                                           {txt_pix_f, &d.pix_f},
                                                           {txt_hdelay_us, &d.hdelay_us},
                                                           {txt_hsw_us, &d.hsw_us},
                                                           {txt_vdelay_ms, &d.vdelay_ms},
                                                           {txt_vsw_ms, &d.vsw_ms},
                                                           {txt_hf, &d.hf},
                                                           {txt_vf, &d.vf}};
    // Each box takes its field's text. When no row is selected, d is default-constructed, so every
    // box is cleared.
    for (const auto& [box, text] : boxes) box->setText(*text);
    show_all({fra_hori, fra_vert, lab_pix_clock, txt_pix_f, pic_timing});
}

}  // namespace velmar::panels::view
