/*
 * Runs the panel's exchanges with the sink and shows how they ended. The radio group stores the
 * chosen connector in ctx_.gen.edid_src. READ, WRITE, VERIFY and ERASE each hold a link exchange
 * and a busy button while a session function runs, with this object as its TransferSink. The sink
 * calls land in the READ window through EdidWindows and in the result frame, whose message text,
 * PASS or FAIL label and OK button are driven by open_result and show_result. COMPARE needs no
 * link: it checks that both windows show their images, then compares write_buf with read_buf.
 */
#include "edid/view/edid_transfers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/view/busy_button.h"
#include "common/view/colours.h"
#include "edid/session/transfers.h"
#include "edid/transfer.h"
#include "edid/view/edid_windows.h"
#include "link/link.h"

namespace velmar::edid::view {

namespace {

// The number this file passes for the READ window; EdidWindows::held maps every number other than
// kWriteWindow to the READ window.
constexpr int kReadWindow = 2;

}  // namespace

EdidTransfers::EdidTransfers(common::view::Context& ctx, EdidWindows& windows, QWidget* parent)
    : QObject(parent), ctx_(ctx), windows_(windows), msg_(make_text_box(parent, false)) {
    sources_ = new QButtonGroup(this);
    // Button ids 1 to 3 are the connector numbers themselves, so idClicked hands
    // opt_edid_src_Click the value ctx_.gen.edid_src keeps.
    for (int i = 0; i < 3; ++i) {
        opt_edid_src[i] =
            new QRadioButton(QString::fromLatin1(edid::source_caption(i + 1)), parent);
        sources_->addButton(opt_edid_src[i], i + 1);
    }
    // Only the check mark is set here; ctx_.gen.edid_src changes only on a click.
    opt_edid_src[0]->setChecked(true);
    connect(sources_, &QButtonGroup::idClicked, this, &EdidTransfers::opt_edid_src_Click);

    cmd_read = new QPushButton(QStringLiteral("READ"), parent);
    cmd_erase = new QPushButton(QStringLiteral("ERASE"), parent);
    cmd_compare = new QPushButton(QStringLiteral("COMP"), parent);
    connect(cmd_read, &QPushButton::clicked, this, &EdidTransfers::cmd_read_Click);
    connect(cmd_erase, &QPushButton::clicked, this, &EdidTransfers::cmd_erase_Click);
    connect(cmd_compare, &QPushButton::clicked, this, &EdidTransfers::cmd_compare_Click);
    connect(windows_.cmd_write, &QPushButton::clicked, this, &EdidTransfers::cmd_write_Click);
    connect(windows_.cmd_verify, &QPushButton::clicked, this, &EdidTransfers::cmd_verify_Click);

    // The result frame stays hidden until open_result shows it, and cmd_ok_Click hides it again.
    fra_compare = new QGroupBox(QStringLiteral("COMPARE"), parent);
    txt_msg = msg_.edit();
    txt_msg->setObjectName(QStringLiteral("txt_msg"));
    lab_pass = new QLabel(fra_compare);
    lab_pass->setTextFormat(Qt::PlainText);
    lab_pass->setAlignment(Qt::AlignCenter);
    QFont big = lab_pass->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lab_pass->setFont(big);
    cmd_ok = new QPushButton(QStringLiteral("OK"), fra_compare);
    // OK waits for show_result, so it cannot close the frame before a verdict is shown.
    cmd_ok->setEnabled(false);
    connect(cmd_ok, &QPushButton::clicked, this, &EdidTransfers::cmd_ok_Click);
    auto* lay = new QVBoxLayout(fra_compare);
    lay->addWidget(txt_msg, 1);
    lay->addWidget(lab_pass);
    lay->addWidget(cmd_ok);
    fra_compare->hide();
}

void EdidTransfers::opt_edid_src_Click(int index) {
    ctx_.gen.edid_src = index;
}

// The exchange lives until the handler ends. The READ side's TRANS and SUM are disabled first and
// come back only after a successful read, so after a failed read they stay off. process_events
// lets the red button paint before the read blocks.
void EdidTransfers::cmd_read_Click() {
    link::Link::Exchange exchange(ctx_.link);
    common::view::BusyButton busy(cmd_read);
    busy.red().disable();
    windows_.cmd_read_translate->setEnabled(false);
    windows_.cmd_sum_read->setEnabled(false);
    ctx_.link.process_events();

    ctx_.module.read_ok = true;
    windows_.clear_marks();
    // Cleared before the read so that a failed read's reading text and error lines never count as
    // the read image.
    windows_.set_read_shows_image(false);
    ctx_.gen.bulk_update = false;
    if (session::read_edid(ctx_.link, ctx_.gen.edid_src, ctx_.module, *this)) {
        // Buffer id 2 fills the READ window and judges both checksum labels. The flag is set only
        // after that text is in place, because set_read_shows_image takes the text's current
        // length as the image's length.
        windows_.buf2win(2, kReadWindow);
        windows_.set_read_shows_image(true);
        busy.finish();
        windows_.cmd_read_translate->setEnabled(true);
        windows_.cmd_sum_read->setEnabled(true);
    } else {
        busy.finish();
    }
    ctx_.link.process_events();
}

bool EdidTransfers::write_side_empty() {
    // Without an image from a usable load, write_buf holds an older file's image, or the
    // FF that stands for no bytes: neither may reach the sink.
    if (windows_.write_image_valid()) return false;
    ctx_.ui.message(QStringLiteral("WRITE window is empty"), common::MsgIcon::Critical,
                    common::MsgButtons::Ok);
    return true;
}

void EdidTransfers::cmd_write_Click() {
    // The check comes before the exchange, so the box appears without the link being held.
    if (write_side_empty()) return;
    link::Link::Exchange exchange(ctx_.link);
    common::view::BusyButton busy(windows_.cmd_write);
    busy.disable().red();
    session::write_edid(ctx_.link, ctx_.gen.edid_src, ctx_.module.write_buf, *this);
    busy.finish();
}

// WRITE is painted red and disabled through a temporary BusyButton; EdidPanel::cmd_w_auto_Click
// restores its face and enables it after the dialog.
void EdidTransfers::keep_write_busy() {
    common::view::BusyButton(windows_.cmd_write).disable().red().keep();
}

void EdidTransfers::cmd_verify_Click() {
    if (write_side_empty()) return;
    link::Link::Exchange exchange(ctx_.link);
    common::view::BusyButton busy(windows_.cmd_verify);
    busy.red().disable();
    ctx_.link.process_events();
    // The sink's EDID is read into read_buf: what COMP marked no longer holds.
    windows_.clear_marks();
    session::verify_edid(ctx_.link, ctx_.gen.edid_src, ctx_.module, *this);
    busy.finish();
    ctx_.link.process_events();
}

void EdidTransfers::cmd_erase_Click() {
    // Any answer but Yes leaves the sink untouched.
    if (ctx_.ui.message(QStringLiteral("Are you sure to erase sink's EDID ?"),
                        common::MsgIcon::None, common::MsgButtons::YesNo) != common::Answer::Yes)
        return;
    link::Link::Exchange exchange(ctx_.link);
    // ERASE stays enabled through its wait; the exchange keeps clicks on it from running.
    common::view::BusyButton busy(cmd_erase);
    busy.red();
    session::erase_edid(ctx_.link, ctx_.gen.edid_src, *this);
    busy.finish();
}

void EdidTransfers::cmd_compare_Click() {
    // Old marks, title and verdict are cleared first, so a refused compare leaves nothing of the
    // previous one behind.
    windows_.clear_marks();
    fra_compare->setTitle(QStringLiteral("COMPARE"));
    lab_pass->setText(QString());
    // A READ window that shows no read image (emptied, or a failed READ's error lines) has
    // nothing to compare, whatever read_buf still holds; nor has a WRITE side that no valid
    // file load left an image to, whatever write_buf still holds.
    if (windows_.write_text().empty() || !windows_.write_image_valid() ||
        windows_.read_text().empty() || !windows_.read_shows_image()) {
        ctx_.ui.message(QStringLiteral("READ or WRITE data is empty!"), common::MsgIcon::Critical,
                        common::MsgButtons::Ok);
        return;
    }
    // Marks are drawn only when compare_images returns false; mark_differences then marks each
    // window that still shows its image.
    if (!session::compare_images(ctx_.module.write_buf, ctx_.module.read_buf, *this))
        windows_.mark_differences();
}

void EdidTransfers::show_result(bool pass) {
    // The verdict enables OK and colours the label green for PASS, red for FAIL.
    cmd_ok->setEnabled(true);
    lab_pass->setText(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    common::view::set_text_color(lab_pass, pass ? common::view::kGreen : common::view::kRed);
}

void EdidTransfers::cmd_ok_Click() {
    fra_compare->hide();
}

void EdidTransfers::set_read_text(const common::Text& text) {
    windows_.set_window_text(kReadWindow, text);
}

void EdidTransfers::append_read_text(const common::Text& text) {
    windows_.append_window_text(kReadWindow, text);
}

// Each transfer's frame starts afresh: a new title, OK disabled and no verdict, and `first`
// replaces the message text instead of following the last run's.
void EdidTransfers::open_result(const char* caption, const common::Text& first) {
    fra_compare->setTitle(QString::fromLatin1(caption));
    fra_compare->show();
    cmd_ok->setEnabled(false);
    lab_pass->setText(QString());
    msg_.set(first);
}

// Adds to the message text, which msg_text returns with CR LF line ends.
void EdidTransfers::append_result(const common::Text& text) {
    msg_.append(text);
}

}  // namespace velmar::edid::view
