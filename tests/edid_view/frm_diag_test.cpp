// The programmer dialog without traffic: its opening per mode, the checksum, the serial
// number box, the runs that send nothing, the runs line, the log's failures and its folder,
// and its closing rule. Runs against the generator are tested end to end
// (tests/e2e/programmer_sim_test.cpp).

#include "edid/view/frm_diag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include "common/view/colours.h"
#include "edid/hex_text.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "support/view_context.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using common::view::text_color;
using edid::view::frm_diag;

// The owner widget parents the windows, the transfers and each dialog. The constructor points
// ctx.data_folder at a temporary folder, so each test writes its production log into a fresh,
// empty folder. log_lines returns no lines when the log file cannot be opened, and splits the file
// on CR LF.
struct Diag : ::testing::Test {
    ViewContext vc;
    common::Module& module = vc.module;
    QWidget owner;
    edid::view::EdidWindows windows{vc.ctx, &owner};
    edid::view::EdidTransfers transfers{vc.ctx, windows, &owner};
    QTemporaryDir data;  // the settings file's folder, where the production log goes

    Diag() { vc.ctx.data_folder = data.path(); }
    QString log_path() const { return data.filePath(QStringLiteral("production_log.csv")); }
    QStringList log_lines() const {
        QFile f(log_path());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // A RUN with WRITE checked that refuses its number: a failed run that sends nothing.
    static void refused_run(frm_diag& d) {
        // -1 is outside the range 0 to 4294967295, so the run fails before anything is sent, and
        // it is still counted and logged.
        d.txt_sn->setText(QStringLiteral("-1"));
        d.chk_write->setChecked(true);
        d.cmd_run->click();
    }

    std::unique_ptr<frm_diag> open(int mode) {
        // The mode is stored before the dialog is built, because the dialog sets itself up from
        // module.diag_mode when it opens.
        module.diag_mode = mode;
        return std::make_unique<frm_diag>(vc.ctx, windows, transfers, &owner);
    }
};

TEST_F(Diag, HexLayoutModeStoresTheChoiceAndReturnsToIdle) {
    struct Case {
        const char* name;
        bool choose_c;
        int hex_type;
    } cases[] = {{"OK without a change", false, 1}, {"C-language chosen", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // hex_type is reset before each opening, so the stored value comes only from this
        // opening's OK: 1 for the simple layout, 2 for C-language.
        module.hex_type = 0;
        auto d = open(common::kDiagHexLayout);
        EXPECT_EQ(d->windowTitle(), "EDID");
        EXPECT_FALSE(d->fra_save_hex->isHidden());
        EXPECT_TRUE(d->fra_auto->isHidden());
        EXPECT_TRUE(d->fra_sum->isHidden());
        EXPECT_EQ(d->fra_save_hex->title(), "HEX Type");
        EXPECT_EQ(d->opt_hex_type[0]->text(), "save simple-type HEX");
        EXPECT_EQ(d->opt_hex_type[1]->text(), "save C-language-type HEX");
        EXPECT_TRUE(d->opt_hex_type[0]->isChecked()) << "the simple layout at every opening";
        EXPECT_FALSE(d->cmd_ok->isHidden());
        EXPECT_EQ(d->cmd_ok->text(), "OK");
        if (c.choose_c) d->opt_hex_type[1]->click();
        d->cmd_ok_Click();
        EXPECT_EQ(module.hex_type, c.hex_type);
        EXPECT_EQ(module.diag_mode, common::kDiagIdle);
    }
}

TEST_F(Diag, ClosesOnlyThroughItsButton) {
    owner.show();
    bool no_close_box = false, after_escape = false, after_close = false, modal = false;
    // show_frm_diag runs the dialog modally and returns only once it closes. The zero-delay timer
    // therefore runs inside the dialog's event loop, finds the dialog as the active modal widget,
    // tries Escape and close(), and then closes it through OK.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<frm_diag*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        modal = d->isModal() && d->parentWidget() == &owner;
        no_close_box = !(d->windowFlags() & Qt::WindowCloseButtonHint);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(d, &esc);
        after_escape = d->isVisible();
        EXPECT_FALSE(d->close());
        after_close = d->isVisible();
        d->opt_hex_type[1]->click();
        d->cmd_ok->click();
    });
    edid::view::show_frm_diag(vc.ctx, windows, transfers, common::kDiagHexLayout, &owner);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(no_close_box);
    EXPECT_TRUE(after_escape) << "Escape does not close it";
    EXPECT_TRUE(after_close) << "nor does a close request";
    EXPECT_EQ(module.hex_type, 2);
    EXPECT_EQ(module.diag_mode, common::kDiagIdle);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "closed and gone";
}

TEST_F(Diag, ChecksumModesShowTheStoredOptionsAndStoreEachChange) {
    // Worked values for size 2048, fill FF and four digits. Write: 256 bytes of FF plus 1792 bytes
    // of fill FF sum to 2048 × 255 = 0x7F800, shown as 0xF800. Read: 256 zero bytes plus 1792 ×
    // 255 = 0x6F900, shown as 0xF900.
    module.write_buf = EdidImage(0xFF);
    module.read_buf = EdidImage(0x00);
    struct Case {
        int mode;
        const char* caption;
        const char* checksum;  // size 2048, fill FF, four digits
    } cases[] = {
        {common::kDiagSumWrite, "[ WRITE ] Checksum of programmer", "0xF800"},
        {common::kDiagSumRead, "[ READ ] Checksum of programmer", "0xF900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        module.eeprom_size_idx = 3;
        module.unused_fill = 1;
        module.sum_4digits = 1;
        auto d = open(c.mode);
        EXPECT_FALSE(d->fra_sum->isHidden());
        EXPECT_TRUE(d->fra_auto->isHidden());
        EXPECT_EQ(d->fra_sum->title(), c.caption);
        EXPECT_EQ(d->cmd_ok->text(), "EXIT");
        ASSERT_EQ(d->cbo_eeprom->count(), 4);
        EXPECT_EQ(d->cbo_eeprom->itemText(0), " 2 KBits( 256 Bytes)");
        EXPECT_EQ(d->cbo_eeprom->itemText(2), " 8 KBits(1024 Bytes)");
        EXPECT_EQ(d->cbo_eeprom->currentIndex(), 3);
        EXPECT_TRUE(d->opt_unused[1]->isChecked());
        EXPECT_TRUE(d->chk_4digits->isChecked());
        EXPECT_EQ(d->lab_checksum->text(), "");
        EXPECT_EQ(text_color(d->lab_checksum), QColor(0, 0, 192));

        d->cmd_checksum->click();
        EXPECT_EQ(d->lab_checksum->text(), c.checksum);

        // Each change is stored at once; the shown value waits for CHECKSUM.
        d->cbo_eeprom->setCurrentIndex(0);
        d->opt_unused[0]->click();
        d->chk_4digits->click();
        EXPECT_EQ(module.eeprom_size_idx, 0);
        EXPECT_EQ(module.unused_fill, 0);
        EXPECT_EQ(module.sum_4digits, 0);
        EXPECT_EQ(d->lab_checksum->text(), c.checksum);
        d->cmd_checksum->click();
        // With 256 bytes, fill 00 and no four-digit limit, the write image sums to 256 × 255 =
        // 0xFF00, and the zero read image to 0, shown as "0x0" with no padding.
        EXPECT_EQ(d->lab_checksum->text(), c.mode == common::kDiagSumWrite ? "0xFF00" : "0x0");
        d->cmd_ok->click();
        EXPECT_EQ(module.diag_mode, common::kDiagIdle);
    }
}

TEST_F(Diag, ChecksumUsesTheImageNotTheWindow) {
    EdidImage img(0x00);
    img[127] = 0x10;  // wrong: block 0 sums to 0x10
    module.write_buf = img;
    windows.buf2win(1, edid::view::EdidWindows::kWriteWindow);
    // WRITE was never enabled, so the repair changes only the window. The checksum sums write_buf:
    // 255 zeros and 0x10 give 0x10.
    windows.cmd_recover_Click(0);  // the window now ends block 0 in 00, write_buf does not
    auto d = open(common::kDiagSumWrite);
    d->chk_4digits->setChecked(false);
    d->cbo_eeprom->setCurrentIndex(0);
    d->cmd_checksum->click();
    EXPECT_EQ(d->lab_checksum->text(), "0x10");
}

TEST_F(Diag, SerialRunModeOpensOnTheImagesSerialNumber) {
    EdidImage img(0x00);
    // Byte 12 is the serial number's low byte, so the image's serial is 1, and opening in this
    // mode copies it into the box and into module.serial_no.
    img[12] = 0x01;
    module.write_buf = img;
    auto d = open(common::kDiagSerialRun);
    EXPECT_FALSE(d->fra_auto->isHidden());
    EXPECT_FALSE(d->cmd_run->isHidden());
    EXPECT_TRUE(d->fra_sum->isHidden());
    EXPECT_EQ(d->fra_auto->title(), "AUTO");
    EXPECT_EQ(d->txt_sn->text(), "1");
    EXPECT_EQ(module.serial_no, 1u);
    EXPECT_TRUE(d->chk_write->isChecked());
    EXPECT_TRUE(d->chk_verify->isChecked());
    EXPECT_FALSE(d->chk_auto_sn->isChecked());
    EXPECT_EQ(d->lab_sn->text(), "Serial No.");
    EXPECT_EQ(d->cmd_ok->text(), "CANCEL");
    EXPECT_EQ(text_color(d->lab_pass), QColor(192, 0, 0));
}

TEST_F(Diag, PlusAndMinusOnTheBox) {
    auto d = open(common::kDiagSerialRun);
    struct Case {
        const char* box;
        bool plus;
        const char* after;
        const char* message;
    } cases[] = {
        {"4294967294", true, "4294967295", ""},
        {"4294967295", true, "4294967295", "Max number of Serial Number is 4294967295"},
        {"1", false, "0", ""},
        {"0", false, "0", "Min number of Serial Number is 0"},
        {"", false, "", "Min number of Serial Number is 0"},
        {"", true, "1", ""},
        {"-3", false, "-4", ""},
    };
    // A step that would pass the limit leaves the box as it is and shows the limit. A successful
    // step clears the message. An empty box counts as 0 going up, but going down it shows the
    // minimum and stays empty. A box below zero, such as -3, is still stepped down, with no
    // message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        d->set_message("old message");
        d->txt_sn->setText(c.box);
        (c.plus ? d->cmd_add : d->cmd_sub)->click();
        EXPECT_EQ(d->txt_sn->text(), c.after);
        EXPECT_EQ(d->auto_msg_text(), c.message);
    }
}

TEST_F(Diag, RunsThatSendNothing) {
    const EdidImage img = EdidImage(0x42);
    module.write_buf = img;
    struct Case {
        const char* name;
        const char* box;
        bool write, verify;
        const char* message;
        const char* pass;
        const char* sn;
    } cases[] = {
        {"above the range", "4294967296", true, true,
         "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295", "FAIL", "4294967296"},
        {"a fraction", "1.5", true, true, "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295",
         "FAIL", "1.5"},
        {"negative", "-1", true, false, "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295",
         "FAIL", "-1"},
        {"neither step", "7", false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a fresh dialog and records the serial it opened with, to show that a
        // refused run stores no serial.
        auto d = open(common::kDiagSerialRun);
        const uint32_t serial = module.serial_no;
        d->set_message("old");
        d->lab_pass->setText("old");
        d->txt_sn->setText(c.box);
        d->chk_write->setChecked(c.write);
        d->chk_verify->setChecked(c.verify);
        d->cmd_run->click();
        EXPECT_EQ(d->auto_msg_text(), c.message);
        EXPECT_EQ(d->lab_pass->text(), c.pass);
        EXPECT_EQ(d->lab_pass_sn->text(), c.sn);
        // Only the failing cases set a verdict, and their refused box text is shown in red beside
        // it. A run with neither step clears the message and both labels.
        if (*c.pass) {
            EXPECT_EQ(text_color(d->lab_pass_sn), QColor(192, 0, 0));
        }
        EXPECT_EQ(module.write_buf, img) << "nothing stored";
        EXPECT_EQ(module.serial_no, serial);
        EXPECT_TRUE(d->cmd_run->isEnabled());
        EXPECT_TRUE(d->cmd_ok->isEnabled());
        EXPECT_TRUE(vc.ui.messages.empty()) << "nothing sent, not even to a closed port";
    }
}

// A run on a WRITE side that holds no image from a usable load (a ".hex" without bytes)
// fails in the message box, without a box of its own, sends nothing (a closed port would
// show one), stores nothing, and is logged as FAIL without a checksum.
TEST_F(Diag, ARunWithoutAnImageFailsInItsMessageBox) {
    const EdidImage older(0x42);  // write_buf keeps an older file's image
    module.write_buf = older;
    // The window was never loaded, so the WRITE side holds no usable image even though write_buf
    // holds bytes.
    ASSERT_FALSE(windows.write_image_valid());
    struct Case {
        const char* name;
        bool write;
        const char* logged;
    } cases[] = {
        {"WRITE and VERIFY", true, ",7,FAIL,WRITE,WRITE window is empty,"},
        {"VERIFY only", false, ",FAIL,VERIFY,WRITE window is empty,"},
    };
    // One dialog serves both cases. The log line carries the serial only when WRITE is checked,
    // and its empty last field shows that no checksum was logged.
    auto d = open(common::kDiagSerialRun);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d->txt_sn->setText("7");
        d->chk_write->setChecked(c.write);
        d->chk_verify->setChecked(true);
        d->cmd_run->click();
        EXPECT_EQ(d->auto_msg_text(), "WRITE window is empty");
        EXPECT_EQ(d->lab_pass->text(), "FAIL");
        EXPECT_EQ(text_color(d->lab_pass), QColor(192, 0, 0));
        EXPECT_EQ(module.write_buf, older);
        EXPECT_TRUE(vc.ui.messages.empty()) << vc.ui.texts().join('|').toStdString();
        const QString line = log_lines().last();
        EXPECT_TRUE(line.contains(c.logged)) << line.toStdString();
        EXPECT_TRUE(line.endsWith(',')) << "no image, no checksum: " << line.toStdString();
    }
}

// The runs line counts the runs of this opening that ran a step; the log goes on across
// openings with one header.
TEST_F(Diag, RunsLineCountsThisOpeningAndTheLogGoesOn) {
    // The runs line starts at zero with each opening and counts only runs that had a step. The log
    // keeps one header line across openings: after the first opening it holds the header and two
    // runs, then one more line after the second opening.
    auto d = open(common::kDiagSerialRun);
    EXPECT_EQ(d->lab_runs->text(), "Runs: 0 passed, 0 failed");
    EXPECT_EQ(d->cmd_log->text(), QString::fromUtf8("Log\u2026"));
    EXPECT_EQ(d->cmd_log->parentWidget(), d->fra_auto);
    refused_run(*d);
    refused_run(*d);
    EXPECT_EQ(d->lab_runs->text(), "Runs: 0 passed, 2 failed");
    d->chk_write->setChecked(false);
    d->chk_verify->setChecked(false);
    d->cmd_run->click();
    EXPECT_EQ(d->lab_runs->text(), "Runs: 0 passed, 2 failed") << "no step, no run";
    EXPECT_EQ(log_lines().size(), 3) << log_lines().join('|').toStdString();
    d->cmd_ok->click();

    auto again = open(common::kDiagSerialRun);
    EXPECT_EQ(again->lab_runs->text(), "Runs: 0 passed, 0 failed");
    refused_run(*again);
    EXPECT_EQ(again->lab_runs->text(), "Runs: 0 passed, 1 failed");
    const QStringList lines = log_lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Time,")) << lines[0].toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral(",-1,FAIL,Serial No.,")).size(), 3);
    EXPECT_TRUE(vc.ui.messages.empty());
}

// A log that cannot be written is told once per opening, after the run, which ends as it
// would have: its verdict, its count and both buttons back.
TEST_F(Diag, ALogThatCannotBeWrittenIsToldOncePerOpening) {
    // A folder in the place of the log file makes every write to the log fail.
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("production_log.csv")));
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        auto d = open(common::kDiagSerialRun);
        for (int run = 1; run <= 2; ++run) {
            refused_run(*d);
            EXPECT_EQ(d->lab_pass->text(), "FAIL");
            EXPECT_EQ(d->lab_pass_sn->text(), "-1");
            EXPECT_EQ(d->auto_msg_text(), "Wrong Serial Number !\r\nSN. Range= 0 ~ 4294967295");
            EXPECT_TRUE(d->cmd_run->isEnabled());
            EXPECT_TRUE(d->cmd_ok->isEnabled());
        }
        EXPECT_EQ(d->lab_runs->text(), "Runs: 0 passed, 2 failed");
        // One critical box per opening, however many runs fail to log: after opening n there are n
        // boxes.
        ASSERT_EQ(vc.ui.messages.size(), std::size_t(opening));
        const auto& box = vc.ui.messages.back();
        EXPECT_EQ(box.icon, common::MsgIcon::Critical);
        EXPECT_TRUE(box.text.startsWith("Can not write " + log_path() + " : "))
            << box.text.toStdString();
        EXPECT_GT(box.text.size(), ("Can not write " + log_path() + " : ").size())
            << "the system's reason";
        d->cmd_ok->click();
        EXPECT_EQ(module.diag_mode, common::kDiagIdle);
    }
}

TEST_F(Diag, LogOpensTheSettingsFolder) {
    auto d = open(common::kDiagSerialRun);
    QStringList opened;
    bool started = true;
    // open_folder is replaced so that the test can see the folder that would be opened and can
    // choose whether starting a file manager succeeds.
    d->open_folder = [&](const QString& folder) {
        opened << folder;
        return started;
    };
    d->cmd_log->click();
    EXPECT_EQ(opened, QStringList{data.path()});
    EXPECT_EQ(d->cmd_log->toolTip(), QDir::toNativeSeparators(log_path()));
    EXPECT_TRUE(vc.ui.messages.empty());

    started = false;  // no file manager to start
    d->cmd_log->click();
    EXPECT_EQ(vc.ui.texts(), QStringList{"Can not open " + QDir::toNativeSeparators(data.path())});
}

TEST_F(Diag, CancelParsesTheWindowIntoTheImageAgain) {
    const EdidImage img = EdidImage(0x42);
    module.write_buf = img;
    windows.buf2win(1, edid::view::EdidWindows::kWriteWindow);
    auto d = open(common::kDiagSerialRun);
    // set_sn changes write_buf. CANCEL then parses the write window back, which restores the image
    // the window shows.
    module.serial_no = 0x12345678;
    windows.set_sn(1);
    ASSERT_NE(module.write_buf, img);
    d->cmd_ok->click();
    EXPECT_EQ(module.write_buf, img);
    EXPECT_EQ(module.diag_mode, common::kDiagIdle);

    // An empty window parses as all FF, the same as an empty file.
    windows.cmd_clear_file_Click();  // an empty window parses as all FF, as an empty file
    auto again = open(common::kDiagSerialRun);
    again->cmd_ok->click();
    EXPECT_EQ(module.write_buf, EdidImage(0xFF));
}

}  // namespace
}  // namespace velmar::test
