/*
 * Tests EdidWindows, which renders the module's write and read images into hex text windows and
 * parses them back. buf2win fills a window from a buffer and judges each 128-byte block's checksum
 * into a label, a colour and, on the write side only, a repair button with its expected value in
 * good_sum. cmd_recover_Click repairs a block in the window's text, and changes write_buf only
 * when set_write_buttons has enabled WRITE. win2buff parses the window back into the buffer. Every
 * test shares one ViewContext, whose module holds the buffers and serial number that the window
 * reads and writes.
 */
#include "edid/view/edid_windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "edid/checksum.h"
#include "edid/hex_text.h"
#include "support/view_context.h"

using velmar::common::EdidImage;
using velmar::common::Module;
using velmar::edid::view::EdidWindows;
namespace edid = velmar::edid;

namespace {

constexpr int kWrite = EdidWindows::kWriteWindow;
// The read side is addressed as 2 in these tests, both as the buffer selector and as the window
// passed to buf2win, beside the named write-window constant.
constexpr int kRead = 2;

// The label's text colour shows the verdict: (192, 0, 0) for Error and black for Correct or
// Modified.
QColor text_colour(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

// An image whose two blocks are wrong: block 0 should end in 05 but ends in 3C,
// block 1 should end in C4 but ends in 00.
EdidImage bad_image() {
    EdidImage img;
    // A spread of byte values, so that both blocks have non-zero sums before the checksum bytes
    // are set.
    for (int i = 0; i < EdidImage::kSize; ++i) img[i] = uint8_t(i * 29 + 7);
    // Byte 126 is zeroed first so that the checksum computed on the next line does not depend on
    // the pattern's byte there. It is then set so that block 0's expected checksum comes out 05,
    // as the first test asserts. Writing 3C into byte 127 afterwards leaves that expected value at
    // 05, so the block is wrong.
    img[126] = 0;
    img[126] = uint8_t(edid::block_checksum(img, 0) - 0x05);
    img[127] = 0x3C;
    // Block 1 is built the same way, from byte 254, with C4 as its expected value and 00 in its
    // last byte.
    img[254] = 0;
    img[254] = uint8_t(edid::block_checksum(img, 1) - 0xC4);
    img[255] = 0x00;
    return img;
}

// Members are built in declaration order, so vc exists before module refers into it and before w
// is built from vc.ctx. The title carries a file name so that the tests can see the modification
// marks the window adds and the name that a clear removes.
struct Fixture : ::testing::Test {
    velmar::test::ViewContext vc;
    Module& module = vc.module;
    EdidWindows w{vc.ctx};
    void SetUp() override { w.setWindowTitle(QStringLiteral("VELMAR  - C:/e.hex")); }
    // load_write stores the image in write_buf and then renders buffer 1 into the write window, as
    // a load would.
    void load_write(const EdidImage& img) {
        module.write_buf = img;
        w.buf2win(1, kWrite);
    }
};

using EdidWindowsTest = Fixture;

}  // namespace

TEST_F(EdidWindowsTest, WriteWindowJudgesBothBlocksAndOffersRepair) {
    const EdidImage img = bad_image();
    ASSERT_EQ(edid::block_checksum(img, 0), 0x05);
    ASSERT_EQ(edid::block_checksum(img, 1), 0xC4);
    load_write(img);

    EXPECT_EQ(w.write_text(), edid::buf2win(img));
    // The window's own text holds CR LF pairs (see the last test), while the widget shows only LF.
    EXPECT_FALSE(w.txt_write->toPlainText().contains(QChar('\r')));
    for (int b = 0; b < 2; ++b) {
        EXPECT_FALSE(w.cmd_recover[b]->isHidden()) << b;
        EXPECT_EQ(text_colour(w.lab_write_checksum[b]), QColor(192, 0, 0)) << b;
        EXPECT_EQ(w.good_sum[b], edid::block_checksum(img, b)) << b;
    }
    // The checksum is printed in hex with no leading zero: 05 shows as "5".
    EXPECT_EQ(w.lab_write_checksum[0]->text(), "BK0=5 Error.");
    EXPECT_EQ(w.lab_write_checksum[1]->text(), "BK1=C4 Error.");

    // A later correct image hides the buttons again.
    EdidImage good = img;
    // Setting each last byte to its block's expected value makes both blocks correct.
    good[127] = 0x05;
    good[255] = 0xC4;
    load_write(good);
    EXPECT_TRUE(w.cmd_recover[0]->isHidden());
    EXPECT_TRUE(w.cmd_recover[1]->isHidden());
    EXPECT_EQ(w.lab_write_checksum[1]->text(), "BK1=C4 Correct.");
    EXPECT_EQ(text_colour(w.lab_write_checksum[1]), QColor(0, 0, 0));
}

// The read window gets its own labels but no repair: the buttons stay hidden, good_sum stays 0,
// and the write labels keep their bare "BK0".
TEST_F(EdidWindowsTest, ReadWindowHasLabelsButNoRepair) {
    module.read_buf = bad_image();
    w.buf2win(2, kRead);
    EXPECT_EQ(w.read_text(), edid::buf2win(module.read_buf));
    EXPECT_EQ(w.lab_read_checksum[0]->text(), "BK0=5 Error.");
    EXPECT_TRUE(w.cmd_recover[0]->isHidden());
    EXPECT_EQ(w.good_sum[0], 0);
    EXPECT_EQ(w.lab_write_checksum[0]->text(), "BK0");
}

// The repair changes the window, and write_buf too when the window shows write_buf's image
// from a valid load (the WRITE side enabled): WRITE then sends the repaired bytes.
TEST_F(EdidWindowsTest, RepairOfBothBlocks) {
    const EdidImage img = bad_image();
    EdidImage fixed = img;
    fixed[127] = 0x05;
    fixed[255] = 0xC4;
    struct Case {
        const char* name;
        bool valid_load;
    } cases[] = {{"after a valid load", true}, {"with no valid load", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses a fresh window, so that repair state and title marks from the previous
        // case do not carry over.
        EdidWindows win{vc.ctx};
        win.setWindowTitle(QStringLiteral("VELMAR  - C:/e.hex"));
        module.write_buf = img;
        win.buf2win(1, kWrite);
        // WRITE is enabled only after a valid load. Of the repair's effects, only the change to
        // write_buf depends on that.
        win.set_write_buttons(c.valid_load);

        win.cmd_recover_Click(0);
        win.cmd_recover_Click(1);

        EXPECT_EQ(win.write_text(), edid::buf2win(fixed));
        // The repaired byte 7F shows in the window as its value followed by its offset.
        EXPECT_TRUE(win.txt_write->toPlainText().contains("05 //7F"));
        EXPECT_EQ(win.lab_write_checksum[0]->text(), "BK0=5 Modified.");
        EXPECT_EQ(win.lab_write_checksum[1]->text(), "BK1=C4 Modified.");
        for (int b = 0; b < 2; ++b) {
            EXPECT_TRUE(win.cmd_recover[b]->isHidden()) << b;
            EXPECT_EQ(text_colour(win.lab_write_checksum[b]), QColor(0, 0, 0)) << b;
        }
        // After both repairs the title ends in " * *".
        EXPECT_EQ(win.windowTitle(), "VELMAR  - C:/e.hex * *");
        EXPECT_EQ(module.write_buf, c.valid_load ? fixed : img);
        EXPECT_EQ(win.cmd_write->isEnabled(), c.valid_load) << "the repair leaves WRITE as it was";

        // The next parse of the window takes the repaired bytes, from the held CR LF text.
        EXPECT_EQ(win.win2buff(1), 256u);
        EXPECT_EQ(module.write_buf, fixed);
    }
}

TEST_F(EdidWindowsTest, ClearKeepsImagesLabelsAndButtonsAndRepairThenLeavesTheWindowEmpty) {
    const EdidImage img = bad_image();
    load_write(img);
    module.serial_no = 0;
    w.cmd_write->setEnabled(true);
    w.cmd_write_translate->setEnabled(true);
    w.cmd_sum_write->setEnabled(true);

    // Clearing empties the text and strips the file name from the title, leaving "VELMAR ". It
    // keeps write_buf, the labels and the repair buttons, and disables all five write-side
    // buttons.
    w.cmd_clear_file_Click();
    EXPECT_EQ(w.write_text(), "");
    EXPECT_EQ(w.txt_write->toPlainText(), "");
    EXPECT_EQ(w.windowTitle(), "VELMAR ");
    EXPECT_EQ(w.lab_write_checksum[0]->text(), "BK0=5 Error.");
    EXPECT_FALSE(w.cmd_recover[0]->isHidden());
    EXPECT_EQ(module.write_buf, img);
    for (QPushButton* b :
         {w.cmd_write, w.cmd_verify, w.cmd_w_auto, w.cmd_write_translate, w.cmd_sum_write})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();

    // A repair on an emptied window hides its button, but leaves the text, the title and the label
    // unchanged.
    w.cmd_recover_Click(0);
    w.cmd_recover_Click(1);
    EXPECT_EQ(w.write_text(), "");
    EXPECT_EQ(w.windowTitle(), "VELMAR ");
    EXPECT_EQ(w.lab_write_checksum[0]->text(), "BK0=5 Error.");
    EXPECT_TRUE(w.cmd_recover[0]->isHidden());
    EXPECT_TRUE(w.cmd_recover[1]->isHidden());
}

TEST_F(EdidWindowsTest, ClearOfTheReadWindowDisablesItsButtonsOnly) {
    module.read_buf = bad_image();
    w.buf2win(2, kRead);
    w.cmd_read_translate->setEnabled(true);
    w.cmd_sum_read->setEnabled(true);
    w.cmd_clear_read_Click();
    EXPECT_EQ(w.read_text(), "");
    EXPECT_FALSE(w.cmd_read_translate->isEnabled());
    EXPECT_FALSE(w.cmd_sum_read->isEnabled());
    EXPECT_EQ(w.lab_read_checksum[0]->text(), "BK0=5 Error.");
    EXPECT_EQ(module.read_buf, bad_image());
}

// The cases run in turn on the same window, each one setting TRANS and SUM first. Turning on
// enables WRITE, VERIFY and AUTO and leaves TRANS and SUM as they were. Turning off disables all
// five.
TEST_F(EdidWindowsTest, SetWriteButtons) {
    struct Case {
        const char* name;
        bool on;
        bool translate_and_sum_before;
        bool main_three;
        bool translate_and_sum_after;
    } cases[] = {
        {"on keeps TRANS and SUM off", true, false, true, false},
        {"on keeps TRANS and SUM on", true, true, true, true},
        {"off disables all five", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.cmd_write_translate->setEnabled(c.translate_and_sum_before);
        w.cmd_sum_write->setEnabled(c.translate_and_sum_before);
        w.set_write_buttons(c.on);
        EXPECT_EQ(w.cmd_write->isEnabled(), c.main_three);
        EXPECT_EQ(w.cmd_verify->isEnabled(), c.main_three);
        EXPECT_EQ(w.cmd_w_auto->isEnabled(), c.main_three);
        EXPECT_EQ(w.cmd_write_translate->isEnabled(), c.translate_and_sum_after);
        EXPECT_EQ(w.cmd_sum_write->isEnabled(), c.translate_and_sum_after);
    }
}

TEST_F(EdidWindowsTest, SerialNumberGoesIntoTheImageNotTheWindow) {
    const EdidImage img = bad_image();
    load_write(img);
    const auto text = w.write_text();
    module.serial_no = 0x12345678u;
    // set_sn writes the serial into write_buf bytes 12 to 15, low byte first (0x78 at 12, 0x12 at
    // 15), and makes block 0 correct even though bad_image's block 0 was wrong. The window text
    // does not change.
    w.set_sn(1);
    EXPECT_EQ(module.write_buf[12], 0x78);
    EXPECT_EQ(module.write_buf[15], 0x12);
    EXPECT_TRUE(edid::block_correct(module.write_buf, 0));
    EXPECT_EQ(w.write_text(), text);

    module.serial_no = 0;
    w.get_sn(1);
    EXPECT_EQ(module.serial_no, 0x12345678u);

    // CANCEL of a production run parses the window back: serial and checksum as shown.
    w.win2buff(1);
    EXPECT_EQ(module.write_buf, img);
}

// A CR ending one piece and an LF starting the next still form one CR LF in the held text, and the
// widget shows it as a single line break.
TEST_F(EdidWindowsTest, WindowTextGrowsByAppendsWithCrLfSplitAcrossThem) {
    w.set_window_text(kRead, "Reading ...\r");
    w.append_window_text(kRead, "\nLink Error !\r\n");
    EXPECT_EQ(w.read_text(), "Reading ...\r\nLink Error !\r\n");
    EXPECT_EQ(w.txt_read->toPlainText(), "Reading ...\nLink Error !\n");
}
