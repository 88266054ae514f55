/*
 * Tests the main window frm_main as a whole: start-up from a program folder (timing table, stored
 * settings, stored port), the port list and the devices it names, the shell's panel buttons, logo,
 * key handling and layout, the translate view, which folder each user gets, the About exchange,
 * and the shut-down that writes the settings. Each test builds a test::ProgramFolder and a
 * ScriptedUi; the window shows its message boxes and file dialogs through the ScriptedUi, so the
 * tests read them from ui.messages and ui.dialogs and answer file dialogs from ui.files. Tests
 * that need a generator start velmar-sim and skip when it does not start; others put a FakeDevice
 * into the link with set_device, then set_com_port and set_comm open it. Several tests ask for a
 * close from a timer that fires inside an exchange's wait, and check that it is held until the
 * exchange ends.
 */
#include "mainwin/frm_main.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "common/settings_file.h"
#include "common/view/caption.h"
#include "common/view/colours.h"
#include "decoder/view/translate_view.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "edid/view/previous_files.h"
#include "link/fake_device.h"
#include "panels/view/autorun_config.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"
#include "panels/view/panel_control.h"
#include "panels/view/pattern_select.h"
#include "panels/view/status_frame.h"
#include "panels/view/timing_select.h"
#include "report/view/frm_report.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"

namespace velmar::mainwin {
namespace {

using common::view::back_color;
using common::view::button_face;
using common::view::caption;
using test::ScriptedUi;
using test::SimProcess;

// Gives an empty array when the file cannot be opened, so a missing file and an empty one compare
// alike; the byte-for-byte checks below therefore also need the file to exist.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

using Folder = test::ProgramFolder;
using test::spin_until;

// What the window shows, inside the scroll area that is its central widget.
QWidget* content_of(const frm_main& w) {
    // The window's central widget is taken to be a QScrollArea; size hints come from the widget
    // inside it, because the scroll area itself can shrink below what its layout needs.
    return qobject_cast<QScrollArea*>(w.centralWidget())->widget();
}

// Collects the texts in their order so that a whole combo box compares against one QStringList in
// a single EXPECT_EQ.
QStringList combo_items(const QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// A default folder, with its table and no stored settings, starts without a single message box;
// the lists are filled from the table and no port is open or chosen.
TEST(FrmMainStartUp, InitialStateListsAndFixedTexts) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);

    // On failure the texts of all unexpected boxes are printed, joined by "|".
    EXPECT_TRUE(ui.messages.empty()) << ui.texts().join("|").toStdString();
    EXPECT_EQ(w.gen.panel, 254);
    EXPECT_EQ(w.gen.cur_timing, 254);
    EXPECT_EQ(w.gen.cur_pattern, 254);
    EXPECT_EQ(w.module.diag_mode, common::kDiagIdle);
    EXPECT_EQ(w.gen.edid_src, 1);
    EXPECT_FALSE(w.logo_hidden);
    EXPECT_FALSE(w.img_logo->isHidden());
    EXPECT_FALSE(w.link().port_open());
    EXPECT_EQ(w.cbo_com->currentIndex(), -1) << "no stored port: none selected";

    EXPECT_EQ(
        combo_items(w.cbo_com),
        QStringList({"COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:"}));
    // 31 intervals: the test checks the first eight, the three at index 14 to 16 and the last, not
    // every entry.
    const QStringList iv = combo_items(w.autorun()->cbo_interval);
    ASSERT_EQ(iv.size(), 31);
    EXPECT_EQ(iv.mid(0, 8), QStringList({"5", "10", "15", "20", "25", "30", "40", "50"}));
    EXPECT_EQ(iv.mid(14, 3), QStringList({"120", "150", "180"}));
    EXPECT_EQ(iv.back(), "600");

    EXPECT_EQ(w.gen.timing_count, 40);
    EXPECT_EQ(w.gen.pattern_count, 48);
    EXPECT_EQ(w.desk()->lstv_timing->topLevelItemCount(), 40);
    EXPECT_EQ(w.autorun()->cbo_timing->count(), 40);
    EXPECT_EQ(w.gen.lstv_timing_sub.size(), 40u);
    EXPECT_EQ(w.desk()->lstv_pattern->topLevelItemCount(), 48);
    EXPECT_EQ(w.autorun()->cbo_pattern->count(), 48);
    // Row 6 of the timing list and item 6 of the autorun combo show the same text, so both are
    // filled from the same table in the same order.
    EXPECT_EQ(w.desk()->lstv_timing->topLevelItem(6)->text(0),
              w.autorun()->cbo_timing->itemText(6));
    EXPECT_EQ(w.desk()->lstv_timing->currentItem(), w.desk()->lstv_timing->topLevelItem(0));

    // Each of the 32 autorun rows is numbered from 1 with a leading space, has empty columns 1 and
    // 2 and "0" in column 3; the first, ninth and last rows stand for the rest.
    ASSERT_EQ(w.autorun()->lstv_auto->topLevelItemCount(), 32);
    for (int i : {0, 8, 31}) {
        const QTreeWidgetItem* it = w.autorun()->lstv_auto->topLevelItem(i);
        EXPECT_EQ(it->text(0), QString(" %1").arg(i + 1));
        EXPECT_EQ(it->text(1), "");
        EXPECT_EQ(it->text(2), "");
        EXPECT_EQ(it->text(3), "0");
    }

    // The captions keep CR LF line ends, so each check spells them out: the start, a run of empty
    // lines in the middle, and the end of the setup text.
    const QString setup = caption(w.panel_control()->lab_setup);
    EXPECT_TRUE(setup.startsWith("Press [Download] to download VELMAR system status.\r\n"));
    EXPECT_TRUE(
        setup.contains("default status.\r\n\r\n\r\n\r\nOutput Format = \r\n\r\nHDCP =\r\n"));
    EXPECT_TRUE(setup.endsWith("My Favorite = \r\n\r\nSystem Reset = "));
    EXPECT_TRUE(caption(w.timing_select()->lab_hori)
                    .contains("\r\n\r\nPulse Delay:         pix,          us\r\n\r\n"));
    EXPECT_TRUE(caption(w.timing_select()->lab_hori).endsWith("   Frequence:         KHz\r\n\r\n"));
    EXPECT_TRUE(
        caption(w.timing_select()->lab_vert).endsWith("   Frequence:         Hz(frame)\r\n\r\n"));
    EXPECT_EQ(w.windowTitle(), "VELMAR ");
    EXPECT_EQ(w.lab_zo_ver->text(), "v11");

    EXPECT_TRUE(w.fra_about->isHidden());
    EXPECT_TRUE(w.previous_files()->fra_pre_f->isHidden());
    // Every panel control starts hidden; a failure names its class.
    for (QWidget* c : w.panel_controls())
        EXPECT_TRUE(c->isHidden()) << c->metaObject()->className();
}

// A table that is missing or ends early gives exactly one box naming timing_pattern.ini, keeps
// whatever was read, and start-up still goes on. In "short" the count line promises 3 timings but
// one row follows, so 1 timing and no patterns; in "malformed pattern count" the timing count is 0
// and the pattern count is not a number, so both stay 0.
TEST(FrmMainStartUp, TableNotReadWholeGivesWhatWasReadAndOneMessage) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no table file
        int timings, patterns;
    } cases[] = {
        {"missing", nullptr, 0, 0},
        {"short", "3\r\n\"[01] A\",800,640,16,96,NEG,525,480,10,2,NEG,25.175\r\n", 1, 0},
        {"malformed pattern count", "0\r\nmany\r\n\"[01] P\"\r\n", 0, 0},
    };
    for (const auto& c : cases) {
        // A folder without a table file, so each case writes the table it needs, or none.
        Folder folder(false);
        if (c.content) {
            QFile f(folder.path() + "/timing_pattern.ini");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        ScriptedUi ui;
        frm_main w(folder.path(), ui);
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_TRUE(ui.messages[0].text.contains("timing_pattern.ini")) << c.name;
        EXPECT_EQ(w.gen.timing_count, c.timings) << c.name;
        EXPECT_EQ(w.gen.pattern_count, c.patterns) << c.name;
        EXPECT_EQ(w.desk()->lstv_timing->topLevelItemCount(), c.timings) << c.name;
        EXPECT_EQ(static_cast<int>(w.gen.lstv_timing_sub.size()), c.timings) << c.name;
        EXPECT_EQ(w.autorun()->cbo_pattern->count(), c.patterns) << c.name;
        // The 32 autorun rows are built after the table is read, so their presence shows start-up
        // ran past the failure.
        EXPECT_EQ(w.autorun()->lstv_auto->topLevelItemCount(), 32)
            << c.name << ": start-up went on";
    }
}

// The folder stores COM3 and links it to the simulator: the constructor opens the port before
// show(), colours Connect green and leaves Disconnect plain, and shows no box.
TEST(FrmMainStartUp, StoredPortOpensBeforeTheWindowShowsAndNothingIsSent) {
    SimProcess sim;
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    Folder folder(true, 3, sim.path());
    ASSERT_TRUE(folder.com->ok());
    ScriptedUi ui;
    frm_main w(folder.path(), ui);

    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.link().port_open());
    EXPECT_EQ(w.link().com_port(), 3);
    EXPECT_EQ(w.cbo_com->currentText(), "COM3:");
    EXPECT_EQ(back_color(w.cmd_conn), QColor(0, 255, 0));
    EXPECT_EQ(back_color(w.cmd_disconn), button_face());
    EXPECT_TRUE(ui.messages.empty());
    w.show();
    // After show() the simulator logs no word within the wait, so opening the port at start-up
    // sends nothing.
    EXPECT_TRUE(sim.wait_log(1, 300).isEmpty()) << "start-up sends nothing to the generator";
}

// A stored port whose link leads to no device: one box without icon, with the system's reason in
// its informative text, a red Disconnect, and a start-up that still loads all 40 timings.
TEST(FrmMainStartUp, PortThatCannotOpenShowsTheBoxAndARedDisconnect) {
    Folder folder(true, 2, QStringLiteral("/nonexistent/velmar-tty"));
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "RS232 can not work on COM 2: !");
    EXPECT_EQ(ui.messages[0].icon, common::MsgIcon::None);
    EXPECT_TRUE(ui.messages[0].informative.startsWith("No such device: /nonexistent/velmar-tty.\n"))
        << ui.messages[0].informative.toStdString();
    EXPECT_FALSE(w.link().port_open());
    EXPECT_EQ(back_color(w.cmd_disconn), QColor(255, 0, 0));
    EXPECT_EQ(back_color(w.cmd_conn), button_face());
    EXPECT_EQ(w.gen.timing_count, 40) << "start-up goes on";
}

// Each port entry names the device behind it in its tooltip, the label beside the list
// names the chosen one, and opening the list looks at the system's ports again.
TEST(FrmMainPorts, EntriesNameTheirDevicesAndTheListLooksAgainWhenItOpens) {
    // COM2 leads to /dev/null, which opens but is no serial line; the box's informative text says
    // so, with the system's reason in brackets.
    Folder folder(true, 2, QStringLiteral("/dev/null"));  // COM2 leads to no serial line
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].informative,
              "/dev/null is not a serial device (Inappropriate ioctl for device).");
    w.show();

    // The lister returns `listed` by reference capture, so each new value of `listed` is what the
    // next opening of the list sees.
    std::vector<link::PortInfo> listed = {{"ttyS0", "/dev/ttyS0", "", false}};
    w.link().set_port_lister([&] { return listed; });
    // COM2's tooltip comes from the link in the folder, so it stays the same whatever the lister
    // reports.
    const QString com2 = "/dev/null \u00b7 link " + folder.path() + "/COM2";
    auto tooltips = [&] {
        QStringList l;
        for (int i = 0; i < w.cbo_com->count(); ++i)
            l << w.cbo_com->itemData(i, Qt::ToolTipRole).toString();
        return l;
    };
    struct Step {
        const char* name;
        std::vector<link::PortInfo> listed;
        QString com1;
    } steps[] = {
        {"BuiltInPortOnly", {{"ttyS0", "/dev/ttyS0", "", false}}, "/dev/ttyS0"},
        {"AdapterPluggedIn",
         {{"ttyS0", "/dev/ttyS0", "", false},
          {"ttyUSB0", "/dev/ttyUSB0", "USB serial adapter", true}},
         "/dev/ttyUSB0 \u00b7 USB serial adapter"},
    };
    // Showing and hiding the popup makes the window look at the ports again. With only ttyS0
    // listed COM1 names it; once the adapter is listed COM1 names the adapter with its description
    // after a middle dot. COM3 to COM8 have no device; the label still names COM2, the chosen
    // entry.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        listed = st.listed;
        w.cbo_com->showPopup();
        w.cbo_com->hidePopup();
        const QStringList t = tooltips();
        ASSERT_EQ(t.size(), 8);
        EXPECT_EQ(t[0], st.com1);
        EXPECT_EQ(t[1], com2) << "the link comes before the reported ports";
        EXPECT_EQ(t[2], "No device behind COM3");
        EXPECT_EQ(t[7], "No device behind COM8");
        EXPECT_EQ(w.lab_com_device->text(), com2);
    }

    // Picking COM1 opens the adapter, and the label names it.
    auto device = std::make_unique<test::FakeDevice>();
    test::FakeDevice* fake = device.get();
    w.link().set_device(std::move(device));
    w.cbo_com->setCurrentIndex(0);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // emits it by hand to run the window's handler.
    emit w.cbo_com->activated(0);
    EXPECT_TRUE(w.link().port_open());
    EXPECT_EQ(fake->opened_path, "/dev/ttyUSB0");
    EXPECT_EQ(w.lab_com_device->text(), "/dev/ttyUSB0 \u00b7 USB serial adapter");

    // The adapter pulled: the port closes, Disconnect turns red, and the label says that
    // nothing is behind COM1 any more.
    listed = {};
    // The adapter vanishes from the list and the device reports its loss; the close follows only
    // as events are processed, so the test spins until the port is shut.
    fake->lose();
    EXPECT_TRUE(test::spin_until([&] { return !w.link().port_open(); }));
    EXPECT_EQ(back_color(w.cmd_disconn), QColor(255, 0, 0));
    EXPECT_EQ(back_color(w.cmd_conn), button_face());
    EXPECT_EQ(w.lab_com_device->text(), "No device behind COM1");

    // A long device name never widens the layout.
    const int least_width = content_of(w)->minimumSizeHint().width();
    listed = {{"ttyUSB0", "/dev/serial/by-id/" + QString(200, u'x'), "adapter", true}};
    w.cbo_com->showPopup();
    w.cbo_com->hidePopup();
    EXPECT_TRUE(w.lab_com_device->text().endsWith("adapter"));
    EXPECT_EQ(content_of(w)->minimumSizeHint().width(), least_width);
}

// Settings written with a comma inside a path and markup-like text are read at start and written
// back byte for byte. The file is removed before the close, so the equal bytes afterwards come
// from the close writing it anew.
TEST(FrmMainShutDown, SettingsReadAtStartAreWrittenBackTheSame) {
    Folder folder;
    common::Settings s;
    s.com_port = 0;
    s.pre_files[0] = "/home/u/edid/with,comma.hex";
    s.pre_files[4] = "/home/u/edid/<b>e</b>.bin";  // shown as it is, never as markup
    s.eeprom_size_idx = 3;
    s.unused_fill = 1;
    s.sum_4digits = 1;
    ASSERT_TRUE(common::write_settings(folder.settings(), s));
    const QByteArray before = read_all(folder.settings());
    {
        ScriptedUi ui;
        frm_main w(folder.path(), ui);
        EXPECT_EQ(w.previous_files()->lab_pre_f[0]->text(), "/home/u/edid/with,comma.hex");
        EXPECT_EQ(w.module.eeprom_size_idx, 3);
        // Plain text, so the "<b>" in the stored path is shown as characters.
        EXPECT_EQ(w.previous_files()->lab_pre_f[4]->textFormat(), Qt::PlainText);
        QFile::remove(folder.settings());
        w.show();
        // true: the close was accepted and the shut-down ran.
        EXPECT_TRUE(w.close());
    }
    EXPECT_EQ(read_all(folder.settings()), before);
}

// hide_panels hides each panel control and nothing else: the status frame, the port controls,
// About, the previous-files frame, the logo and the selector buttons stay shown.
TEST(FrmMainShell, HidePanelsHidesOnlyPanelControls) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    for (QWidget* c : w.panel_controls()) c->show();
    w.previous_files()->fra_pre_f->show();
    w.hide_panels();
    for (QWidget* c : w.panel_controls()) EXPECT_TRUE(c->isHidden());
    const QWidget* kept[] = {
        w.status()->fra_status,        w.cbo_com,  w.cmd_conn,   w.cmd_disconn, w.cmd_about,
        w.previous_files()->fra_pre_f, w.img_logo, w.cmd_timing, w.cmd_setup};
    for (const QWidget* k : kept) EXPECT_FALSE(k->isHidden());
}

// The shell's own event passes (hide_panels, About before its exchange) run no user input
// and no shut-down: a click there would start a second panel opener, a close would unload
// the window under the running handler.
TEST(FrmMainShell, EventPassesTakeNoUserInputAndHoldAClose) {
    // Each case runs one of the shell's own event passes with a click on Setup and a close already
    // waiting in the event queue.
    struct Case {
        const char* name;
        void (*run)(frm_main&);
    } cases[] = {
        {"hide_panels", [](frm_main& w) { w.hide_panels(); }},
        {"About", [](frm_main& w) { w.cmd_about_Click(); }},
    };
    for (const auto& c : cases) {
        Folder folder;
        ScriptedUi ui;
        frm_main w(folder.path(), ui);
        w.show();
        QCoreApplication::processEvents();
        // A point inside the Setup button, given in both widget and global coordinates as
        // QMouseEvent needs.
        const QPointF at(5, 5);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                w.cmd_setup,
                new QMouseEvent(t, at, w.cmd_setup->mapToGlobal(at), Qt::LeftButton,
                                t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        // Queued, so the close is delivered by the first event pass that runs, inside c.run, not
        // now.
        QMetaObject::invokeMethod(
            &w, [&w] { w.close(); }, Qt::QueuedConnection);
        // Afterwards no panel is open, the window is still shown and no settings file exists; the
        // held close then runs within two seconds.
        c.run(w);
        EXPECT_EQ(w.gen.panel, common::kNoPanel) << c.name << ": the click was not taken";
        EXPECT_TRUE(w.isVisible()) << c.name << ": the close did not run inside";
        EXPECT_FALSE(QFile::exists(folder.settings())) << c.name << ": nor the shut-down";
        EXPECT_TRUE(spin_until([&] { return !w.isVisible(); }, 2000))
            << c.name << ": the close runs afterwards";
    }
}

// gen.panel is set directly: only a button whose index equals the panel turns cyan, and a value
// outside the buttons' range, below, above or 254, lights none.
TEST(FrmMainShell, MarkPanelButtonLightsOnlyTheOpenPanel) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    const QColor cyan(128, 255, 255);
    struct Case {
        const char* name;
        int panel;
        int lit;  // index of the lit button, -1 for none
    } cases[] = {{"Timing Select", 0, 0},    {"EDID Read/Write", 4, 4},   {"Panel Control", 6, 6},
                 {"none", 254, -1},          {"below the range", -1, -1}, {"past the range", 7, -1},
                 {"back to the first", 0, 0}};
    for (const auto& c : cases) {
        w.gen.panel = c.panel;
        w.mark_panel_button();
        const auto buttons = w.selector_buttons();
        // Every button is checked, so a second lit button or a stale colour from the case before
        // fails too.
        for (int i = 0; i < common::kPanelCount; ++i)
            EXPECT_EQ(back_color(buttons[i]), i == c.lit ? cyan : button_face())
                << c.name << ", button " << i;
    }
}

// The first panel opened hides the logo and sets logo_hidden; opening Setup next swaps the shown
// frame and moves the cyan to the Setup button.
TEST(FrmMainShell, OpeningAPanelHidesTheLogoOnce) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.cmd_auto->click();
    EXPECT_TRUE(w.logo_hidden);
    EXPECT_TRUE(w.img_logo->isHidden());
    EXPECT_EQ(w.gen.panel, common::kPanelAuto);
    EXPECT_FALSE(w.autorun()->fra_auto->isHidden());
    w.cmd_setup->click();
    EXPECT_TRUE(w.autorun()->fra_auto->isHidden());
    EXPECT_FALSE(w.panel_control()->fra_setup->isHidden());
    EXPECT_EQ(back_color(w.cmd_setup), QColor(128, 255, 255));
    // What shows is the colour itself, a flat fill, not a style's gradient of it.
    EXPECT_EQ(QColor(w.cmd_setup->grab().toImage().pixel(6, 5)), QColor(128, 255, 255));
}

// A key typed into a control hides the previous-files frame whether it was shown or not; the key
// is sent straight to the line edit and must still land there as text.
TEST(FrmMainShell, KeyPressHidesThePreviousFilesFrame) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    w.pattern_select()->txt_motion_str->show();
    for (bool shown : {true, false}) {
        w.previous_files()->fra_pre_f->setVisible(shown);
        // Cleared each round so the text check sees only this round's key.
        w.pattern_select()->txt_motion_str->clear();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(w.pattern_select()->txt_motion_str, &press);
        EXPECT_TRUE(w.previous_files()->fra_pre_f->isHidden()) << "frame shown before: " << shown;
        EXPECT_EQ(w.pattern_select()->txt_motion_str->text(), "a")
            << "the key still reaches the control";
    }
}

// At a common size, at the least size the layout asks for, and at a large one, each panel is
// opened in turn and every shown panel control and fixed control must lie wholly inside the
// window.
TEST(FrmMainLayout, EveryPanelFitsTheWindowAtTheSizesItAllows) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    // The least size that shows the whole layout; on a smaller screen the content scrolls.
    const QSize least = content_of(w)->minimumSizeHint();
    const QSize sizes[] = {{1280, 800}, least, {1600, 1000}};
    for (const QSize& size : sizes) {
        w.resize(size);
        for (int p = 0; p < common::kPanelCount; ++p) {
            w.selector_buttons()[static_cast<std::size_t>(p)]->click();
            QCoreApplication::processEvents();
            std::vector<QWidget*> shown = w.panel_controls();
            for (QWidget* c :
                 {static_cast<QWidget*>(w.status()->fra_status), static_cast<QWidget*>(w.cmd_about),
                  static_cast<QWidget*>(w.cmd_disconn), static_cast<QWidget*>(w.cmd_setup)})
                shown.push_back(c);
            for (QWidget* c : shown) {
                // Controls of other panels are hidden and have no place to check.
                if (!c->isVisible()) continue;
                // mapTo gives the control's place in window coordinates, so a layout pushed past
                // the window's edge shows up even inside the scroll area.
                const QRect r(c->mapTo(&w, QPoint(0, 0)), c->size());
                EXPECT_TRUE(w.rect().contains(r))
                    << size.width() << "x" << size.height() << ", panel " << p << ": "
                    << c->metaObject()->className() << " at " << r.x() << "," << r.y() << " "
                    << r.width() << "x" << r.height();
            }
        }
    }
}

// The EDID panel's TRANS buttons open the translate view over the READ or the WRITE image;
// opening any panel hides it again.
TEST(FrmMainTranslate, TransButtonsOpenTheViewAndHidePanelsHidesIt) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    // Only the READ buffer gets the eight-byte block 0 header, so READ translates as a VESA basic
    // block and the WRITE image, without it, does not.
    const uint8_t header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    for (int i = 0; i < 8; ++i) w.module.read_buf[i] = header[i];
    const edid::view::EdidWindows* windows = w.edid_panel()->edid_windows;
    decoder::view::TranslateView* view = w.translate_view();
    struct Case {
        const char* name;
        QPushButton* trans;
        const char* title;
        const char* first_node;
    } cases[] = {
        {"READ", windows->cmd_read_translate, "Translate [ Read ] EDID",
         "Block 0: VESA Basic Block"},
        {"WRITE", windows->cmd_write_translate, "Translate [ Write ] EDID",
         "Block 0: NOT VESA Basic Block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.cmd_edid->click();
        // The EDID transfers and file loads enable these; here the test does.
        c.trans->setEnabled(true);
        c.trans->click();
        EXPECT_TRUE(view->fra_edid_edit->isVisible());
        EXPECT_EQ(view->fra_edid_edit->title(), c.title);
        ASSERT_FALSE(view->nodes().empty());
        EXPECT_EQ(view->nodes().front()->text(0), c.first_node);
        EXPECT_EQ(w.gen.panel, common::kPanelEdid) << "the EDID panel stays the open one";
        // Opening another panel hides the translate view.
        w.cmd_timing->click();
        EXPECT_TRUE(view->fra_edid_edit->isHidden());
    }
}

// The composition root hands each folder to its users: the settings file and the COMn links
// to the data folder, the table path to start-up, the dialogs' folder to both save dialogs
// that no current file places (EDID SAVE, the report's Save).
TEST(FrmMainFolders, EachFolderReachesItsUsers) {
    // Data, table and dialogs folders are three different places: COM2's link and the settings
    // file tarno_rs232.ini in the data folder, the table under "share", the dialogs' folder "home"
    // that is never created.
    SimProcess sim;
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    test::ComFolder data(2, sim.path());
    ASSERT_TRUE(data.ok());
    common::Settings stored;
    stored.com_port = 2;
    ASSERT_TRUE(common::write_settings(data.path() + "/tarno_rs232.ini", stored));
    QTemporaryDir other;
    const common::ProgramFolders folders{data.path(), other.filePath("share/table.ini"),
                                         other.filePath("home")};
    QDir().mkpath(other.filePath("share"));
    {
        QFile t(folders.table);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        // One timing row and two pattern names, so the counts below show this table was read and
        // not another.
        t.write("1\r\n\"[01] A\",800,640,16,96,NEG,525,480,10,2,NEG,25.175\r\n2\r\nP1\r\nP2\r\n");
    }
    ScriptedUi ui;
    frm_main w(folders, ui);
    EXPECT_TRUE(w.link().port_open()) << "COM2 is the link in the data folder";
    EXPECT_EQ(w.gen.timing_count, 1);
    EXPECT_EQ(w.gen.pattern_count, 2);
    w.show();

    w.cmd_edid->click();
    w.edid_panel()->transfers->cmd_read_Click();  // the simulator's EDID, to save
    w.edid_panel()->files->cmd_save_read_Click();
    // singleShot(0) fires inside the report dialog's own event loop, because cmd_edid_report_Click
    // returns only when the dialog has gone; Save is pressed there, then Exit.
    QTimer::singleShot(0, [] {
        if (auto* r = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget())) {
            r->cmd_save_Click();
            r->cmd_exit->click();
        }
    });
    w.translate_view()->cmd_edid_report_Click();
    // ui.files holds no answer, so both dialogs are cancelled, and each was opened in the dialogs'
    // folder.
    ASSERT_EQ(ui.dialogs.size(), 2u) << "both dialogs cancelled";
    EXPECT_EQ(ui.dialogs[0].title, "Save EDID file");
    EXPECT_EQ(ui.dialogs[1].title, "Save EDID Report");
    for (const common::FileDialogSpec& d : ui.dialogs) EXPECT_EQ(d.init_dir, folders.dialogs);

    // A port number set after start-up, so 5 in the file proves the close wrote it.
    w.link().set_com_port(5);  // a value that shows the file was written anew
    EXPECT_TRUE(w.close());
    EXPECT_EQ(common::read_settings(data.path() + "/tarno_rs232.ini").com_port, 5);
    // Only "share" is left in the other folder: nothing was saved there or beside the table.
    EXPECT_EQ(QDir(other.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"share"})
        << "nothing is written beside the table";
}

// --- About, against the simulator

struct AboutCase {
    const char* name;
    QStringList sim_args;
    const char* ends_with;
};

// One simulator command line per case and the text the About caption must end with.
class FrmMainAbout : public ::testing::TestWithParam<AboutCase> {};

// The first About click runs the exchange, shows the frame with the firmware line and leaves both
// buttons enabled; the second only hides the frame, which the unchanged word count in the
// simulator's log proves.
TEST_P(FrmMainAbout, FirmwareLineAndSecondClickHides) {
    const AboutCase& c = GetParam();
    SimProcess sim(c.sim_args);
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    Folder folder(true, 1, sim.path());
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    ASSERT_TRUE(w.link().port_open());
    w.show();

    w.cmd_about_Click();
    const QString text = caption(w.lab_about);
    EXPECT_TRUE(text.startsWith("Application S/W is v1.3G\r\nLinking VELMAR ...\r\n")) << c.name;
    EXPECT_TRUE(text.endsWith(c.ends_with)) << c.name << ": " << text.toStdString();
    EXPECT_FALSE(w.fra_about->isHidden());
    EXPECT_TRUE(w.cmd_about->isEnabled());
    EXPECT_TRUE(w.cmd_about_ok->isEnabled());
    EXPECT_TRUE(ui.messages.empty());

    // The number of words the first click sent, at least one; the later wait asks for one more and
    // must come back with the same number.
    const int words = sim.wait_log(1).size();
    EXPECT_GE(words, 1);
    w.cmd_about_Click();
    EXPECT_TRUE(w.fra_about->isHidden()) << "a second click only hides the frame";
    EXPECT_EQ(sim.wait_log(words + 1, 200).size(), words) << "and sends nothing";
}

// Case names become test names; spaces are replaced by underscores because gtest allows only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Replies, FrmMainAbout,
    ::testing::Values(AboutCase{"firmware 13", {"--firmware", "13"}, "\r\nHardware F/W is v1.3"},
                      AboutCase{"firmware 27", {"--firmware", "27"}, "\r\nHardware F/W is v2.7"},
                      AboutCase{"silence",
                                {"--fault", "VER001=silence"},
                                "\r\nLink Error !\r\nHardware F/W is unknown."}),
    [](const auto& info) {
        QString n = QString::fromLatin1(info.param.name);
        return n.replace(u' ', u'_').toStdString();
    });

// The reply's bytes are characters of the system's code page: the last one of a longer
// reply, which the firmware line shows after the point, too.
TEST(FrmMainAboutReply, FirmwareLineShowsTheReplysCharacters) {
    // The firmware line shows the reply's characters: with six, "VER013" gives v1.3; with a
    // seventh, the last character is the one after the point, so 0x80 shows as the euro sign and
    // 0xE9 as é, the "3" no longer shown.
    struct Case {
        const char* name;
        QByteArray reply;
        QString line;
    } cases[] = {
        {"six characters", "VER013", QStringLiteral("Hardware F/W is v1.3")},
        {"a seventh of the upper half", QByteArray("VER013\x80", 7),
         QStringLiteral("Hardware F/W is v1.\u20ac")},
        {"a seventh of Latin-1's own", QByteArray("VER013\xe9", 7),
         QStringLiteral("Hardware F/W is v1.\u00e9")},
    };
    for (const Case& c : cases) {
        Folder folder;
        ScriptedUi ui;
        frm_main w(folder.path(), ui);
        auto device = std::make_unique<test::FakeDevice>();
        // The FakeDevice answers the About word with this case's reply.
        device->on_write = test::FakeDevice::answer({c.reply});
        w.link().set_device(std::move(device));
        w.link().set_com_port(1);
        w.link().set_comm();
        ASSERT_TRUE(w.link().port_open()) << c.name;
        w.cmd_about_Click();
        EXPECT_TRUE(caption(w.lab_about).endsWith(QStringLiteral("\r\n") + c.line))
            << c.name << ": " << caption(w.lab_about).toStdString();
    }
}

// With no port open About shows one box first, then the caption ends with the link error and an
// unknown firmware; both buttons stay enabled and OK hides the frame.
TEST(FrmMainAboutClosed, ClosedPortReportsBeforeTheErrorLines) {
    Folder folder;
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.cmd_about_Click();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "RS232 is disconnected !");
    EXPECT_TRUE(caption(w.lab_about).endsWith("\r\nLink Error !\r\nHardware F/W is unknown."));
    EXPECT_TRUE(w.cmd_about->isEnabled());
    EXPECT_TRUE(w.cmd_about_ok->isEnabled());
    w.cmd_about_ok->click();
    EXPECT_TRUE(w.fra_about->isHidden());
}

// The simulator stays silent on VER001, so About's exchange waits until it runs out; a close asked
// 30 ms into that wait must not run inside it.
TEST(FrmMainShutDown, CloseDuringAnExchangeRunsAfterItAndWritesTheWholeFile) {
    SimProcess sim({"--fault", "VER001=silence"});
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    Folder folder(true, 1, sim.path());
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    // Changed after start-up, so only a write at the close can put it into the file.
    w.pre_files.entries[0] = QStringLiteral("/edid/opened during the run.hex");
    const QByteArray before = read_all(folder.settings());

    bool asked = false;
    QByteArray during;
    bool visible_during = false;
    // The timer's context is the window, so the callback is dropped if the window goes first.
    QTimer::singleShot(30, &w, [&] {
        w.close();
        asked = true;
        // Events run here as they would while the user waits; the file and the window must still
        // be as they were.
        QCoreApplication::processEvents();
        during = read_all(folder.settings());
        visible_during = w.isVisible();
    });
    w.cmd_about_Click();
    EXPECT_TRUE(asked) << "the close was asked while the exchange waited";
    EXPECT_EQ(during, before) << "shut-down did not run inside the wait";
    EXPECT_TRUE(visible_during);
    EXPECT_TRUE(caption(w.lab_about).endsWith("Hardware F/W is unknown."))
        << "the exchange ran out";

    ASSERT_TRUE(spin_until([&] { return !w.isVisible(); })) << "the held close ran afterwards";
    const common::Settings after = common::read_settings(folder.settings());
    EXPECT_EQ(after.com_port, 1);
    EXPECT_EQ(after.pre_files[0], "/edid/opened during the run.hex");
    // 14 CR LF lines: the whole file written, not a part.
    EXPECT_EQ(read_all(folder.settings()).count("\r\n"), 14);
}

// Screenshots for the documentation: VELMAR_SCREENSHOTS=<folder> writes them.
TEST(FrmMainScreenshots, AfterStartUpAndWithAbout) {
    // Runs only when the variable names a folder; otherwise skipped.
    const QString out = qEnvironmentVariable("VELMAR_SCREENSHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMAR_SCREENSHOTS to a folder to take them";
    SimProcess sim;
    if (!sim.started()) GTEST_SKIP() << "velmar-sim did not start: " << sim.error().toStdString();
    // Fusion, where it exists, so the pictures look alike on every desktop.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    Folder folder(true, 1, sim.path());
    ScriptedUi ui;
    frm_main w(folder.path(), ui);
    w.show();
    // A predicate that never holds makes spin_until just run events for the given time.
    spin_until([] { return false; }, 200);  // let the layout settle
    QDir().mkpath(out);
    EXPECT_TRUE(w.grab().save(out + "/main-window.png"));
    w.cmd_about_Click();
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-about.png"));
    // The second click hides the About frame before the next picture.
    w.cmd_about_Click();
    w.cmd_timing->click();
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-timing.png"));
    w.cmd_auto->click();
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-autorun.png"));
    w.cmd_setup->click();
    w.desk()->cmd_download->click();  // the rows lit with the simulator's state
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-setup.png"));
    w.cmd_edid->click();
    // The simulator's HDMI/DVI OUT EDID read, saved as panel.bin, opened on the WRITE side
    // and compared with the READ image.
    auto& t = *w.edid_panel()->transfers;
    t.cmd_read_Click();
    const QString bin = folder.path() + "/panel.bin";
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(w.module.read_buf.data()), 256);
    }
    // Answers the next file dialog with panel.bin, so the load puts it on the WRITE side.
    ui.files.push_back(common::FileDialogResult{bin, 1});
    w.edid_panel()->files->cmd_load_Click();
    t.cmd_compare_Click();
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-edid.png"));

    // The programmer dialog after a production run that passed.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<edid::view::frm_diag*>(QApplication::activeModalWidget());
        if (!d) return;
        d->txt_sn->setText(QStringLiteral("1001"));
        d->cmd_run->click();
        spin_until([] { return false; }, 100);
        EXPECT_TRUE(d->grab().save(out + "/programmer-dialog.png"));
        d->cmd_ok->click();
    });
    w.edid_panel()->edid_windows->cmd_w_auto->click();

    // The translate view of a real EDID: its established timings, then its speakers.
    QFile sample(QStringLiteral(VELMAR_SAMPLES_DIR "/real/SAM-0D90-5fe41f5c.bin"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    // At most 256 bytes are copied, and fewer if the sample is shorter.
    for (int i = 0; i < 256 && i < bytes.size(); ++i)
        w.module.read_buf[i] = static_cast<uint8_t>(bytes[i]);
    w.edid_panel()->edid_windows->buf2win(2, 0);
    w.edid_panel()->edid_windows->cmd_read_translate->setEnabled(true);
    w.edid_panel()->edid_windows->cmd_read_translate->click();
    decoder::view::TranslateView* view = w.translate_view();
    // As a user reaches a node: its parent opened, then a click.
    const auto click_node = [view](const char* key) {
        // A node is found by the key it keeps under Qt::UserRole; its parent is expanded first so
        // the clicked node is visible in the picture.
        for (QTreeWidgetItem* n : view->nodes()) {
            if (n->data(0, Qt::UserRole).toString() != QLatin1String(key)) continue;
            if (n->parent()) n->parent()->setExpanded(true);
            view->tree_edid_NodeClick(n);
        }
    };
    click_node("block0_established");
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-translate.png"));
    click_node("block1_db_speaker");
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-translate-speakers.png"));

    // The report window over the same EDID.
    QTimer::singleShot(0, [&] {
        // Runs inside the report dialog's modal loop, takes its picture and leaves by Exit so
        // cmd_edid_report->click() returns.
        auto* r = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget());
        if (!r) return;
        spin_until([] { return false; }, 100);
        EXPECT_TRUE(r->grab().save(out + "/report-window.png"));
        r->cmd_exit->click();
    });
    view->cmd_edid_report->click();

    w.cmd_fav_timing->click();
    // Download ticks the favourites the simulator reports before the last picture.
    w.desk()->cmd_download->click();  // the simulator's favourites ticked
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(w.grab().save(out + "/main-window-favorites.png"));
}

}  // namespace
}  // namespace velmar::mainwin
