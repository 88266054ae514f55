/*
 * Builds the Panel Control frame: one row of buttons for each kOptionRows entry, plus Reset,
 * placed beside the caption lines of lab_setup. The constructor pairs each row's spec, button
 * array and handler by the same index; the handler only forwards to press(). press() sends the
 * option, sets the status label if the row has one, and repaints the row through highlight(). The
 * Out and HDCP highlighters are also driven by StatusFrame's outRead and hdcpRead signals.
 * place_rows measures lab_setup's current text, so the buttons only line up once set_fixed_texts
 * has set the caption.
 */
#include "panels/view/panel_control.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>

#include "common/view/caption.h"
#include "common/view/colours.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/desk.h"
#include "panels/view/status_frame.h"

namespace velmar::panels::view {

namespace {

using common::view::button_face;
using common::view::set_back_color;

// lab_setup's lines: three of hint, three empty, then a caption every second line.
constexpr int kFirstRowLine = 6;
constexpr int kResetLine = kFirstRowLine + 2 * kOptionRowCount;

// The rows' buttons start right of Download (2700 twips from the work area's left, 110
// pixels wide), so that nothing lies under it.
constexpr int kButtonsLeft = 300;
// Button column c starts at 300 + c × 106; the fourth button of a row (c = 3) starts at 618.
constexpr int kButtonWidth = 100;
constexpr int kButtonGap = 6;

// These entries are in the same order as kOptionRows and the button arrays in the constructor,
// because all three are indexed by the same row number.
constexpr std::array<void (PanelControl::*)(int), kOptionRowCount> kHandlers = {
    &PanelControl::cmd_out_Click,     &PanelControl::cmd_hdcp_Click, &PanelControl::cmd_asc_Click,
    &PanelControl::cmd_lpcm_Click,    &PanelControl::cmd_csc_Click,  &PanelControl::cmd_deep_Click,
    &PanelControl::cmd_auto_go_Click, &PanelControl::cmd_fav_Click};

QPushButton* make_button(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    // The constructor names each button with its row's control name and its index in brackets.
    b->setObjectName(name);
    set_back_color(b, button_face());
    return b;
}

}  // namespace

// kFirstRowLine and kResetLine count lines of this exact text: three hint lines, three blank
// lines, then a caption and a blank line for each row.
QString lab_setup_text() {
    QString t = QStringLiteral(
        "Press [Download] to download VELMAR system status.\r\n"
        "Press panel control buttons to control VELMAR right away.\r\n"
        "After [Reset], press [Download] to get VELMAR default status.\r\n"
        "\r\n\r\n\r\n");
    for (const OptionRowSpec& r : kOptionRows)
        t += QString::fromLatin1(r.caption) + QStringLiteral("\r\n\r\n");
    return t + QStringLiteral("System Reset = ");
}

PanelControl::PanelControl(common::view::Context& ctx, Desk& desk, StatusFrame& status,
                           QWidget* area)
    : ctx_(ctx), desk_(desk), status_(status) {
    fra_setup = new QGroupBox(QStringLiteral("Panel Control"), area);
    lab_setup = new QLabel(fra_setup);
    lab_setup->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lab_setup->move(16, 28);

    // The spans write through to the member arrays. A row's spec.count must therefore not be
    // larger than its array.
    const std::array<std::span<QPushButton*>, kOptionRowCount> rows = {
        cmd_out, cmd_hdcp, cmd_asc, cmd_lpcm, cmd_csc, cmd_deep, cmd_auto_go, cmd_fav};
    for (int r = 0; r < kOptionRowCount; ++r) {
        const OptionRowSpec& spec = kOptionRows[static_cast<std::size_t>(r)];
        for (int i = 0; i < spec.count; ++i) {
            QPushButton* b =
                make_button(QString::fromLatin1(spec.texts[static_cast<std::size_t>(i)]),
                            QStringLiteral("%1(%2)").arg(spec.control).arg(i), fra_setup);
            rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] = b;
            const auto handler = kHandlers[static_cast<std::size_t>(r)];
            // The handler and index are captured by value, so the third audio-source button calls
            // cmd_asc_Click(2), which becomes press(OptionRow::Asc, 2).
            connect(b, &QPushButton::clicked, this, [this, handler, i] { (this->*handler)(i); });
        }
    }
    cmd_reset = make_button(QStringLiteral("Reset"), QStringLiteral("cmd_reset"), fra_setup);
    connect(cmd_reset, &QPushButton::clicked, this, &PanelControl::cmd_reset_Click);

    // A Refresh's output and HDCP readings light these two rows without any button being pressed.
    connect(&status_, &StatusFrame::outRead, this, &PanelControl::show_out_state);
    connect(&status_, &StatusFrame::hdcpRead, this, &PanelControl::show_hdcp_state);
    desk_.on_download(common::kPanelSetup, [this] { download(); });
}

void PanelControl::set_fixed_texts() {
    common::view::set_caption(lab_setup, lab_setup_text());
    place_rows();
}

std::vector<QWidget*> PanelControl::controls() const {
    return {fra_setup};
}

void PanelControl::place(const QRect& r) {
    fra_setup->setGeometry(r);
    // The 32 leaves the 16-pixel left inset on the right as well; the 40 covers the 28-pixel top
    // offset plus a 12-pixel bottom margin.
    lab_setup->resize(r.width() - 32, r.height() - 40);
}

void PanelControl::place_rows() {
    // Each row sits on its caption line, as the label lays its lines out.
    const QStringList lines = lab_setup->text().split(u'\n');
    const QFontMetrics fm(lab_setup->font());
    // The height of the first `line` lines, laid out as one block, is the top of line `line`.
    const auto line_top = [&](int line) {
        if (line == 0) return 0;
        return fm
            .boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop,
                          lines.mid(0, line).join(u'\n'))
            .height();
    };
    // Caption lines are two text lines apart, so this pitch is the distance from one row to the
    // next.
    const int pitch = line_top(kFirstRowLine + 2) - line_top(kFirstRowLine);
    // Example: with a 16-pixel font and a 32-pixel pitch the height is max(24, 28) = 28, which
    // leaves 4 pixels between rows.
    const int height = std::max(fm.height() + 8, pitch - 4);
    const auto place_on = [&](QPushButton* b, int line, int column) {
        // The label's y is added because the buttons are children of the frame, not of the label.
        const int centre = lab_setup->y() + line_top(line) + fm.height() / 2;
        b->setGeometry(kButtonsLeft + column * (kButtonWidth + kButtonGap), centre - height / 2,
                       kButtonWidth, height);
    };
    for (int r = 0; r < kOptionRowCount; ++r) {
        const auto row = buttons(static_cast<OptionRow>(r));
        for (std::size_t i = 0; i < row.size(); ++i)
            place_on(row[i], kFirstRowLine + 2 * r, static_cast<int>(i));
    }
    place_on(cmd_reset, kResetLine, 0);
}

// Fav is returned after the switch so that every path returns a span, including a value cast from
// an int that names no row.
std::span<QPushButton* const> PanelControl::buttons(OptionRow row) const {
    switch (row) {
        case OptionRow::Out:
            return cmd_out;
        case OptionRow::Hdcp:
            return cmd_hdcp;
        case OptionRow::Asc:
            return cmd_asc;
        case OptionRow::Lpcm:
            return cmd_lpcm;
        case OptionRow::Csc:
            return cmd_csc;
        case OptionRow::Deep:
            return cmd_deep;
        case OptionRow::AutoGo:
            return cmd_auto_go;
        case OptionRow::Fav:
            break;
    }
    return cmd_fav;
}

void PanelControl::cmd_setup_Click() {
    ctx_.open_panel(common::kPanelSetup);
    desk_.place_download(2700, 2100);
    fra_setup->show();
    desk_.cmd_download->show();
    // The desk's Download was made before this frame: keep it on top of it.
    desk_.cmd_download->raise();
}

// ---------------------------------------------------------------- option rows

void PanelControl::cmd_out_Click(int index) {
    press(OptionRow::Out, index);
}
void PanelControl::cmd_hdcp_Click(int index) {
    press(OptionRow::Hdcp, index);
}
void PanelControl::cmd_asc_Click(int index) {
    press(OptionRow::Asc, index);
}
void PanelControl::cmd_lpcm_Click(int index) {
    press(OptionRow::Lpcm, index);
}
void PanelControl::cmd_csc_Click(int index) {
    press(OptionRow::Csc, index);
}
void PanelControl::cmd_deep_Click(int index) {
    press(OptionRow::Deep, index);
}
void PanelControl::cmd_auto_go_Click(int index) {
    press(OptionRow::AutoGo, index);
}
void PanelControl::cmd_fav_Click(int index) {
    press(OptionRow::Fav, index);
}

void PanelControl::press(OptionRow row, int index) {
    const auto row_buttons = buttons(row);
    // An index outside the row does nothing and sends nothing.
    if (index < 0 || index >= static_cast<int>(row_buttons.size())) return;
    // The audio source's follow-up query belongs to the same press.
    ButtonExchange run(ctx_.link, row_buttons[static_cast<std::size_t>(index)],
                       ButtonExchange::Order::RedFirst);
    const OptionRowSpec& spec = option_row(row);
    // press_option gives the value to light, or nothing when the link failed.
    const std::optional<int> lit = press_option(ctx_.link, row, index);
    const bool ok = lit.has_value();
    // Only the Out and HDCP rows have a status label; the other rows change only their colours.
    QLabel* label = spec.label == StatusLabel::Out    ? status_.lab_out
                    : spec.label == StatusLabel::Hdcp ? status_.lab_hdcp
                                                      : nullptr;
    if (label)
        label->setText(ok ? QString::fromLatin1(spec.texts[static_cast<std::size_t>(index)])
                          : QStringLiteral("Link Error"));
    // On failure the row shows its spec's failed value, which may light no button.
    highlight(row, lit.value_or(spec.failed));
    // With another audio source the LPCM choice may have changed (the optical input
    // carries a bitstream and has none): read it back.
    if (ok && row == OptionRow::Asc)
        if (const auto lpcm = or_link_error(ctx_.ui, query_option(ctx_.link, OptionRow::Lpcm)))
            show_lpcm_state(*lpcm);
    // Enabled again in the colour the highlighter gave it.
    run.finish_enabled();
}

void PanelControl::highlight(OptionRow row, int v) {
    // Every button is repainted, so the one lit before goes back to button face.
    const auto lit = lit_button(row, v);
    const auto row_buttons = buttons(row);
    for (std::size_t i = 0; i < row_buttons.size(); ++i)
        set_back_color(row_buttons[i], lit && static_cast<std::size_t>(*lit) == i
                                           ? common::view::kGreen
                                           : button_face());
}

void PanelControl::show_out_state(int v) {
    highlight(OptionRow::Out, v);
}
void PanelControl::show_hdcp_state(int v) {
    highlight(OptionRow::Hdcp, v);
}
void PanelControl::show_asc_state(int v) {
    highlight(OptionRow::Asc, v);
}
void PanelControl::show_lpcm_state(int v) {
    highlight(OptionRow::Lpcm, v);
}
void PanelControl::show_csc_state(int v) {
    highlight(OptionRow::Csc, v);
}
void PanelControl::show_deep_state(int v) {
    highlight(OptionRow::Deep, v);
}
void PanelControl::show_auto_state(int v) {
    highlight(OptionRow::AutoGo, v);
}
void PanelControl::show_fav_state(int v) {
    highlight(OptionRow::Fav, v);
}

// ---------------------------------------------------------------- Reset and Download

void PanelControl::cmd_reset_Click() {
    const ButtonExchange run(ctx_.link, cmd_reset);
    if (reset_generator(ctx_.link)) {
        // What the window showed of the generator's state is gone; the current timing and
        // pattern numbers are kept.
        for (auto show : {&PanelControl::show_out_state, &PanelControl::show_asc_state,
                          &PanelControl::show_csc_state, &PanelControl::show_deep_state,
                          &PanelControl::show_hdcp_state, &PanelControl::show_lpcm_state,
                          &PanelControl::show_auto_state, &PanelControl::show_fav_state})
            (this->*show)(common::kNone);
        for (QLabel* l :
             {status_.lab_timing, status_.lab_pattern, status_.lab_out, status_.lab_hdcp})
            l->setText(QString());
    } else {
        // On failure the rows and labels keep what they showed before.
        link_error_box(ctx_.ui);
    }
}

void PanelControl::download() {
    // A failed Refresh has said so in its label: the Download ends without a box.
    if (!status_.cmd_refresh_Click()) return;
    // Colour space here changes neither csc_mode nor the colour rows' labels.
    for (const OptionRow row : {OptionRow::Asc, OptionRow::Lpcm, OptionRow::Csc, OptionRow::Deep,
                                OptionRow::AutoGo, OptionRow::Fav}) {
        const auto v = or_link_error(ctx_.ui, query_option(ctx_.link, row));
        // The first failed read ends the Download. Rows read before it keep their new colours, and
        // rows after it keep their old ones.
        if (!v) return;
        highlight(row, *v);
    }
}

}  // namespace velmar::panels::view
