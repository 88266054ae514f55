#include "edid/view/edid_transfers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string_view>

#include "common/view/busy_button.h"
#include "common/view/colours.h"
#include "edid/transfer.h"
#include "edid/view/diag_report.h"
#include "edid/view/edid_windows.h"
#include "link/link.h"

namespace velmar::edid::view {

namespace {

constexpr int kReadWindow = 2;
const common::Text kCrLf = common::CRLF;

std::string_view view_of(const QByteArray& b) {
    return {b.constData(), static_cast<std::size_t>(b.size())};
}

}  // namespace

EdidTransfers::EdidTransfers(common::view::Context& ctx, EdidWindows& windows, QWidget* parent)
    : QObject(parent), ctx_(ctx), windows_(windows), msg_(make_text_box(parent, false)) {
    static constexpr const char* kSources[] = {"HDMI/DVI  OUT", "HDMI/DVI  IN", "VGA  OUT"};
    sources_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        opt_edid_src[i] = new QRadioButton(QString::fromLatin1(kSources[i]), parent);
        sources_->addButton(opt_edid_src[i], i + 1);
    }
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
    cmd_ok->setEnabled(false);
    connect(cmd_ok, &QPushButton::clicked, this, &EdidTransfers::cmd_ok_Click);
    auto* lay = new QVBoxLayout(fra_compare);
    lay->addWidget(txt_msg, 1);
    lay->addWidget(lab_pass);
    lay->addWidget(cmd_ok);
    fra_compare->hide();
}

bool EdidTransfers::programmer_run() const {
    return ctx_.module.diag_mode == common::kDiagSerialRun;
}

void EdidTransfers::opt_edid_src_Click(int index) {
    ctx_.gen.edid_src = index;
}

EdidTransfers::Sent EdidTransfers::select_and_send(const char* word) {
    link::Link& l = ctx_.link;
    l.send_wait(QByteArray::fromStdString(edid::source_command(ctx_.gen.edid_src)));
    if (!l.rx_done()) return Sent::SourceFailed;
    l.send_wait_once(QByteArray(word));
    return l.rx_done() ? Sent::Both : Sent::WordFailed;
}

void EdidTransfers::read_sink_edid() {
    link::Link& l = ctx_.link;
    link::Link::Exchange exchange(l);
    common::Module& m = ctx_.module;
    m.read_ok = true;
    if (select_and_send("ERD001") != Sent::Both) {
        windows_.append_window_text(kReadWindow, kCrLf + "Link Error !" + kCrLf);
        m.read_ok = false;
        return;
    }
    // Only what arrives after the reply was taken counts: a partial image never reaches
    // read_buf.
    const std::optional<QByteArray> image = l.collect_raw(common::EdidImage::kSize);
    if (!image) {
        windows_.append_window_text(kReadWindow, kCrLf + "Timeout ! Read fail !");
        m.read_ok = false;
        return;
    }
    for (int i = 0; i < common::EdidImage::kSize; ++i)
        m.read_buf[i] = static_cast<uint8_t>((*image)[i]);
}

void EdidTransfers::cmd_read_Click() {
    link::Link::Exchange exchange(ctx_.link);
    common::view::BusyButton busy(cmd_read);
    busy.red().disable();
    windows_.cmd_read_translate->setEnabled(false);
    windows_.cmd_sum_read->setEnabled(false);
    ctx_.link.process_events();

    ctx_.module.read_ok = true;
    windows_.set_read_shows_image(false);
    windows_.set_window_text(kReadWindow, edid::reading_text(ctx_.gen.edid_src));
    ctx_.gen.bulk_update = false;
    read_sink_edid();
    if (ctx_.module.read_ok) {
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

void EdidTransfers::cmd_write_Click() {
    link::Link& l = ctx_.link;
    link::Link::Exchange exchange(l);
    const bool programmer = programmer_run();
    common::view::BusyButton busy(windows_.cmd_write);
    busy.disable().red();
    const common::Text first = "Writing WRITE data ..." + kCrLf;
    if (programmer) {
        if (report_) report_->set_message(first);
    } else {
        open_result_frame("WRITE", first);
    }

    edid::TransferEnd end = edid::TransferEnd::LinkError;
    const Sent sent = select_and_send("EWR001");
    if (sent == Sent::Both) {
        const common::EdidImage& img = ctx_.module.write_buf;
        const QByteArray bytes(reinterpret_cast<const char*>(img.data()), common::EdidImage::kSize);
        // A byte that cannot be sent ends the write at once: nothing would answer it.
        end = l.write_raw_wait(bytes, 150, 0.01f)
                  ? edid::judge_final_reply(view_of(l.rx_text()), "EWR002", "EWR003")
                  : edid::TransferEnd::TimedOut;
    } else if (sent == Sent::WordFailed) {
        // The generator may have taken the word and be waiting for the 256 bytes: the next
        // words sent would be written into the sink.
        l.guard_raw_block();
    }
    const edid::TransferResult r = edid::write_result(end, programmer);
    add_message(r.text);
    if (programmer) {
        // WRITE stays red and disabled until the programmer dialog closes.
        ctx_.module.diag_pass = r.pass;
        busy.keep();
    } else {
        show_result(r.pass);
        busy.finish();
    }
}

void EdidTransfers::cmd_verify_Click() {
    link::Link::Exchange exchange(ctx_.link);
    const bool programmer = programmer_run();
    common::view::BusyButton busy(programmer ? nullptr : windows_.cmd_verify);
    const common::Text first = "Reading sink's edid ..." + kCrLf;
    if (programmer) {
        if (report_) report_->set_ok_enabled(false);
        add_message(first);
    } else {
        busy.red().disable();
        ctx_.link.process_events();
        open_result_frame("VERIFY", first);
    }

    // The READ window is not redrawn: it may go on showing an older image.
    read_sink_edid();
    bool pass = false;
    if (!ctx_.module.read_ok) {
        add_message("Read sink's edid fail !" + kCrLf);
    } else {
        add_message("Comparing ..." + kCrLf);
        const int n = edid::count_differences(ctx_.module.write_buf, ctx_.module.read_buf);
        add_message(edid::verify_verdict(n, programmer));
        pass = n == 0;
    }
    if (programmer) {
        ctx_.module.diag_pass = pass;
        return;
    }
    show_result(pass);
    busy.finish();
    ctx_.link.process_events();
}

void EdidTransfers::cmd_erase_Click() {
    if (ctx_.ui.message(QStringLiteral("Are you sure to erase sink's EDID ?"),
                        common::MsgIcon::None, common::MsgButtons::YesNo) != common::Answer::Yes)
        return;
    link::Link& l = ctx_.link;
    link::Link::Exchange exchange(l);
    // ERASE stays enabled through its wait; the exchange keeps clicks on it from running.
    common::view::BusyButton busy(cmd_erase);
    busy.red();
    open_result_frame("ERASE", "Erasing sink's edid ..." + kCrLf);

    edid::TransferEnd end = edid::TransferEnd::LinkError;
    if (select_and_send("ERS001") == Sent::Both) {
        l.wait_final_reply(3001, 0.05f);
        end = l.rx_done() ? edid::judge_final_reply(view_of(l.rx_text()), "ERS002", "ERS003")
                          : edid::TransferEnd::TimedOut;
    }
    const edid::TransferResult r = edid::erase_result(end);
    msg_.append(r.text);
    busy.finish();
    show_result(r.pass);
}

void EdidTransfers::cmd_compare_Click() {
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
    fra_compare->show();
    cmd_ok->setEnabled(false);
    msg_.set("Comparing ..." + kCrLf);
    const int n = edid::count_differences(ctx_.module.write_buf, ctx_.module.read_buf);
    msg_.append(edid::compare_verdict(n));
    show_result(n == 0);
}

void EdidTransfers::show_result(bool pass) {
    cmd_ok->setEnabled(true);
    lab_pass->setText(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    common::view::set_text_color(lab_pass, pass ? common::view::kGreen : common::view::kRed);
}

void EdidTransfers::cmd_ok_Click() {
    fra_compare->hide();
}

void EdidTransfers::open_result_frame(const char* caption, const common::Text& first) {
    fra_compare->setTitle(QString::fromLatin1(caption));
    fra_compare->show();
    cmd_ok->setEnabled(false);
    lab_pass->setText(QString());
    msg_.set(first);
}

void EdidTransfers::add_message(const common::Text& text) {
    if (!programmer_run()) {
        msg_.append(text);
    } else if (report_) {
        report_->append_message(text);
    }
}

}  // namespace velmar::edid::view
