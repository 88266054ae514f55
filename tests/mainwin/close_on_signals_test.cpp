#include "mainwin/close_on_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "common/settings_file.h"
#include "common/view/caption.h"
#include "decoder/view/translate_view.h"
#include "link/fake_device.h"
#include "mainwin/frm_main.h"
#include "report/view/frm_report.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace velmar::mainwin {
namespace {

using test::spin_until;

int lines_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count("\r\n")) : -1;
}

// A shown main window with the signal handlers on, and what its shut-down leaves.
struct SignalledWindow {
    SignalledWindow() {
        w.pre_files.entries[0] = QStringLiteral("/edid/kept.hex");
        QObject::connect(&closer, &CloseOnSignals::closed, [this] { ++closed; });
        w.show();
    }
    common::Settings stored() const { return common::read_settings(folder.settings()); }

    test::ProgramFolder folder;
    test::ScriptedUi ui;
    frm_main w{folder.path(), ui};
    CloseOnSignals closer{w};
    int closed = 0;
};

TEST(CloseOnSignals, StopSignalsCloseTheWindowAndWriteTheSettings) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        SignalledWindow s;
        ASSERT_TRUE(s.closer.ok());
        ASSERT_FALSE(QFile::exists(s.folder.settings()));
        ASSERT_EQ(::kill(::getpid(), sig), 0);
        ASSERT_TRUE(spin_until([&] { return s.closed > 0; })) << "the process lives on";
        EXPECT_FALSE(s.w.isVisible());
        EXPECT_EQ(lines_of(s.folder.settings()), 14);
        EXPECT_EQ(s.stored().pre_files[0], "/edid/kept.hex");
        EXPECT_EQ(s.closed, 1);
    }
}

// A modal window open over the main window would keep the program running: it goes too.
TEST(CloseOnSignals, ADialogOpenOverTheWindowIsClosedWithIt) {
    SignalledWindow s;
    bool dialog_shown = false;
    QTimer::singleShot(0, [&] {
        dialog_shown = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget());
        ::kill(::getpid(), SIGTERM);
    });
    // Only a stop for a broken test: the signal must end the dialog long before.
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget()))
            d->cmd_exit->click();
    });
    fallback.start(10000);
    s.w.translate_view()->cmd_edid_report_Click();  // returns when the dialog has gone
    EXPECT_TRUE(dialog_shown);
    EXPECT_TRUE(fallback.isActive()) << "the dialog ended on the signal, not on the stop";
    ASSERT_TRUE(spin_until([&] { return s.closed > 0; }));
    EXPECT_FALSE(s.w.isVisible());
    EXPECT_EQ(lines_of(s.folder.settings()), 14);
}

// During an exchange the close is held, as a click on the close box is; the shut-down
// runs once the exchange is over.
TEST(CloseOnSignals, DuringAnExchangeTheCloseWaitsForItsEnd) {
    SignalledWindow s;
    s.w.link().set_device(std::make_unique<test::FakeDevice>());  // opens, never answers
    s.w.link().set_com_port(1);
    s.w.link().set_comm();
    ASSERT_TRUE(s.w.link().port_open());
    bool visible_during = false;
    bool written_during = true;
    QTimer::singleShot(30, [&] {
        ::kill(::getpid(), SIGTERM);
        QCoreApplication::processEvents();
        visible_during = s.w.isVisible();
        written_during = QFile::exists(s.folder.settings());
    });
    s.w.cmd_about_Click();
    EXPECT_TRUE(common::view::caption(s.w.lab_about).endsWith("Hardware F/W is unknown."))
        << "the exchange ran out";
    EXPECT_TRUE(visible_during);
    EXPECT_FALSE(written_during);
    ASSERT_TRUE(spin_until([&] { return s.closed > 0; })) << "the held close ran afterwards";
    EXPECT_FALSE(s.w.isVisible());
    EXPECT_EQ(s.stored().com_port, 1);
    EXPECT_EQ(lines_of(s.folder.settings()), 14);
}

}  // namespace
}  // namespace velmar::mainwin
