/*
 * Holds the READ and WRITE hex windows with their block checksum labels, the WRITE side's
 * per-block repair buttons, the CLEAR buttons and the buttons that other classes connect. Window
 * number kWriteWindow selects the WRITE window and every other number the READ one, while buffer
 * ids go through common::image_by_id into the module's images. Two pieces of state decide whether
 * a window still shows its image: write_image_valid_, set by set_write_buttons, and
 * read_shows_image_ together with the length of the READ image text. mark_differences relies on
 * both to colour differing bytes, and the event filter serves each mark's tooltip.
 */
#include "edid/view/edid_windows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>

#include "common/view/caption.h"
#include "common/view/colours.h"
#include "edid/hex_text.h"
#include "edid/repair.h"
#include "edid/serial.h"
#include "edid/transfer.h"
#include "link/link.h"

namespace velmar::edid::view {

namespace {

// The number this file uses for the READ window; held() maps every number other than kWriteWindow
// to the READ window.
constexpr int kReadWindow = 0;

// The background behind a byte that COMPARE found different.
const QColor kMarkColour(255, 176, 176);

// Two upper-case hex digits, zero padded: 10 gives "0A", 255 gives "FF".
QString hex2(int value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Where the two digits of byte i stand in the EDID hex text: eight bytes a line, three
// characters each, and an empty line between the blocks.
int byte_line(int i) {
    return i / 8 + (i >= common::EdidImage::kBlockSize ? 1 : 0);
}
int byte_column(int i) {
    return (i % 8) * 3;
}

// The tooltip of the mark under `at` in the window's viewport; empty over no mark.
QString mark_tip(const QPlainTextEdit* edit, QPoint at) {
    // cursorForPosition gives a caret position between characters. The correction below turns it
    // into the index of the character under the pointer, which is then tested against each mark's
    // half-open range.
    const QTextCursor c = edit->cursorForPosition(at);
    // The nearest caret position: right of the character hit when `at` is on its right half.
    const int hit = c.position() - (edit->cursorRect(c).x() > at.x() ? 1 : 0);
    // The first mark whose range holds that character supplies the tooltip.
    for (const QTextEdit::ExtraSelection& mark : edit->extraSelections())
        if (mark.cursor.selectionStart() <= hit && hit < mark.cursor.selectionEnd())
            return mark.format.toolTip();
    return {};
}

void paint_label(QLabel* l, const edid::BlockLabel& label) {
    l->setText(QString::fromStdString(label.text));
    common::view::set_text_color(l, QColor(label.colour.r, label.colour.g, label.colour.b));
}

QPushButton* make_button(const char* caption, QWidget* parent, bool enabled) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setEnabled(enabled);
    return b;
}

QPlainTextEdit* make_window(QWidget* parent, const char* name) {
    QPlainTextEdit* w = make_text_box(parent, true);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

EdidWindows::EdidWindows(common::view::Context& ctx, QWidget* parent)
    : QWidget(parent),
      ctx_(ctx),
      module_(ctx.module),
      read_(make_window(this, "txt_read")),
      write_(make_window(this, "txt_write")) {
    txt_read = read_.edit();
    txt_write = write_.edit();
    lab_read_caption = new QLabel(QStringLiteral("Checksum"), this);
    lab_write_caption = new QLabel(QStringLiteral("Checksum"), this);
    // The labels read BK0 and BK1 until a window is judged; the R buttons start hidden and only
    // judge_block shows them.
    for (int b = 0; b < 2; ++b) {
        const QString bk = QStringLiteral("BK%1").arg(b);
        lab_read_checksum[b] = new QLabel(bk, this);
        lab_write_checksum[b] = new QLabel(bk, this);
        cmd_recover[b] = make_button("R", this, true);
        cmd_recover[b]->hide();
        // b is captured by value, so each R button repairs its own block.
        connect(cmd_recover[b], &QPushButton::clicked, this, [this, b] { cmd_recover_Click(b); });
    }
    cmd_clear_read = make_button("CLEAR", this, true);
    cmd_clear_file = make_button("CLEAR", this, true);
    connect(cmd_clear_read, &QPushButton::clicked, this, &EdidWindows::cmd_clear_read_Click);
    connect(cmd_clear_file, &QPushButton::clicked, this, &EdidWindows::cmd_clear_file_Click);

    // The transfers, the translate view and the programmer dialog connect these; here they
    // are only placed and enabled or disabled. All start disabled.
    cmd_write = make_button("WRITE", this, false);
    cmd_verify = make_button("VERIFY", this, false);
    cmd_w_auto = make_button("AUTO", this, false);
    cmd_write_translate = make_button("TRANS", this, false);
    cmd_sum_write = make_button("SUM", this, false);
    cmd_read_translate = make_button("TRANS", this, false);
    cmd_sum_read = make_button("SUM", this, false);

    // Builds one side's column: the window, the checksum row, then two button rows. The rows are
    // created here and written back through `rows`, so EdidPanel can insert its own buttons in
    // front of them. Only the side with `repair` set gets the R buttons.
    auto side = [this](QPlainTextEdit* text, QLabel* caption, const std::array<QLabel*, 2>& labels,
                       bool repair, std::array<QHBoxLayout*, 2>& rows, QPushButton* clear,
                       std::initializer_list<QPushButton*> tools) {
        auto* col = new QVBoxLayout;
        col->addWidget(text, 1);
        auto* sums = new QHBoxLayout;
        sums->addWidget(caption);
        for (int b = 0; b < 2; ++b) {
            sums->addWidget(labels[b]);
            if (repair) sums->addWidget(cmd_recover[b]);
        }
        sums->addStretch(1);
        col->addLayout(sums);
        for (auto& row : rows) {
            row = new QHBoxLayout;
            col->addLayout(row);
        }
        rows[0]->addWidget(clear);
        for (QPushButton* p : tools) rows[1]->addWidget(p);
        return col;
    };
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(side(txt_read, lab_read_caption, lab_read_checksum, false, read_rows,
                         cmd_clear_read, {cmd_read_translate, cmd_sum_read}),
                    0, 0);
    grid->addLayout(
        side(txt_write, lab_write_caption, lab_write_checksum, true, write_rows, cmd_clear_file,
             {cmd_write, cmd_verify, cmd_w_auto, cmd_write_translate, cmd_sum_write}),
        0, 1);
    // Tooltip events reach the viewport rather than the QPlainTextEdit, so the filter watches the
    // viewports.
    for (QPlainTextEdit* edit : {txt_read, txt_write}) edit->viewport()->installEventFilter(this);
}

HeldText& EdidWindows::held(int window) {
    return window == kWriteWindow ? write_ : read_;
}

const HeldText& EdidWindows::held(int window) const {
    return window == kWriteWindow ? write_ : read_;
}

const common::Text& EdidWindows::window_text(int window) const {
    return held(window).text();
}

void EdidWindows::set_window_text(int window, common::Text text) {
    // A mark stands on a byte of the text it was made for.
    held(window).edit()->setExtraSelections({});
    held(window).set(std::move(text));
}

// Text added at the end leaves earlier positions unchanged, so the marks stay on their bytes.
void EdidWindows::append_window_text(int window, const common::Text& piece) {
    held(window).append(piece);
}

// Must follow the READ image's text and come before any append. The text's length now becomes the
// image's length, and read_image_text cuts later error lines off at it. When off, the length is
// zero and read_image_text is empty.
void EdidWindows::set_read_shows_image(bool on) {
    read_shows_image_ = on;
    read_image_size_ = on ? read_.text().size() : 0;
}

common::Text EdidWindows::read_image_text() const {
    return read_.text().substr(0, read_image_size_);
}

// WRITE counts only with a valid image whose window text parses back to write_buf, so an edited
// window gets no marks. READ counts when the flag is on and its image text equals read_buf's text.
bool EdidWindows::shows_image(int window) const {
    if (window == kWriteWindow) {
        if (!write_image_valid_) return false;
        common::EdidImage shown;
        edid::win2buff(write_.text(), shown, true);
        return shown == module_.write_buf;
    }
    return read_shows_image_ && read_image_text() == edid::buf2win(module_.read_buf);
}

// The differing offsets come once from the two buffers. Each window that shows its image gets a
// mark for every offset whose digits match its own byte, with a tooltip such as "Offset 0x0A (10):
// WRITE FF, READ 00".
void EdidWindows::mark_differences() {
    clear_marks();
    const common::EdidImage& w = module_.write_buf;
    const common::EdidImage& r = module_.read_buf;
    const std::vector<int> offsets = edid::differing_offsets(w, r);
    for (int window : {kReadWindow, kWriteWindow}) {
        // A window skipped here keeps no marks, since clear_marks emptied both above.
        if (!shows_image(window)) continue;
        const common::EdidImage& shown = window == kWriteWindow ? w : r;
        QPlainTextEdit* edit = held(window).edit();
        QList<QTextEdit::ExtraSelection> marks;
        for (const int i : offsets) {
            const QTextBlock line = edit->document()->findBlockByNumber(byte_line(i));
            const int column = byte_column(i);
            // A file shorter than the image shows no digits for the bytes it lacks.
            if (!line.isValid() || line.text().mid(column, 2) != hex2(shown[i])) continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(edit->document());
            mark.cursor.setPosition(line.position() + column);
            mark.cursor.setPosition(line.position() + column + 2, QTextCursor::KeepAnchor);
            mark.format.setBackground(kMarkColour);
            mark.format.setToolTip(QStringLiteral("Offset 0x%1 (%2): WRITE %3, READ %4")
                                       .arg(hex2(i))
                                       .arg(i)
                                       .arg(hex2(w[i]), hex2(r[i])));
            marks << mark;
        }
        edit->setExtraSelections(marks);
    }
}

void EdidWindows::clear_marks() {
    for (QPlainTextEdit* edit : {txt_read, txt_write}) edit->setExtraSelections({});
}

// Only tooltip events are handled. Over either viewport the event is consumed even where no mark
// lies, and any tooltip already shown is hidden; other objects and events go to QWidget.
bool EdidWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::eventFilter(watched, event);
    for (QPlainTextEdit* edit : {txt_read, txt_write}) {
        if (watched != edit->viewport()) continue;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = mark_tip(edit, help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), tip, edit->viewport());
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Shows image `id` in `window` and judges each block by comparing the computed checksum with the
// block's last byte, at offset 127 or 255.
void EdidWindows::buf2win(int id, int window) {
    const common::EdidImage& img = common::image_by_id(module_, id);
    set_window_text(window, edid::buf2win(img));
    for (int b = 0; b < 2; ++b)
        judge_block(window, b, edid::block_checksum(img, b), img[b * 128 + 127]);
}

// Id 1 parses the WRITE window into its image with the WRITE flag; any other id parses READ window
// 0. The count returned is whatever edid::win2buff returns.
std::size_t EdidWindows::win2buff(int id) {
    const bool write = id == 1;
    return edid::win2buff(window_text(write ? kWriteWindow : 0), common::image_by_id(module_, id),
                          write);
}

// Reads the serial number of image `id` into module_.serial_no, which set_sn writes back.
void EdidWindows::get_sn(int id) {
    module_.serial_no = edid::get_sn(common::image_by_id(module_, id));
}

void EdidWindows::set_sn(int id) {
    edid::set_sn(common::image_by_id(module_, id), module_.serial_no);
}

void EdidWindows::cal_checksum(int id) {
    edid::cal_checksum(common::image_by_id(module_, id));
}

// Sets the flag that shows_image reads. Turning it on enables only WRITE, VERIFY and AUTO, while
// the WRITE side's TRANS and SUM are enabled by the loader; turning it off disables all five.
void EdidWindows::set_write_buttons(bool on) {
    write_image_valid_ = on;
    cmd_write->setEnabled(on);
    cmd_verify->setEnabled(on);
    cmd_w_auto->setEnabled(on);
    if (!on) {
        cmd_write_translate->setEnabled(false);
        cmd_sum_write->setEnabled(false);
    }
    ctx_.link.process_events();
}

void EdidWindows::set_block_label(int window, int block, const edid::BlockLabel& label) {
    // Any nonzero block number means block 1.
    const int b = block ? 1 : 0;
    paint_label(window == kWriteWindow ? lab_write_checksum[b] : lab_read_checksum[b], label);
}

// Only the WRITE window shows R. A wrong checksum stores the expected value in good_sum for the
// repair and shows the button; a right one hides it.
void EdidWindows::judge_block(int window, int block, uint8_t expected, uint8_t last_byte) {
    const int b = block ? 1 : 0;
    const edid::BlockLabel label = edid::checksum_label(b, expected, last_byte);
    set_block_label(window, b, label);
    if (window != kWriteWindow) return;
    if (label.correct) {
        cmd_recover[b]->hide();
    } else {
        good_sum[b] = expected;
        cmd_recover[b]->show();
    }
}

void EdidWindows::cmd_recover_Click(int index) {
    const int b = index ? 1 : 0;
    clear_marks();
    ctx_.link.process_events();
    const auto repaired = edid::repair_block(write_.text(), b, good_sum[b]);
    // The button hides before the result is checked, so a failed repair cannot be tried again
    // until the block is judged anew.
    cmd_recover[b]->hide();
    // An emptied window (CLEAR while the button shows) has no byte to repair: leave the
    // window, the label and the caption alone rather than cut the text at a missing marker.
    if (!repaired) return;
    set_window_text(kWriteWindow, repaired->text);
    // WRITE must send the byte the window now shows: with the old one the sink would get
    // the wrong checksum, and VERIFY, comparing with the same old image, would pass it.
    if (write_image_valid_) module_.write_buf[repaired->offset] = good_sum[b];
    set_block_label(kWriteWindow, b, repaired->label);
    // The title gains " *" for the changed window; since the button is now hidden, this happens at
    // most once per judgement.
    window()->setWindowTitle(window()->windowTitle() + QStringLiteral(" *"));
}

// Empties the WRITE window, drops the file name from the title and disables the WRITE side.
// write_buf keeps its image, which the cleared write_image_valid_ now rules out.
void EdidWindows::cmd_clear_file_Click() {
    clear_marks();
    set_window_text(kWriteWindow, {});
    window()->setWindowTitle(common::view::window_caption());
    set_write_buttons(false);
}

// read_buf keeps its bytes. Clearing the flag is what makes COMPARE and the READ side's SAVE
// refuse, and the READ side's TRANS and SUM go off.
void EdidWindows::cmd_clear_read_Click() {
    clear_marks();
    set_window_text(0, {});
    set_read_shows_image(false);
    cmd_read_translate->setEnabled(false);
    cmd_sum_read->setEnabled(false);
}

}  // namespace velmar::edid::view
