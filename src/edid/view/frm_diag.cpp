/*
 * A modal dialog built fresh at each opening; it lays itself out from the module's diag_mode and
 * writes its results back to the shared module. The constructor builds three frames, all hidden,
 * and Form_Load then shows the frame that the mode needs. In the checksum modes the EEPROM options
 * are loaded from the module, and store_option stores each change and reports it. In the
 * production-run mode, cmd_run_Click passes the check boxes and serial box to
 * session::production_run, with this dialog as its DiagReport, so that the run's messages land in
 * auto_msg_. Only cmd_ok_Click closes the dialog: it resets diag_mode and sets closing_, which
 * closeEvent requires.
 */
#include "edid/view/frm_diag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>
#include <optional>

#include "common/save_file.h"
#include "common/view/colours.h"
#include "common/view/input_guard.h"
#include "edid/production_log.h"
#include "edid/programmer.h"
#include "edid/session/production_run.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "link/link.h"

namespace velmar::edid::view {

namespace {

// Used for the EEPROM size names from kEepromSizes, which are plain char strings.
QString latin1(const char* s) {
    return QString::fromLatin1(s);
}

// Converts through QString::fromStdString, which reads the string as UTF-8.
QString text_of(const std::string& s) {
    return QString::fromStdString(s);
}

// The default for open_folder; returns whatever QDesktopServices::openUrl reports for the folder's
// local-file URL.
bool open_with_file_manager(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

}  // namespace

frm_diag::frm_diag(common::view::Context& ctx, EdidWindows& windows, EdidTransfers& transfers,
                   QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ctx_(ctx),
      windows_(windows),
      transfers_(transfers),
      auto_msg_(make_text_box(this, false)) {
    // Set first, so a caller can replace it after construction and before cmd_log is clicked.
    open_folder = open_with_file_manager;
    setWindowTitle(QStringLiteral("EDID"));
    setModal(true);
    // A production run exchanges with the generator while this dialog's own controls stay
    // usable (the box, "+", "-", the check boxes); the main window behind takes no input.
    common::view::keep_input_during_exchanges(this);

    // build_auto_frame reads auto_msg_ and ctx_, which the initialiser list has already set;
    // cmd_ok and the frames must all exist before Form_Load sets texts and shows them.
    build_hex_frame();
    build_auto_frame();
    build_sum_frame();
    cmd_ok = new QPushButton(this);
    cmd_ok->setAutoDefault(false);
    connect(cmd_ok, &QPushButton::clicked, this, &frm_diag::cmd_ok_Click);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(fra_save_hex);
    lay->addWidget(fra_auto);
    lay->addWidget(fra_sum);
    lay->addWidget(cmd_ok, 0, Qt::AlignRight);
    // With a fixed size constraint, the dialog's size follows only the frames that Form_Load
    // shows, so hidden frames take no room.
    lay->setSizeConstraint(QLayout::SetFixedSize);

    // The frames and the two buttons are hidden until Form_Load shows what the mode needs.
    for (QWidget* w : {static_cast<QWidget*>(fra_save_hex), static_cast<QWidget*>(fra_auto),
                       static_cast<QWidget*>(fra_sum), static_cast<QWidget*>(cmd_ok),
                       static_cast<QWidget*>(cmd_run)})
        w->hide();
    // Runs last because it touches cbo_eeprom, txt_sn, cmd_run and cmd_ok, so every control must
    // already exist.
    Form_Load();
}

frm_diag::~frm_diag() = default;

void frm_diag::build_hex_frame() {
    fra_save_hex = new QGroupBox(QStringLiteral("HEX Type"), this);
    opt_hex_type[0] = new QRadioButton(QStringLiteral("save simple-type HEX"), fra_save_hex);
    opt_hex_type[1] = new QRadioButton(QStringLiteral("save C-language-type HEX"), fra_save_hex);
    // The default choice; cmd_ok_Click turns button 0 into hex_type 1 and button 1 into hex_type
    // 2.
    opt_hex_type[0]->setChecked(true);
    auto* lay = new QVBoxLayout(fra_save_hex);
    for (QRadioButton* o : opt_hex_type) lay->addWidget(o);
}

void frm_diag::build_auto_frame() {
    fra_auto = new QGroupBox(QStringLiteral("AUTO"), this);
    chk_write = new QCheckBox(QStringLiteral("WRITE"), fra_auto);
    chk_verify = new QCheckBox(QStringLiteral("VERIFY"), fra_auto);
    chk_auto_sn = new QCheckBox(QStringLiteral("Auto SN."), fra_auto);
    // With both boxes cleared, cmd_run_Click only clears its outputs and runs nothing.
    chk_write->setChecked(true);
    chk_verify->setChecked(true);
    lab_sn = new QLabel(QStringLiteral("Serial No."), fra_auto);
    txt_sn = new QLineEdit(fra_auto);
    cmd_add = new QPushButton(QStringLiteral("+"), fra_auto);
    cmd_sub = new QPushButton(QStringLiteral("-"), fra_auto);
    cmd_run = new QPushButton(QStringLiteral("RUN"), fra_auto);
    for (QPushButton* b : {cmd_add, cmd_sub, cmd_run}) b->setAutoDefault(false);
    // auto_msg_ keeps the text, and its edit control is moved into the frame's layout.
    txt_auto_msg = auto_msg_.edit();
    txt_auto_msg->setParent(fra_auto);
    txt_auto_msg->setMinimumSize(360, 120);
    lab_pass = new QLabel(fra_auto);
    lab_pass_sn = new QLabel(fra_auto);
    QFont big = lab_pass->font();
    // The PASS/FAIL and serial labels use twice the default point size, bold, and start dark red.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    for (QLabel* l : {lab_pass, lab_pass_sn}) {
        l->setTextFormat(Qt::PlainText);
        l->setFont(big);
        common::view::set_text_color(l, common::view::kDarkRed);
    }
    connect(cmd_add, &QPushButton::clicked, this, &frm_diag::cmd_add_Click);
    connect(cmd_sub, &QPushButton::clicked, this, &frm_diag::cmd_sub_Click);
    connect(cmd_run, &QPushButton::clicked, this, &frm_diag::cmd_run_Click);
    lab_runs = new QLabel(fra_auto);
    lab_runs->setTextFormat(Qt::PlainText);
    cmd_log = new QPushButton(QStringLiteral("Log\u2026"), fra_auto);
    cmd_log->setAutoDefault(false);
    cmd_log->setToolTip(QDir::toNativeSeparators(log_path()));
    connect(cmd_log, &QPushButton::clicked, this, &frm_diag::cmd_log_Click);
    // Shows "Runs: 0 passed, 0 failed" from the start, since both counters begin at zero for this
    // opening.
    show_runs();

    auto* grid = new QGridLayout(fra_auto);
    grid->addWidget(chk_write, 0, 0);
    grid->addWidget(chk_verify, 0, 1);
    grid->addWidget(chk_auto_sn, 0, 2);
    grid->addWidget(lab_sn, 1, 0);
    grid->addWidget(txt_sn, 1, 1);
    auto* steps = new QHBoxLayout;
    steps->addWidget(cmd_add);
    steps->addWidget(cmd_sub);
    grid->addLayout(steps, 1, 2);
    grid->addWidget(cmd_run, 1, 3);
    grid->addWidget(txt_auto_msg, 2, 0, 1, 4);
    grid->addWidget(lab_pass, 3, 0);
    grid->addWidget(lab_pass_sn, 3, 1, 1, 3);
    // The log's line goes below what the frame showed before it had one.
    grid->addWidget(lab_runs, 4, 0, 1, 3);
    grid->addWidget(cmd_log, 4, 3);
}

void frm_diag::build_sum_frame() {
    fra_sum = new QGroupBox(QStringLiteral("SUM"), this);
    lab_eeprom = new QLabel(QStringLiteral("EEPROM Size"), fra_sum);
    cbo_eeprom = new QComboBox(fra_sum);
    lab_unused = new QLabel(QStringLiteral("Unused Bytes"), fra_sum);
    opt_unused[0] = new QRadioButton(QStringLiteral("0x00"), fra_sum);
    opt_unused[1] = new QRadioButton(QStringLiteral("0xFF"), fra_sum);
    unused_group_ = new QButtonGroup(this);
    // Button ids 0 and 1 are the values stored in unused_fill, so the toggled id can be stored as
    // it is.
    for (int i = 0; i < 2; ++i) unused_group_->addButton(opt_unused[i], i);
    chk_4digits = new QCheckBox(QStringLiteral("Show lower 4 digits of checksum only"), fra_sum);
    cmd_checksum = new QPushButton(QStringLiteral("CHECKSUM"), fra_sum);
    cmd_checksum->setAutoDefault(false);
    lab_checksum = new QLabel(fra_sum);
    lab_checksum->setTextFormat(Qt::PlainText);
    common::view::set_text_color(lab_checksum, common::view::kDarkBlue);
    QFont big = lab_checksum->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    lab_checksum->setFont(big);
    // currentIndexChanged can report -1 when the box has no current item; cbo_eeprom_Click ignores
    // negative indexes.
    connect(cbo_eeprom, &QComboBox::currentIndexChanged, this, &frm_diag::cbo_eeprom_Click);
    // idToggled fires for the button turned off as well as the one turned on; storing only on `on`
    // stores each switch once.
    connect(unused_group_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) opt_unused_Click(id);
    });
    connect(chk_4digits, &QCheckBox::toggled, this, &frm_diag::chk_4digits_Click);
    connect(cmd_checksum, &QPushButton::clicked, this, &frm_diag::cmd_checksum_Click);

    auto* grid = new QGridLayout(fra_sum);
    grid->addWidget(lab_eeprom, 0, 0);
    grid->addWidget(cbo_eeprom, 0, 1, 1, 2);
    grid->addWidget(lab_unused, 1, 0);
    grid->addWidget(opt_unused[0], 1, 1);
    grid->addWidget(opt_unused[1], 1, 2);
    grid->addWidget(chk_4digits, 2, 0, 1, 3);
    grid->addWidget(cmd_checksum, 3, 0);
    grid->addWidget(lab_checksum, 3, 1, 1, 2);
}

void frm_diag::Form_Load() {
    common::Module& m = ctx_.module;
    const int mode = m.diag_mode;
    if (mode == common::kDiagSumWrite || mode == common::kDiagSumRead) {
        // The stored options as the settings file left them (each within its range there);
        // the change handlers store the same values again.
        const int size_idx = m.eeprom_size_idx;
        const int fill = m.unused_fill;
        const int four = m.sum_4digits;
        {
            // Without the blocker, adding the first item would make index 0 current and store 0
            // over the saved size before setCurrentIndex runs.
            const QSignalBlocker quiet(cbo_eeprom);
            for (const char* entry : kEepromSizes) cbo_eeprom->addItem(latin1(entry));
        }
        lab_checksum->clear();
        cbo_eeprom->setCurrentIndex(size_idx);
        // When size_idx is 0, setCurrentIndex changes nothing and sends no signal, so this call
        // stores the index; when a signal did fire, store_option sees an equal value and stays
        // silent.
        cbo_eeprom_Click(cbo_eeprom->currentIndex());
        // A fill other than 0 or 1 leaves both buttons unchecked.
        if (fill == 0 || fill == 1) opt_unused[std::size_t(fill)]->setChecked(true);
        chk_4digits->setChecked(four == 1);
        // toggled fires only on a change, so with four == 0 the box stays unchecked and only this
        // call runs the handler.
        chk_4digits_Click(four == 1);
    }
    switch (mode) {
        case common::kDiagHexLayout:
            fra_save_hex->show();
            cmd_ok->setText(QStringLiteral("OK"));
            break;
        case common::kDiagSerialRun:
            // Loads serial_no from bytes 12 to 15 of image 1 before the box shows it.
            windows_.get_sn(1);
            txt_sn->setText(text_of(number_text(m.serial_no)));
            fra_auto->show();
            // cmd_run was hidden with the frames in the constructor, so only this mode brings it
            // back.
            cmd_run->show();
            cmd_ok->setText(QStringLiteral("CANCEL"));
            break;
        case common::kDiagSumWrite:
        case common::kDiagSumRead:
            fra_sum->setTitle(mode == common::kDiagSumWrite
                                  ? QStringLiteral("[ WRITE ] Checksum of programmer")
                                  : QStringLiteral("[ READ ] Checksum of programmer"));
            fra_sum->show();
            cmd_ok->setText(QStringLiteral("EXIT"));
            break;
        default:
            // No other mode opens the dialog; should one, OK still closes it.
            cmd_ok->setText(QStringLiteral("OK"));
            break;
    }
    cmd_ok->show();
}

// ---------------------------------------------------------------- checksum (modes 5, 6)

void frm_diag::cbo_eeprom_Click(int index) {
    // Example: clearing the box reports -1, which leaves eeprom_size_idx as it was.
    if (index >= 0) store_option(ctx_.module.eeprom_size_idx, index);
}

void frm_diag::opt_unused_Click(int index) {
    store_option(ctx_.module.unused_fill, index);
}

void frm_diag::chk_4digits_Click(bool checked) {
    store_option(ctx_.module.sum_4digits, checked ? 1 : 0);
}

void frm_diag::store_option(int& option, int value) {
    // An unchanged value neither stores nor calls settings_changed; the callback is optional and
    // skipped when empty.
    if (option == value) return;
    option = value;
    if (ctx_.settings_changed) ctx_.settings_changed();
}

void frm_diag::cmd_checksum_Click() {
    // The images, not the windows: a VERIFY reads read_buf anew without redrawing the READ
    // window.
    const common::Module& m = ctx_.module;
    // SUM on the WRITE side sums write_buf; any other mode here sums read_buf.
    const common::EdidImage& img = m.diag_mode == common::kDiagSumWrite ? m.write_buf : m.read_buf;
    lab_checksum->setText(text_of(
        programmer_checksum(img, m.eeprom_size_idx, m.unused_fill, chk_4digits->isChecked())));
}

// ---------------------------------------------------------------- production run (mode 2)

void frm_diag::step_serial(bool up) {
    auto_msg_.set({});
    // The box stays unchanged when the step is refused; the limit's message goes to the message
    // box instead.
    const double n = serial_box_value(txt_sn->text().toStdString());
    const SerialStep step = up ? serial_add(n) : serial_sub(n);
    if (step.value) {
        txt_sn->setText(text_of(number_text(*step.value)));
    } else {
        auto_msg_.set(step.message);
    }
}

void frm_diag::cmd_add_Click() {
    step_serial(true);
}

void frm_diag::cmd_sub_Click() {
    step_serial(false);
}

void frm_diag::cmd_run_Click() {
    auto_msg_.set({});
    lab_pass->clear();
    lab_pass_sn->clear();
    if (!chk_write->isChecked() && !chk_verify->isChecked()) return;
    // Both stay disabled for the whole run, so it can be neither restarted nor closed before the
    // result is in.
    cmd_run->setEnabled(false);
    cmd_ok->setEnabled(false);
    std::optional<QString> log_failure;
    {
        // One exchange for the whole run, its pause included: nothing but this dialog takes
        // input until the run is over.
        link::Link::Exchange exchange(ctx_.link);
        ctx_.link.process_events();

        session::RunRequest request;
        request.write = chk_write->isChecked();
        request.verify = chk_verify->isChecked();
        request.serial_no = serial_box_value(txt_sn->text().toStdString());
        // Tells the run whether write_buf holds an image that the WRITE window loaded.
        request.has_image = windows_.write_image_valid();
        const ProductionRun run = session::production_run(ctx_.link, ctx_.gen.edid_src, ctx_.module,
                                                          request, transfers_, *this);
        // The run's VERIFY read the sink into read_buf: what COMP marked no longer holds.
        const bool verified = request.verify && (run.failed_step == RunStep::None ||
                                                 run.failed_step == RunStep::Verify);
        if (verified) windows_.clear_marks();

        const bool pass = run.pass;
        lab_pass->setText(pass ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
        lab_pass_sn->setText(text_of(number_text(run.serial_no)));
        for (QLabel* l : {lab_pass, lab_pass_sn})
            common::view::set_text_color(l,
                                         pass ? common::view::kDarkGreen : common::view::kDarkRed);
        // cmd_add_Click goes through step_serial, which first clears the message box, so a passing
        // run with Auto SN set leaves no run messages shown.
        if (pass && chk_auto_sn->isChecked()) cmd_add_Click();
        // Every run that gets past the check-box test appends its line; append returns the failure
        // text when the log cannot be written.
        log_failure = ProductionLog(log_path()).append(run);
        // Adds one to runs_passed_ or runs_failed_, depending on the result.
        ++(pass ? runs_passed_ : runs_failed_);
        show_runs();
        cmd_run->setEnabled(true);
        cmd_ok->setEnabled(true);
    }
    // A log that cannot be written does not change the run; the box comes once the run is
    // over, and once per opening, so that a production line is not stopped at every unit.
    if (log_failure && !log_failure_told_) {
        log_failure_told_ = true;
        ctx_.ui.message(common::cannot_write_text(log_path(), {false, *log_failure}),
                        common::MsgIcon::Critical, common::MsgButtons::Ok);
    }
}

QString frm_diag::log_path() const {
    // The log file named kProductionLogName inside data_folder.
    return QDir(ctx_.data_folder).filePath(QString::fromLatin1(kProductionLogName));
}

void frm_diag::show_runs() {
    lab_runs->setText(
        QStringLiteral("Runs: %1 passed, %2 failed").arg(runs_passed_).arg(runs_failed_));
}

void frm_diag::cmd_log_Click() {
    // Opens the folder rather than the log file; a false return brings a message naming the folder
    // in native separators.
    if (!open_folder(ctx_.data_folder))
        ctx_.ui.message(
            QStringLiteral("Can not open ") + QDir::toNativeSeparators(ctx_.data_folder),
            common::MsgIcon::Critical, common::MsgButtons::Ok);
}

void frm_diag::set_message(const common::Text& text) {
    auto_msg_.set(text);
}

void frm_diag::append_message(const common::Text& text) {
    auto_msg_.append(text);
}

void frm_diag::set_ok_enabled(bool on) {
    cmd_ok->setEnabled(on);
}

void frm_diag::write_begins() {
    // The run is driven by the main window's WRITE, so that side is told to stay busy.
    transfers_.keep_write_busy();
}

// ---------------------------------------------------------------- closing

void frm_diag::cmd_ok_Click() {
    common::Module& m = ctx_.module;
    // Button 0 (simple type) stores 1, any other choice stores 2.
    if (m.diag_mode == common::kDiagHexLayout) m.hex_type = opt_hex_type[0]->isChecked() ? 1 : 2;
    // A run's serial number and checksum leave write_buf: it holds what the window shows.
    if (m.diag_mode == common::kDiagSerialRun) windows_.win2buff(1);
    m.diag_mode = common::kDiagIdle;
    // Must be set before done(), so that any close event the dialog receives while finishing is
    // let through by closeEvent.
    closing_ = true;
    done(QDialog::Accepted);
}

void frm_diag::closeEvent(QCloseEvent* e) {
    // Only the dialog's own button closes it: a window manager's close request is refused.
    if (closing_) {
        QDialog::closeEvent(e);
    } else {
        e->ignore();
    }
}

// Empty, so neither Escape nor any other path that calls reject() closes the dialog or resets
// diag_mode.
void frm_diag::reject() {}

void show_frm_diag(common::view::Context& ctx, EdidWindows& windows, EdidTransfers& transfers,
                   int mode, QWidget* owner) {
    // Set before construction, because the constructor's Form_Load reads diag_mode.
    ctx.module.diag_mode = mode;
    // A local dialog, so counters, log_failure_told_ and options start fresh at each call, and the
    // dialog is destroyed when exec returns.
    frm_diag dialog(ctx, windows, transfers, owner);
    dialog.exec();
}

}  // namespace velmar::edid::view
