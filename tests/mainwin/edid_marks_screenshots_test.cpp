// Screenshots for the documentation of the EDID workspace's marks and production log, taken
// at the window's smallest size against velmar-sim: VELMAR_SCREENSHOTS=<folder>
// writes them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include "edid/checksum.h"
#include "edid/serial.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "mainwin/frm_main.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"

namespace velmar::mainwin {
namespace {

using test::spin_until;

TEST(EdidMarksScreenshots, CompareMarksAndProgrammerDialogLog) {
    const QString out = qEnvironmentVariable("VELMAR_SCREENSHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMAR_SCREENSHOTS to a folder to take them";
    test::SimProcess sim;
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    test::ProgramFolder folder(true, 1, sim.path());
    test::ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    w.resize(w.minimumSize());
    spin_until([] { return false; }, 200);  // let the layout settle
    QDir().mkpath(out);

    // The sink's EDID read, and a file of the same EDID for serial number 1001 opened on the
    // WRITE side: COMP marks bytes 12 to 15 and the block 0 checksum.
    w.cmd_edid->click();
    auto& panel = *w.edid_panel();
    panel.transfers->cmd_read_Click();
    common::EdidImage unit = w.module.read_buf;
    edid::set_sn(unit, 1001);
    edid::cal_checksum(unit);
    const QString bin = folder.path() + "/unit1001.bin";
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(unit.data()), 256);
    }
    ui.files.push_back(common::FileDialogResult{bin, 1});
    panel.files->cmd_load_Click();
    panel.transfers->cmd_compare_Click();
    ASSERT_FALSE(panel.edid_windows->txt_write->extraSelections().isEmpty());
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-edid-marks.png"));

    // The programmer dialog after two production runs that passed, "Auto SN." ticked.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<edid::view::frm_diag*>(QApplication::activeModalWidget());
        if (!d) return;
        d->txt_sn->setText(QStringLiteral("1001"));
        d->chk_auto_sn->setChecked(true);
        d->cmd_run->click();
        d->cmd_run->click();
        spin_until([] { return false; }, 100);
        EXPECT_TRUE(d->grab().save(out + "/programmer-dialog-log.png"));
        d->cmd_ok->click();
    });
    panel.edid_windows->cmd_w_auto->click();
}

}  // namespace
}  // namespace velmar::mainwin
