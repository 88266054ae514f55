/*
 * Builds the Pattern Select panel's own controls in the shared work area and drives the desk's
 * pattern list and the status frame's pattern label. Those controls are a custom-string row with
 * Upload and four colour-level rows. Opening the panel, clicking a row or releasing a key in the
 * list all end in show_pattern_option, which picks the extra rows for the selected pattern. SET is
 * registered with the desk and sends the selected row under "PAT". Upload sends "MOT001" and then
 * the encoded string block inside one held link exchange.
 */
#include "panels/pattern_select.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QValidator>

#include "common/text_utils.h"
#include "common/view/busy_button.h"
#include "link/link.h"
#include "panels/desk.h"
#include "panels/generator_words.h"
#include "panels/list_view.h"
#include "panels/status_frame.h"

namespace velmar::panels {

namespace {

// The instrument takes the custom string as one byte a character: a character that has
// no byte there is refused as it is typed, so that what is sent is what the box shows.
class CustomStringValidator : public QValidator {
  public:
    using QValidator::QValidator;
    // Returns Invalid, not Intermediate, so any edit or paste that would add an unencodable
    // character is rejected whole and the box keeps its previous text.
    State validate(QString& input, int&) const override {
        return custom_string_encodable(input) ? Acceptable : Invalid;
    }
};

}  // namespace

PatternSelect::PatternSelect(common::view::Context& ctx, Desk& desk, StatusFrame& status,
                             QWidget* area)
    : ctx_(ctx), desk_(desk), status_(status) {
    // The custom string (pattern 41) and the colour levels (pattern 13) never show
    // together, so they share the rows below the buttons.
    lab_motion_str = new QLabel(QStringLiteral("Custom String"), area);
    // Pixel positions: the custom-string row and the first colour row both sit at y 214, which is
    // what lets them share space.
    lab_motion_str->setGeometry(376, 214, 110, 30);
    txt_motion_str = new QLineEdit(area);
    // Caps the typed length at the block size, so custom_string_block never receives more
    // characters than it holds.
    txt_motion_str->setMaxLength(kCustomStringSize);
    txt_motion_str->setValidator(new CustomStringValidator(txt_motion_str));
    txt_motion_str->setGeometry(490, 214, 200, 30);
    cmd_upload = new QPushButton(QStringLiteral("Upload"), area);
    cmd_upload->setGeometry(700, 210, 110, 38);
    // Rows are 44 pixels apart, so the four rows fall at y 214, 258, 302 and 346.
    for (int i = 0; i < 4; ++i) {
        const int y = 214 + i * 44;
        lab_color_setting[i] = new QLabel(area);
        lab_color_setting[i]->setGeometry(376, y, 60, 28);
        hsr_color_setting[i] = new QScrollBar(Qt::Horizontal, area);
        // One slider step for each level from 0 to 255.
        hsr_color_setting[i]->setRange(0, 255);
        hsr_color_setting[i]->setGeometry(440, y + 4, 360, 20);
        txt_color_setting[i] = new QLineEdit(area);
        txt_color_setting[i]->setGeometry(810, y, 60, 28);
    }

    connect(cmd_upload, &QPushButton::clicked, this, &PatternSelect::cmd_upload_Click);
    connect(desk_.lstv_pattern, &ListView::Click, this, &PatternSelect::lstv_pattern_Click);
    connect(desk_.lstv_pattern, &ListView::KeyUp, this, &PatternSelect::lstv_pattern_KeyUp);
    // send_selection writes the row into ctx_.gen.cur_pattern only when the instrument confirms
    // it; on failure the label reads "Link Error" and the number stays.
    desk_.on_set(common::kPanelPattern, [this] {
        desk_.send_selection(desk_.lstv_pattern, status_.lab_pattern, "PAT", ctx_.gen.cur_pattern);
    });
}

// Three custom-string widgets, then slider, label and box for each colour row, which makes 15
// widgets in all.
std::vector<QWidget*> PatternSelect::controls() const {
    std::vector<QWidget*> v = {txt_motion_str, lab_motion_str, cmd_upload};
    for (int i = 0; i < 4; ++i) {
        v.push_back(hsr_color_setting[i]);
        v.push_back(lab_color_setting[i]);
        v.push_back(txt_color_setting[i]);
    }
    return v;
}

// Called when the panel is opened; it reuses the desk's pattern list without check boxes.
void PatternSelect::cmd_pattern_Click() {
    ctx_.open_panel(common::kPanelPattern);
    ListView* list = desk_.lstv_pattern;
    // A current pattern that names no row counts as none.
    const int cur = ctx_.gen.cur_pattern;
    // Rows are 1-based; a current pattern of 0 or past the last row leaves the list's selection
    // and the status label as they were.
    if (cur >= 1 && cur <= list->count()) {
        list->select(cur);
        status_.lab_pattern->setText(list->text(cur));
    }
    // 5640 and 2250 twips are pixel 376, 150, where the desk places Download by default.
    desk_.place_download(5640, 2250);
    show_pattern_option();
    // The caption is read after the selection above, so it names the current pattern when there is
    // one.
    desk_.set_frame_caption(list->text(list->selected()));
    list->show_check_boxes(false);
    show_all({desk_.lab_desk_note, desk_.fra_desk, desk_.cmd_run, list});
    // Lets the newly shown widgets paint before focus moves to the list.
    ctx_.link.process_events();
    list->setFocus();
}

void PatternSelect::lstv_pattern_Click() {
    // The pattern list is shared with Favorite Pattern, so its clicks are ignored unless Pattern
    // Select is open.
    if (ctx_.gen.panel != common::kPanelPattern) return;
    desk_.set_frame_caption(desk_.lstv_pattern->text(desk_.lstv_pattern->selected()));
    show_pattern_option();
}

// Key codes are ignored: any key release, arrows included, re-reads the selection.
void PatternSelect::lstv_pattern_KeyUp(int, int) {
    lstv_pattern_Click();
}

void PatternSelect::show_colour_rows(bool shown) {
    for (int i = 0; i < 4; ++i) {
        hsr_color_setting[i]->setVisible(shown);
        txt_color_setting[i]->setVisible(shown);
        lab_color_setting[i]->setVisible(shown);
    }
}

// Three cases: the custom-string pattern, the colour-level pattern, and every other pattern, which
// hides all extra rows and Download.
void PatternSelect::show_pattern_option() {
    const int n = desk_.lstv_pattern->selected();
    QStringList hint = {QStringLiteral("Select a pattern in pattern table."),
                        QStringLiteral("Press [SET] to upload the selected pattern to VELMAR.")};
    // The two extra sets share rows, so showing one always hides the other.
    if (n == kCustomStringPattern) {
        show_all({desk_.cmd_download, txt_motion_str, lab_motion_str, cmd_upload});
        show_colour_rows(false);
        hint << QStringLiteral("Press [Download] to get VELMAR's custom string");
    } else if (n == kColourLevelPattern) {
        desk_.cmd_download->show();
        hide_all({txt_motion_str, lab_motion_str, cmd_upload});
        // The rows wait, disabled and unknown, for a Download to fill them.
        for (int i = 0; i < 4; ++i) {
            hsr_color_setting[i]->show();
            lab_color_setting[i]->show();
            lab_color_setting[i]->setText(QStringLiteral("?"));
            txt_color_setting[i]->show();
            txt_color_setting[i]->clear();
            // Both editors stay disabled, so nothing can be sent before a Download has filled real
            // levels.
            txt_color_setting[i]->setEnabled(false);
            hsr_color_setting[i]->setEnabled(false);
        }
        hint << QStringLiteral("Press [Download] to get VELMAR's Color Settings.");
    } else {
        hide_all({desk_.cmd_download, txt_motion_str, lab_motion_str, cmd_upload});
        show_colour_rows(false);
    }
    // The hint always has the two base lines, with a third for the two patterns that offer
    // Download.
    desk_.set_hint(hint);
}

// Disable, let pending events run, then paint red: the same order ButtonExchange uses by default.
void PatternSelect::cmd_upload_Click() {
    common::view::BusyButton busy(cmd_upload);
    busy.disable();
    ctx_.link.process_events();
    busy.red();
    // "MOT001" and its 12 bytes are one exchange: nothing may come between them.
    link::Link::Exchange hold(ctx_.link);
    ctx_.link.send_wait("MOT001");
    bool sent = false;
    // The block goes out only once the reply to "MOT001" is complete; otherwise sent stays false
    // and the error box is shown.
    if (ctx_.link.rx_done()) {
        // Writes the trimmed text back so the box shows exactly what is encoded and sent.
        const QString text = common::trim_blanks(txt_motion_str->text());
        txt_motion_str->setText(text);
        sent = ctx_.link.send_raw(custom_string_block(text));
    }
    // A block that could not be written is no more sent than one never begun.
    if (!sent)
        ctx_.ui.message(QStringLiteral("Link Error"), common::MsgIcon::Critical,
                        common::MsgButtons::Ok);
    busy.finish();
}

}  // namespace velmar::panels
