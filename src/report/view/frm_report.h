#pragma once

#include <QDialog>

#include "common/module.h"
#include "common/text.h"
#include "common/ui.h"
#include "report/build_report.h"

class QPlainTextEdit;
class QPushButton;

namespace velmar::report::view {

// The system's time and date texts and decimal separator for a report.
ReportStamp system_stamp();

// The "EDID Report" window: the text analysis of the decode image, with Save
// and Exit. Built once per opening; the decode image cannot change while it is
// open, because it is modal.
class frm_report : public QDialog {
    Q_OBJECT
  public:
    frm_report(common::Module& module, common::Ui& ui, QWidget* parent = nullptr);

    // Builds the report and enables Save and Exit. Tests pass a fixed stamp.
    void Form_Load(const ReportStamp& stamp = system_stamp());
    void cmd_save_Click();
    void cmd_exit_Click();

    const common::Text& report_text() const { return report_text_; }
    // The folder the save dialog starts in (the program's folder, or home).
    void set_folder(const QString& folder) { folder_ = folder; }

    QPlainTextEdit* txt_report = nullptr;
    QPushButton* cmd_save = nullptr;
    QPushButton* cmd_exit = nullptr;

  private:
    common::Module& module_;
    common::Ui& ui_;
    common::Text report_text_;
    QString folder_;
};

// The Report button of the translate view: opens the report window modally over
// `parent` for the decode image of `module`; returns when it is closed. Its save dialog
// starts in `folder`.
void cmd_edid_report_Click(QWidget* parent, common::Module& module, common::Ui& ui,
                           const QString& folder);

}  // namespace velmar::report::view
