// The settings file follows each change of a value it keeps, so that a lost display, a kill
// or a crash loses no choice; the close still writes it, the same whole file.

#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/settings_file.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "edid/view/previous_files.h"
#include "mainwin/frm_main.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace velmar::mainwin {
namespace {

using test::ProgramFolder;
using test::ScriptedUi;

QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An EDID file in the folder, for OPEN.
QString edid_file(const ProgramFolder& folder) {
    const QString path = folder.path() + "/panel.bin";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(256, '\0'));
    return path;
}

// The settings file as it stands while the programmer dialog shows, after `change` there.
QByteArray in_sum_dialog(frm_main& w, const ProgramFolder& folder,
                         const std::function<void(edid::view::frm_diag&)>& change) {
    QByteArray during;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<edid::view::frm_diag*>(QApplication::activeModalWidget());
        if (!d) return;
        change(*d);
        during = read_all(folder.settings());
        d->cmd_ok->click();
    });
    auto* windows = w.edid_panel()->edid_windows;
    windows->cmd_sum_write->setEnabled(true);
    windows->cmd_sum_write->click();
    return during;
}

TEST(SettingsOnChange, EachChangeWritesTheFileTheCloseWrites) {
    struct Case {
        const char* name;
        // Makes the change and gives the settings file as it stands right after it.
        std::function<QByteArray(frm_main&, ProgramFolder&, ScriptedUi&)> change;
        std::function<bool(const common::Settings&)> holds_it;
    } cases[] = {
        {"a port picked from the list (that does not open)",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi& ui) {
             QByteArray during_box;
             // COM5 names a device that is not there, so that the open fails here too.
             QFile::link(folder.path() + "/no-such-device", folder.path() + "/COM5");
             ui.on_message = [&](const QString&) { during_box = read_all(folder.settings()); };
             w.cbo_com->setCurrentIndex(4);
             emit w.cbo_com->activated(4);
             EXPECT_FALSE(during_box.isEmpty()) << "the failure box showed";
             return during_box;
         },
         [](const common::Settings& s) { return s.com_port == 5; }},
        {"a file opened",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi& ui) {
             ui.files.push_back(common::FileDialogResult{edid_file(folder), 1});
             w.edid_panel()->files->cmd_load_Click();
             return read_all(folder.settings());
         },
         [](const common::Settings& s) { return s.pre_files[0].endsWith("/panel.bin"); }},
        {"a missing previous file clicked",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi&) {
             w.edid_panel()->files->lab_pre_f_Click(1);
             return read_all(folder.settings());
         },
         [](const common::Settings& s) {
             return s.pre_files[1] == "/edid/third.hex" && s.pre_files[2].isEmpty();
         }},
        {"the EEPROM size",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi&) {
             return in_sum_dialog(
                 w, folder, [](edid::view::frm_diag& d) { d.cbo_eeprom->setCurrentIndex(2); });
         },
         [](const common::Settings& s) { return s.eeprom_size_idx == 2; }},
        {"the fill of unused bytes",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi&) {
             return in_sum_dialog(w, folder,
                                  [](edid::view::frm_diag& d) { d.opt_unused[1]->click(); });
         },
         [](const common::Settings& s) { return s.unused_fill == 1; }},
        {"the lower four digits",
         [](frm_main& w, ProgramFolder& folder, ScriptedUi&) {
             return in_sum_dialog(w, folder,
                                  [](edid::view::frm_diag& d) { d.chk_4digits->click(); });
         },
         [](const common::Settings& s) { return s.sum_4digits == 1; }},
    };
    for (const auto& c : cases) {
        ProgramFolder folder;
        common::Settings before;
        before.pre_files[0] = "/edid/first.hex";
        before.pre_files[1] = folder.path() + "/gone.hex";
        before.pre_files[2] = "/edid/third.hex";
        ASSERT_TRUE(common::write_settings(folder.settings(), before));
        ScriptedUi ui;
        auto w = std::make_unique<frm_main>(folder.path(), ui);
        w->show();
        EXPECT_EQ(common::read_settings(folder.settings()), before)
            << c.name << ": start-up writes nothing";

        const QByteArray on_change = c.change(*w, folder, ui);
        EXPECT_TRUE(c.holds_it(common::read_settings(folder.settings()))) << c.name;
        EXPECT_EQ(common::read_settings(folder.settings()), w->settings()) << c.name;

        // The window goes without its close: the file keeps the change. Then the close,
        // which writes the same whole file.
        w->Form_Unload();
        EXPECT_EQ(read_all(folder.settings()), on_change) << c.name;
    }
}

// The program killed after a change, as when the display goes first and the program dies
// with it: the file holds the change. The child is this test again, with the folder given.
TEST(SettingsOnChange, KeptAfterAKill) {
    const QString child_folder = qEnvironmentVariable("VELMAR_TEST_KILLED_FOLDER");
    if (!child_folder.isEmpty()) {
        ScriptedUi ui;
        frm_main w(child_folder, ui);
        w.show();
        w.cbo_com->setCurrentIndex(2);
        emit w.cbo_com->activated(2);
        ui.files.push_back(common::FileDialogResult{child_folder + "/panel.bin", 1});
        w.edid_panel()->files->cmd_load_Click();
        ::raise(SIGKILL);
    }
    ProgramFolder folder;
    edid_file(folder);
    QFile::link(folder.path() + "/no-such-device", folder.path() + "/COM3");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELMAR_TEST_KILLED_FOLDER", folder.path());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2").arg(info->test_suite_name(), info->name())});
    ASSERT_TRUE(child.waitForFinished(120000));
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), SIGKILL);

    const common::Settings s = common::read_settings(folder.settings());
    EXPECT_EQ(s.com_port, 3);
    EXPECT_EQ(s.pre_files[0], folder.path() + "/panel.bin");
}

}  // namespace
}  // namespace velmar::mainwin
