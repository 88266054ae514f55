/*
 * Shows the EDID report in a modal dialog. The constructor lays out a read-only, unwrapped
 * monospace text view above Save and Exit buttons, and both buttons stay disabled until Form_Load
 * has built the report from the module and a time stamp. Save asks the Ui object for a file name,
 * confirms an overwrite and writes the kept text. cmd_edid_report_Click creates the window on the
 * stack and loads it before exec.
 */
#include "report/view/frm_report.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/decimal_separator.h"
#include "common/time_texts.h"
#include "common/view/caption.h"
#include "report/report_file.h"

namespace velmar::report::view {

// One call gives both the time and the date texts, so they come from the same reading.
ReportStamp system_stamp() {
    const common::TimeDateTexts now = common::time_date_texts();
    return {now.time, now.date, common::decimal_separator()};
}

frm_report::frm_report(common::Module& module, common::Ui& ui, QWidget* parent)
    : QDialog(parent), module_(module), ui_(ui) {
    setWindowTitle(QStringLiteral("EDID Report"));
    txt_report = new QPlainTextEdit(this);
    txt_report->setReadOnly(true);
    txt_report->setLineWrapMode(QPlainTextEdit::NoWrap);
    txt_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    txt_report->setFont(font);
    txt_report->setPlainText(QStringLiteral("Parsing ..."));

    cmd_save = new QPushButton(QStringLiteral("Save"), this);
    cmd_exit = new QPushButton(QStringLiteral("Exit"), this);
    // report_text_ stays empty until Form_Load runs, so neither button can act before there is a
    // report.
    cmd_save->setEnabled(false);
    cmd_exit->setEnabled(false);
    // A push button in a QDialog is auto-default unless told otherwise, so Enter would otherwise
    // press Save or Exit.
    cmd_save->setAutoDefault(false);
    cmd_exit->setAutoDefault(false);
    connect(cmd_save, &QPushButton::clicked, this, &frm_report::cmd_save_Click);
    connect(cmd_exit, &QPushButton::clicked, this, &frm_report::cmd_exit_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmd_save);
    buttons->addWidget(cmd_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txt_report);
    layout->addLayout(buttons);
    resize(720, 640);
}

void frm_report::Form_Load(const ReportStamp& stamp) {
    // The text is kept because Save later writes this same text.
    report_text_ = build_report(module_, stamp);
    // The widget keeps line ends as plain line feeds; the saved file has CR LF.
    txt_report->setPlainText(common::view::shown_text(report_text_));
    cmd_save->setEnabled(true);
    cmd_exit->setEnabled(true);
}

void frm_report::cmd_save_Click() {
    // Cancelling ends the save silently; a file that cannot be written is told with
    // the system's reason, so that nobody takes the report for saved. The window
    // stays as it is either way.
    for (;;) {
        common::FileDialogSpec spec;
        spec.title = QStringLiteral("Save EDID Report");
        spec.filter = QStringLiteral("*.txt|*.txt");
        spec.filter_index = 1;
        spec.init_dir = folder_;
        spec.file_name = QString();
        const auto chosen = ui_.show_save(spec);
        // No choice at all, or an empty name, counts as cancelling.
        if (!chosen || chosen->file_name.isEmpty()) return;
        const QString path = report_file_name(chosen->file_name);
        if (QFileInfo::exists(path)) {
            const common::Answer a =
                ui_.message(path + QStringLiteral(" exists. Overwrite it ?"), common::MsgIcon::None,
                            common::MsgButtons::YesNoCancel);
            // No reopens the file dialog for another name; Cancel or any other answer ends the
            // save.
            if (a == common::Answer::No) continue;
            if (a != common::Answer::Yes) return;
        }
        const common::SaveResult saved = write_report_file(path, report_text_);
        if (!saved.ok)
            ui_.message(common::cannot_write_text(path, saved), common::MsgIcon::Critical,
                        common::MsgButtons::Ok);
        // Each Save makes one write attempt, whether or not it works.
        return;
    }
}

void frm_report::cmd_exit_Click() {
    done(QDialog::Accepted);
}

void cmd_edid_report_Click(QWidget* parent, common::Module& module, common::Ui& ui,
                           const QString& folder) {
    // exec blocks until the dialog ends, so the stack object lives as long as it is used.
    frm_report window(module, ui, parent);
    window.set_folder(folder);
    window.setWindowModality(Qt::ApplicationModal);
    // The report is built before exec, so the window first appears with its text and enabled
    // buttons.
    window.Form_Load();
    window.exec();
}

}  // namespace velmar::report::view
