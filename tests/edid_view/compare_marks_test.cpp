// The marks COMPARE leaves on the differing bytes of the READ and WRITE windows: which bytes,
// in which windows, their tooltips, and the actions that take them off again.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolTip>
#include <functional>
#include <vector>

#include "edid/hex_text.h"
#include "edid/serial.h"
#include "edid/transfer.h"
#include "edid/view/edid_files.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "edid/view/previous_files.h"
#include "support/made_edid.h"
#include "support/view_context.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using edid::view::EdidWindows;

// The READ window is window 2, the number buf2win and set_window_text take for it.
constexpr int kWrite = EdidWindows::kWriteWindow;
constexpr int kRead = 2;

// One extra selection of a window, read back as the byte it covers, the text under it, its tooltip
// and its background colour.
struct Mark {
    int offset;      // the byte whose digits the mark covers; -1 when it covers no byte's
    QString digits;  // the text under it
    QString tip;
    QColor back;
};

// A window's marks, each named by the byte it covers: eight bytes a line, three characters
// each, and line 16 the empty one between the blocks.
std::vector<Mark> marks_of(const QPlainTextEdit* edit) {
    std::vector<Mark> out;
    for (const QTextEdit::ExtraSelection& s : edit->extraSelections()) {
        // The selection's start position finds its text block, which is its line, and the column
        // is measured from that line's start.
        const QTextBlock line = s.cursor.document()->findBlock(s.cursor.selectionStart());
        const int column = s.cursor.selectionStart() - line.position();
        const int n = line.blockNumber();
        const int row = n > 16 ? n - 1 : n;
        const bool on_digits = column % 3 == 0 && column < 24 && n != 16;
        out.push_back({on_digits ? row * 8 + column / 3 : -1, s.cursor.selectedText(),
                       s.format.toolTip(), s.format.background().color()});
    }
    return out;
}

// Only the offsets, in the order the window holds its selections.
std::vector<int> offsets_of(const QPlainTextEdit* edit) {
    std::vector<int> v;
    for (const Mark& m : marks_of(edit)) v.push_back(m.offset);
    return v;
}

// Two upper-case hex digits, zero-padded, as a window shows a byte: 12 gives "0C".
QString hex2(int v) {
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

// Members are built in declaration order. module refers into vc, windows comes before the files
// and transfers panels that take it, and list comes before the previous-files panel built on it.
struct Marks : ::testing::Test {
    ViewContext vc;
    common::Module& module = vc.module;
    QWidget top;
    EdidWindows windows{vc.ctx, &top};
    edid::RecentFiles list;
    edid::view::PreviousFiles previous{list, &top};
    edid::view::EdidFiles files{vc.ctx, windows, previous, [] {}, &top};
    edid::view::EdidTransfers t{vc.ctx, windows, &top};
    QTemporaryDir dir;

    // Two images that differ at bytes 0, 12 and 255.
    EdidImage read = sample_edid(0x30);
    EdidImage write = read;

    // read differs from sample_edid(0x30) only at byte 255. write then copies read and changes
    // bytes 0, 12 and 255, so exactly three bytes differ.
    Marks() {
        // The data folder points into the temporary folder.
        vc.ctx.data_folder = dir.path();
        read[255] = 0x5A;
        write = read;
        write[0] = 0x12;
        write[12] = 0xAB;
        write[255] = 0xA5;
    }
    // Each window showing its image, as after a READ and an OPEN.
    void show_both() {
        // The READ window is filled from read_buf first and flagged as showing an image, then the
        // WRITE window is filled from write_buf and its buttons are enabled.
        module.read_buf = read;
        windows.buf2win(2, kRead);
        windows.set_read_shows_image(true);
        module.write_buf = write;
        windows.buf2win(1, kWrite);
        windows.set_write_buttons(true);
    }
};

TEST_F(Marks, CompMarksExactlyTheDifferingBytesAndLeavesTheTextsAlone) {
    show_both();
    // Both the held texts and the shown texts are taken before COMP, to prove that the marks
    // change neither.
    const common::Text read_text = windows.read_text(), write_text = windows.write_text();
    const QString read_shown = windows.txt_read->toPlainText();
    const QString write_shown = windows.txt_write->toPlainText();

    t.cmd_compare_Click();
    EXPECT_EQ(t.msg_text(), "Comparing ...\r\nThere are 3 wrong data!");
    EXPECT_EQ(t.lab_pass->text(), "FAIL");
    // The tooltip gives the offset in two hex digits and in decimal, then the WRITE byte and then
    // the READ byte.
    const char* tips[] = {"Offset 0x00 (0): WRITE 12, READ 00",
                          "Offset 0x0C (12): WRITE AB, READ 54",
                          "Offset 0xFF (255): WRITE A5, READ 5A"};
    for (const QPlainTextEdit* edit : {windows.txt_read, windows.txt_write}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        // Each window's marked digits are those of its own image, so the same offset shows
        // different digits in the two windows.
        const EdidImage& shown = edit == windows.txt_write ? write : read;
        const std::vector<Mark> marks = marks_of(edit);
        EXPECT_EQ(offsets_of(edit), (std::vector<int>{0, 12, 255}));
        // The loop is bounded by both the mark count and the three tips, so a wrong count fails
        // the check above without indexing past either.
        for (std::size_t k = 0; k < marks.size() && k < 3; ++k) {
            EXPECT_EQ(marks[k].digits, hex2(shown[marks[k].offset]));
            EXPECT_EQ(marks[k].tip, tips[k]);
            // All marks share one background colour, and it differs from the window's base colour.
            EXPECT_EQ(marks[k].back, marks[0].back);
            EXPECT_NE(marks[k].back, edit->palette().color(QPalette::Base));
        }
    }
    EXPECT_EQ(windows.read_text(), read_text);
    EXPECT_EQ(windows.write_text(), write_text);
    EXPECT_EQ(windows.txt_read->toPlainText(), read_shown);
    EXPECT_EQ(windows.txt_write->toPlainText(), write_shown);
}

// The tooltip shows over the mark's first digit, as the user points at it.
TEST_F(Marks, TheTooltipShowsOverTheMark) {
    // The window must be shown and laid out before cursorRect gives a usable point.
    top.show();
    windows.resize(900, 700);
    show_both();
    t.cmd_compare_Click();
    const std::vector<QTextEdit::ExtraSelection> marks = [&] {
        const QList<QTextEdit::ExtraSelection> l = windows.txt_write->extraSelections();
        return std::vector<QTextEdit::ExtraSelection>(l.begin(), l.end());
    }();
    ASSERT_EQ(marks.size(), 3u);
    // A cursor at the start of the second mark, which is byte 12's first digit.
    QTextCursor at_12(windows.txt_write->document());
    at_12.setPosition(marks[1].cursor.selectionStart());
    const QRect caret = windows.txt_write->cursorRect(at_12);
    QWidget* viewport = windows.txt_write->viewport();
    // Two pixels into the caret's rectangle and at its vertical centre lands on the first digit.
    const QPoint on_digit(caret.x() + 2, caret.center().y());
    // A ToolTip help event is sent straight to the viewport, with the local point and its global
    // position, as pointing with the mouse would raise it.
    QHelpEvent help(QEvent::ToolTip, on_digit, viewport->mapToGlobal(on_digit));
    QCoreApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::text(), "Offset 0x0C (12): WRITE AB, READ 54");
    // Hiding the tooltip keeps it from staying into later tests.
    QToolTip::hideText();
}

// Only a window that shows the image compared is marked; the result frame reads as always.
TEST_F(Marks, NoMarksOnAWindowThatDoesNotShowTheComparedImage) {
    struct Case {
        const char* name;
        std::function<void(Marks&)> after_showing;
        bool read_marked, write_marked;
    } cases[] = {
        {"READ window after a VERIFY read another image into read_buf",
         [](Marks& f) { f.module.read_buf[40] ^= 0x01; }, false, true},
        {"WRITE window after a production run stored its serial number",
         [](Marks& f) {
             // Storing a serial number and redoing the checksum changes write_buf after the WRITE
             // window was filled, so that window no longer shows the image being compared.
             edid::set_sn(f.module.write_buf, 0x01020304);
             edid::cal_checksum(f.module.write_buf);
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show_both();
        c.after_showing(*this);
        // The expected offsets come from the buffers after the change, since COMP compares those.
        const std::vector<int> differing =
            edid::differing_offsets(module.write_buf, module.read_buf);
        t.cmd_compare_Click();
        // The count in the result frame covers every differing byte, whether it is marked or not.
        EXPECT_EQ(t.msg_text(), "Comparing ...\r\nThere are " + std::to_string(differing.size()) +
                                    " wrong data!");
        EXPECT_EQ(offsets_of(windows.txt_read), c.read_marked ? differing : std::vector<int>{});
        EXPECT_EQ(offsets_of(windows.txt_write), c.write_marked ? differing : std::vector<int>{});
    }
}

// A WRITE window that shows a file of 128 bytes marks only the bytes it shows.
TEST_F(Marks, AShortFileIsMarkedWhereItShowsBytes) {
    show_both();
    // The WRITE window now shows only block 0's 128 bytes.
    windows.set_window_text(kWrite, edid::bytes_text(std::span(write.data(), 128)));
    windows.win2buff(1);  // bytes 128 to 255 of write_buf become FF
    t.cmd_compare_Click();
    // Bytes 128 to 255 of write_buf are now FF, so more bytes than the three differ from read.
    const std::vector<int> differing = edid::differing_offsets(module.write_buf, read);
    ASSERT_GT(differing.size(), 3u);
    EXPECT_EQ(offsets_of(windows.txt_read), differing);
    // Of the bytes shown, only 0 and 12 differ. Byte 255 is not shown, so it gets no mark although
    // it differs.
    EXPECT_EQ(offsets_of(windows.txt_write), (std::vector<int>{0, 12}));
}

TEST_F(Marks, TheNextReadVerifyLoadClearRepairOrCompTakesThemOff) {
    // A file holding the write image, for the load case.
    const QString bin = dir.filePath(QStringLiteral("write.bin"));
    {
        QFile f(bin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(write.data()), 256);
    }
    // A production run of the programmer dialog, with the port closed.
    const auto run = [](Marks& f, const char* box, bool write_step) {
        f.module.diag_mode = common::kDiagSerialRun;
        edid::view::frm_diag d(f.vc.ctx, f.windows, f.t, &f.top);
        d.txt_sn->setText(QString::fromLatin1(box));
        d.chk_write->setChecked(write_step);
        d.cmd_run->click();
        d.cmd_ok->click();
    };
    struct Case {
        const char* name;
        std::function<void(Marks&)> act;
        bool clears;
    } cases[] = {
        {"READ", [](Marks& f) { f.t.cmd_read_Click(); }, true},
        {"VERIFY", [](Marks& f) { f.t.cmd_verify_Click(); }, true},
        {"a production run's VERIFY", [&](Marks& f) { run(f, "7", false); }, true},
        {"load",
         [&](Marks& f) {
             f.vc.ui.files.push_back(common::FileDialogResult{bin, 1});
             f.files.cmd_load_Click();
         },
         true},
        {"CLEAR of the READ window", [](Marks& f) { f.windows.cmd_clear_read_Click(); }, true},
        {"CLEAR of the WRITE window", [](Marks& f) { f.windows.cmd_clear_file_Click(); }, true},
        {"repair", [](Marks& f) { f.windows.cmd_recover_Click(1); }, true},
        {"COMP of images that match",
         [](Marks& f) {
             f.module.write_buf = f.module.read_buf;
             f.t.cmd_compare_Click();
         },
         true},
        {"WRITE", [](Marks& f) { f.t.cmd_write_Click(); }, false},
        {"a production run that refuses its number", [&](Marks& f) { run(f, "-1", true); }, false},
    };
    // Each case starts from three marks in each window made by COMP, then checks that its action
    // leaves either none or all three.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show_both();
        t.cmd_compare_Click();
        ASSERT_EQ(offsets_of(windows.txt_read).size(), 3u);
        ASSERT_EQ(offsets_of(windows.txt_write).size(), 3u);
        c.act(*this);
        const std::size_t left = c.clears ? 0u : 3u;
        EXPECT_EQ(windows.txt_read->extraSelections().size(), left);
        EXPECT_EQ(windows.txt_write->extraSelections().size(), left);
    }
}

}  // namespace
}  // namespace velmar::test
