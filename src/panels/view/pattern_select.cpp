#include "panels/view/pattern_select.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QValidator>

#include "common/text_utils.h"
#include "common/view/colours.h"
#include "common/view/input_guard.h"
#include "link/link.h"
#include "panels/generator_exchanges.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"
#include "panels/view/status_frame.h"

namespace velmar::panels::view {

namespace {

// The instrument takes the custom string as one byte a character: a character that has
// no byte there is refused as it is typed, so that what is sent is what the box shows.
class CustomStringValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return custom_string_encodable(input) ? Acceptable : Invalid;
    }
};

// The page step of the level sliders (the arrows step by one).
constexpr int kLevelPageStep = 20;

}  // namespace

PatternSelect::PatternSelect(common::view::Context& ctx, Desk& desk, StatusFrame& status,
                             QWidget* area)
    : ctx_(ctx), desk_(desk), status_(status) {
    // The custom string (pattern 41) and the colour levels (pattern 13) never show
    // together, so they share the rows below the buttons.
    lab_motion_str = new QLabel(QStringLiteral("Custom String"), area);
    lab_motion_str->setGeometry(376, 214, 110, 30);
    txt_motion_str = new QLineEdit(area);
    txt_motion_str->setMaxLength(kCustomStringSize);
    txt_motion_str->setValidator(new CustomStringValidator(txt_motion_str));
    txt_motion_str->setGeometry(490, 214, 200, 30);
    cmd_upload = new QPushButton(QStringLiteral("Upload"), area);
    common::view::set_back_color(cmd_upload, common::view::button_face());
    cmd_upload->setGeometry(700, 210, 110, 38);
    for (int i = 0; i < 4; ++i) {
        const int y = 214 + i * 44;
        lab_color_setting[i] = new QLabel(area);
        lab_color_setting[i]->setGeometry(376, y, 60, 28);
        hsr_color_setting[i] = new QScrollBar(Qt::Horizontal, area);
        hsr_color_setting[i]->setRange(0, 255);
        hsr_color_setting[i]->setPageStep(kLevelPageStep);
        // The value changes when the thumb is let go; while it moves, sliderMoved reports
        // each position (the drag's own event).
        hsr_color_setting[i]->setTracking(false);
        hsr_color_setting[i]->setGeometry(440, y + 4, 360, 20);
        txt_color_setting[i] = new QLineEdit(area);
        txt_color_setting[i]->setGeometry(810, y, 60, 28);
    }

    for (int i = 0; i < 4; ++i) {
        connect(hsr_color_setting[i], &QScrollBar::valueChanged, this,
                [this, i] { hsr_color_setting_Change(i); });
        connect(hsr_color_setting[i], &QScrollBar::sliderMoved, this,
                [this, i](int pos) { hsr_color_setting_Scroll(i, pos); });
        connect(txt_color_setting[i], &QLineEdit::returnPressed, this,
                [this, i] { txt_color_setting_KeyPress(i, 13); });
        txt_color_setting[i]->installEventFilter(this);
    }
    connect(cmd_upload, &QPushButton::clicked, this, &PatternSelect::cmd_upload_Click);
    // Refresh selects the current pattern: the caption and the options follow, as after a
    // user's selection.
    connect(&status_, &StatusFrame::patternSelected, this, &PatternSelect::lstv_pattern_Click);
    desk_.on_download(common::kPanelPattern, [this] { download(); });
    connect(desk_.lstv_pattern, &ListView::Click, this, &PatternSelect::lstv_pattern_Click);
    connect(desk_.lstv_pattern, &ListView::KeyUp, this, &PatternSelect::lstv_pattern_KeyUp);
    desk_.on_set(common::kPanelPattern, [this] {
        desk_.send_selection(desk_.lstv_pattern, status_.lab_pattern, "PAT", ctx_.gen.cur_pattern);
    });
}

std::vector<QWidget*> PatternSelect::controls() const {
    std::vector<QWidget*> v = {txt_motion_str, lab_motion_str, cmd_upload};
    for (int i = 0; i < 4; ++i) {
        v.push_back(hsr_color_setting[i]);
        v.push_back(lab_color_setting[i]);
        v.push_back(txt_color_setting[i]);
    }
    return v;
}

void PatternSelect::cmd_pattern_Click() {
    ctx_.open_panel(common::kPanelPattern);
    ListView* list = desk_.lstv_pattern;
    // A current pattern that names no row counts as none.
    const int cur = ctx_.gen.cur_pattern;
    if (cur >= 1 && cur <= list->count()) {
        list->select(cur);
        status_.lab_pattern->setText(list->text(cur));
    }
    desk_.place_download(5640, 2250);
    show_pattern_option();
    desk_.set_frame_caption(list->text(list->selected()));
    list->show_check_boxes(false);
    show_all({desk_.lab_desk_note, desk_.fra_desk, desk_.cmd_run, list});
    common::view::process_events();
    list->setFocus();
}

void PatternSelect::lstv_pattern_Click() {
    if (ctx_.gen.panel != common::kPanelPattern) return;
    desk_.set_frame_caption(desk_.lstv_pattern->text(desk_.lstv_pattern->selected()));
    show_pattern_option();
}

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

void PatternSelect::show_pattern_option() {
    const int n = desk_.lstv_pattern->selected();
    QStringList hint = {QStringLiteral("Select a pattern in pattern table."),
                        QStringLiteral("Press [SET] to upload the selected pattern to VELMAR.")};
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
            txt_color_setting[i]->setEnabled(false);
            hsr_color_setting[i]->setEnabled(false);
        }
        hint << QStringLiteral("Press [Download] to get VELMAR's Color Settings.");
    } else {
        hide_all({desk_.cmd_download, txt_motion_str, lab_motion_str, cmd_upload});
        show_colour_rows(false);
    }
    desk_.set_hint(hint);
}

void PatternSelect::cmd_upload_Click() {
    // "MOT001" and its 12 bytes are one exchange: nothing may come between them.
    const ButtonExchange run(ctx_.link, cmd_upload);
    const QString text = common::trim_blanks(txt_motion_str->text());
    const CustomStringUpload up = upload_custom_string(ctx_.link, text);
    if (up.word_taken) txt_motion_str->setText(text);
    // A block that could not be written is no more sent than one never begun.
    if (!up.sent)
        ctx_.ui.message(QStringLiteral("Link Error"), common::MsgIcon::Critical,
                        common::MsgButtons::Ok);
}

// ---------------------------------------------------------------- colour levels

bool PatternSelect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < 4; ++i)
            if (watched == txt_color_setting[i]) txt_color_setting_GotFocus(i);
    return QObject::eventFilter(watched, event);
}

void PatternSelect::txt_color_setting_GotFocus(int i) {
    // After the event that gave the focus: a click would place the cursor over the
    // selection otherwise.
    QTimer::singleShot(0, txt_color_setting[i], &QLineEdit::selectAll);
}

void PatternSelect::hsr_color_setting_Change(int i) {
    level_moved(i, hsr_color_setting[i]->value());
}

void PatternSelect::hsr_color_setting_Scroll(int i, int pos) {
    level_moved(i, pos);
}

void PatternSelect::level_moved(int i, int v) {
    // A Download or a typed value moves the slider itself and says what to send.
    if (ctx_.gen.bulk_update) return;
    const QString t = QString::number(v);
    if (i == 3) show_grey(t);
    txt_color_setting[i]->setText(t);
    ctx_.link.send_nowait(level_word(i, v));
}

void PatternSelect::show_grey(const QString& level) {
    // Grey is all three colours in RGB; in YCbCr it is the luma, with neutral chroma.
    const QString chroma = ctx_.gen.csc_mode == 1 ? level : QStringLiteral("128");
    txt_color_setting[0]->setText(chroma);
    txt_color_setting[2]->setText(chroma);
    txt_color_setting[1]->setText(level);
}

void PatternSelect::txt_color_setting_KeyPress(int i, int key_ascii) {
    if (key_ascii != 13) return;  // every other key goes into the box as usual
    QLineEdit* box = txt_color_setting[i];
    QString t = common::trim_blanks(box->text());
    common::view::process_events();
    if (const auto level = typed_level(t)) {
        const BulkUpdate bulk(ctx_.gen);
        hsr_color_setting[i]->setValue(*level);
        if (i == 3) show_grey(t);
        // The typed box keeps its text as typed.
        ctx_.link.send_nowait(typed_level_word(i, t));
    }
    box->selectAll();
}

// ---------------------------------------------------------------- Download

void PatternSelect::download() {
    const int n = desk_.lstv_pattern->selected();
    if (n == kCustomStringPattern)
        download_custom_string();
    else if (n == kColourLevelPattern)
        download_levels();
}

void PatternSelect::download_custom_string() {
    const auto text = or_link_error(ctx_.ui, panels::download_custom_string(ctx_.link));
    if (text) txt_motion_str->setText(*text);
}

void PatternSelect::download_levels() {
    const ColourLevels got = panels::download_levels(ctx_.link);
    if (!got.csc) {
        link_error_box(ctx_.ui);
        return;
    }
    ctx_.gen.csc_mode = *got.csc == 1 ? 1 : 2;
    const std::array<const char*, 4> names =
        ctx_.gen.csc_mode == 1 ? std::array<const char*, 4>{"Red", "Green", "Blue", "Grey"}
                               : std::array<const char*, 4>{"Cr", "Y", "Cb", "Grey"};
    for (int i = 0; i < 4; ++i)
        lab_color_setting[i]->setText(QString::fromLatin1(names[static_cast<std::size_t>(i)]));
    // Green (or Y) is also the grey row's level.
    const std::initializer_list<int> rows[] = {{0}, {1, 3}, {2}};
    for (std::size_t k = 0; k < got.levels.size(); ++k) {
        const Level& level = got.levels[k];
        // No levels set on the instrument yet: the rows stay as they are, disabled.
        if (level.none) return;
        // bulk_update is set: the sliders send nothing.
        for (int r : rows[k]) {
            hsr_color_setting[r]->setValue(level.value);
            txt_color_setting[r]->setText(number_text(level.value));
        }
    }
    if (got.failed) {
        link_error_box(ctx_.ui);
        return;
    }
    for (int i = 0; i < 4; ++i) {
        txt_color_setting[i]->setEnabled(true);
        hsr_color_setting[i]->setEnabled(true);
    }
}

}  // namespace velmar::panels::view
