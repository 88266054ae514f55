// OPEN, the loaders, SAVE and the previous-files list of the EDID Read/Write panel, with real
// files in a temporary folder and the dialogs answered by a script.

#include "edid/view/edid_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/view/colours.h"
#include "edid/checksum.h"
#include "edid/hex_file.h"
#include "edid/hex_text.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "edid/view/previous_files.h"
#include "support/as_nobody.h"
#include "support/read_only_folder.h"
#include "support/view_context.h"

namespace velmar::test {
namespace {

using common::Answer;
using common::EdidImage;
using common::FileDialogResult;
using common::Text;
using edid::view::EdidFiles;
using edid::view::EdidWindows;
using edid::view::PreviousFiles;

// The READ window is window 2, the number buf2win and set_window_text take for it.
constexpr int kWrite = EdidWindows::kWriteWindow;
constexpr int kRead = 2;

// Copies the vector's bytes into a QByteArray, ready to write to a file.
QByteArray to_bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// Byte i is seed + 7i, wrapping at 256: with seed 0, byte 37 is 259 - 256 = 3. Neighbouring bytes
// always differ, so a shifted or cut image shows up.
std::vector<uint8_t> pattern(int n, int seed = 0) {
    std::vector<uint8_t> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[std::size_t(i)] = uint8_t(seed + i * 7);
    return v;
}

// A valid EDID (header, correct checksums) of n bytes, 128 or 256.
std::vector<uint8_t> edid_bytes(int n, int seed = 0) {
    // Pattern bytes, with the 8-byte header written over the first eight.
    std::vector<uint8_t> v = pattern(n, seed);
    const uint8_t header[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    std::copy(std::begin(header), std::end(header), v.begin());
    // Byte 127 of each 128-byte block becomes the checksum of the 127 bytes before it. For n = 256
    // that covers blocks 0 and 1; for 128, block 0 only.
    for (int b = 0; b * 128 < n; ++b)
        v[std::size_t(b * 128 + 127)] =
            edid::checksum_of(std::span(v).subspan(std::size_t(b) * 128, 127));
    return v;
}

// Takes the first 256 bytes of v at most and fills the rest with fill, so a 100-byte vector gives
// bytes 100 to 255 as FF.
EdidImage image_of(const std::vector<uint8_t>& v, uint8_t fill = 0xFF) {
    EdidImage img(fill);
    for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 256); ++i) img[int(i)] = v[i];
    return img;
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to "".
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are built in declaration order. The windows and the previous-files panel exist before
// the EdidFiles and EdidTransfers that take them, and layout_asked and layout exist before the
// callback that uses them.
struct Files : ::testing::Test {
    ViewContext vc;
    common::Module& module = vc.module;
    QWidget top;
    EdidWindows windows{vc.ctx, &top};
    edid::RecentFiles list;
    PreviousFiles previous{list, &top};
    int layout_asked = 0;
    int layout = 1;  // what the HEX layout dialog answers
    // The callback stands in for the HEX layout dialog: it counts its calls and puts layout into
    // module.hex_type.
    EdidFiles files{vc.ctx, windows, previous,
                    [this] {
                        ++layout_asked;
                        module.hex_type = layout;
                    },
                    &top};
    edid::view::EdidTransfers transfers{vc.ctx, windows, &top};
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Uses EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
    // returns a value. The file is closed when f goes out of scope on return.
    QString make(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }
    // The scripted answer, a file and a filter, is queued before the click asks for it.
    void open(const QString& file, int filter = 1) {
        vc.ui.files.push_back(FileDialogResult{file, filter});
        files.cmd_load_Click();
    }
    // which 1 saves the WRITE window; any other value saves the READ window.
    void save(int which, const QString& chosen, int filter) {
        vc.ui.files.push_back(FileDialogResult{chosen, filter});
        which == 1 ? files.cmd_save_write_Click() : files.cmd_save_read_Click();
    }
    // The buttons that need usable WRITE data.
    std::vector<QPushButton*> write_side() const {
        return {windows.cmd_write, windows.cmd_verify, windows.cmd_w_auto,
                windows.cmd_write_translate, windows.cmd_sum_write};
    }

    // OPEN of `target`, and a click on it in the list, each give the box "Can not read",
    // the path, " : " and the reason (any, when `reason` is empty), and change nothing: the
    // current file, the window with COMP's marks, the caption, the WRITE side and the list
    // stay as they were.
    void expect_unreadable(const QString& target, const QString& reason) {
        // A current file of three bytes and a READ window of zeros make COMP mark bytes 1 and 2
        // while byte 0 matches. This gives a state the failed reads below must leave unchanged.
        open(make("panel.hex", "00 01 02"));
        module.read_buf = EdidImage(0x00);
        windows.buf2win(2, kRead);
        windows.set_read_shows_image(true);
        transfers.cmd_compare_Click();
        const auto marks = windows.txt_write->extraSelections().size();
        ASSERT_EQ(marks, 2) << "bytes 1 and 2 differ";
        // The target goes into the list's last slot, to be clicked below.
        list.entries[9] = target;
        previous.show_list();
        const Text text = windows.write_text();
        const QString caption = top.windowTitle();
        const auto entries = list.entries;
        // Only the two boxes from the attempts below are counted.
        vc.ui.messages.clear();

        // Each target is tried once through the OPEN dialog and once from the list.
        open(target);
        files.lab_pre_f_Click(9);

        ASSERT_EQ(vc.ui.messages.size(), 2u) << vc.ui.texts().join("|").toStdString();
        const QString prefix = "Can not read " + target + " : ";
        for (const auto& m : vc.ui.messages) {
            EXPECT_TRUE(m.text.startsWith(prefix)) << m.text.toStdString();
            EXPECT_EQ(m.icon, common::MsgIcon::Critical);
            if (reason.isEmpty()) {
                // Without an expected reason, the check is only that some text follows the prefix.
                EXPECT_GT(m.text.size(), prefix.size()) << "a reason is given";
            } else {
                EXPECT_EQ(m.text, prefix + reason);
            }
        }
        EXPECT_EQ(module.edid_file, path("panel.hex"));
        EXPECT_EQ(windows.write_text(), text);
        EXPECT_EQ(top.windowTitle(), caption);
        EXPECT_EQ(list.entries, entries) << "the entry stays: the file is there";
        for (QPushButton* b : write_side()) EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        EXPECT_EQ(windows.txt_write->extraSelections().size(), marks);
    }
};

TEST_F(Files, LoadersShowExactlyWhatTheFileHolds) {
    const std::vector<uint8_t> e256 = edid_bytes(256, 3);
    const std::vector<uint8_t> e128 = edid_bytes(128, 5);
    // The text of a block 1 made of FF, shown behind a .ddc that yields only 128 bytes.
    const Text ff_block = edid::hex_lines(EdidImage(0xFF), 128, 128);
    // 128 leading bytes, then a 256-byte EDID, which the loader must find behind them.
    std::vector<uint8_t> ddc384 = pattern(128, 9);
    ddc384.insert(ddc384.end(), e256.begin(), e256.end());
    // 872 leading bytes and a 128-byte EDID, 1000 bytes in all.
    std::vector<uint8_t> ddc1000 = pattern(872, 1);
    ddc1000.insert(ddc1000.end(), e128.begin(), e128.end());
    std::vector<uint8_t> near_header = e128;  // its 256-byte tail begins 00 FF FF 12
    // 00 FF FF 12 and 124 bytes of 0x33 in front of e128 make a 256-byte tail whose first eight
    // bytes are not the header, so only the 128 bytes behind it can be the EDID.
    near_header.insert(near_header.begin(), {0x00, 0xFF, 0xFF, 0x12});
    near_header.insert(near_header.begin() + 4, 124, 0x33);
    // 72 leading bytes and a 128-byte EDID, 200 bytes in all.
    std::vector<uint8_t> ddc200 = pattern(72, 2);
    ddc200.insert(ddc200.end(), e128.begin(), e128.end());
    // What the HEX cases parse to. "0x00,0xFF,0xff" gives 00 FF FF, "0X0a" gives 0A, "F" gives 0F
    // and "1 2 3" gives 01 02 03: prefix and letter case don't matter, a lone digit is one byte,
    // and commas and spaces both separate bytes.
    const std::vector<uint8_t> hex_lines_bytes = {0x00, 0xFF, 0xFF, 0x0A, 0x0F, 0x01, 0x02, 0x03};

    struct Case {
        const char* name;
        const char* file;
        QByteArray content;
        bool ok;
        Text window;               // "untouched": the window keeps its text
        std::vector<uint8_t> img;  // write_buf's first bytes when ok (the rest FF)
        QStringList messages;
        const char* label1;  // block 1's label afterwards ("BK1": never judged)
    } cases[] = {
        {"hex, CR LF",
         "a.hex",
         "0x00,0xFF,0xff\r\n0X0a\r\nF\r\n1 2 3\r\n",
         true,
         edid::bytes_text(hex_lines_bytes),
         hex_lines_bytes,
         {},
         "BK1"},
        {"hex, LF",
         "a.hex",
         "0x00,0xFF,0xff\n0X0a\nF\n1 2 3\n",
         true,
         edid::bytes_text(hex_lines_bytes),
         hex_lines_bytes,
         {},
         "BK1"},
        {"hex, CR",
         "a.HEX",
         "0x00,0xFF,0xff\r0X0a\rF\r1 2 3",
         true,
         edid::bytes_text(hex_lines_bytes),
         hex_lines_bytes,
         {},
         "BK1"},
        {"hex, x12 keeps the lines before",
         "a.hex",
         "01 02\r\nx12\r\n03\r\n",
         false,
         edid::bytes_text(std::vector<uint8_t>{1, 2}),
         {},
         {"Data Error !"},
         "BK1"},
        {"hex, 10x5 keeps the lines before",
         "a.hex",
         "01\r\n10x5\r\n",
         false,
         edid::bytes_text(std::vector<uint8_t>{1}),
         {},
         {"Data Error !"},
         "BK1"},
        // No bytes: the empty window shows, without a box, and there is nothing to send.
        {"hex, comments only", "a.hex", "// an empty EDID\r\n\r\n", false, "", {}, {}, "BK1"},
        {"hex, empty", "a.hex", "", false, "", {}, {}, "BK1"},
        {"hex, NUL bytes", "a.hex", QByteArray(40, '\0'), false, "", {}, {}, "BK1"},
        {"hex, a binary",
         "a.hex",
         QByteArray("\x80\x00\xFE\xFF\x10\x7F", 6),
         false,
         "",
         {},
         {},
         "BK1"},
        {"hex, 100 bytes",
         "a.hex",
         QByteArray::fromStdString(edid::bytes_text(pattern(100))),
         true,
         edid::bytes_text(pattern(100)),
         pattern(100),
         {},
         "BK1"},
        {"bin, 300 bytes",
         "a.bin",
         to_bytes(pattern(300)),
         true,
         edid::bytes_text(pattern(300)),
         pattern(256),
         {},
         nullptr},
        {"ddc, 384 bytes",
         "a.ddc",
         to_bytes(ddc384),
         true,
         edid::bytes_text(e256),
         e256,
         {},
         nullptr},
        {"ddc, 1000 bytes, only the 128-byte tail",
         "a.DDC",
         to_bytes(ddc1000),
         true,
         edid::bytes_text(e128) + ff_block,
         e128,
         {},
         "Checksum BK1= Empty block FF for DVI"},
        {"ddc, tail begins 00 FF FF 12",
         "a.ddc",
         to_bytes(near_header),
         true,
         edid::bytes_text(e128) + ff_block,
         e128,
         {},
         "Checksum BK1= Empty block FF for DVI"},
        {"ddc, 200 bytes",
         "a.ddc",
         to_bytes(ddc200),
         true,
         edid::bytes_text(e128) + ff_block,
         e128,
         {},
         "Checksum BK1= Empty block FF for DVI"},
        {"ddc, 100 bytes",
         "a.ddc",
         to_bytes(edid_bytes(128)).left(100),
         false,
         "",
         {},
         {"Data Error !"},
         "BK1"},
        {"ddc, no header", "a.ddc", to_bytes(pattern(256)), false, "", {}, {"Data Error !"}, "BK1"},
        {"ddc, 0 bytes", "a.ddc", "", false, "", {}, {"Data Error !"}, "BK1"},
        {"bin, 0 bytes", "a.bin", "", false, "", {}, {"Data Error !"}, "BK1"},
        {"bin over 64 KiB",
         "big.bin",
         QByteArray(64 * 1024 + 1, '\x11'),
         false,
         "untouched",
         {},
         {"Data Error !"},
         "BK1"},
        {"hex over 64 KiB",
         "big.hex",
         QByteArray(64 * 1024 + 1, '1'),
         false,
         "untouched",
         {},
         {"Data Error !"},
         "BK1"},
        {"bin of exactly 64 KiB",
         "max.bin",
         QByteArray(64 * 1024, '\x11'),
         true,
         edid::bytes_text(std::vector<uint8_t>(64 * 1024, 0x11)),
         std::vector<uint8_t>(256, 0x11),
         {},
         nullptr},
        {"wrong kind",
         "edid.txt",
         "00 FF",
         false,
         "untouched",
         {},
         {"Wrong file format !", "Data Error !"},
         "BK1"},
    };
    // Each case gets its own folder and new windows, list, previous-files panel and EdidFiles, so
    // nothing from one load carries into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir case_dir;
        const QString file = case_dir.filePath(c.file);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        EdidWindows w(vc.ctx, &top);
        edid::RecentFiles l;
        PreviousFiles p(l, &top);
        EdidFiles f(
            vc.ctx, w, p, [] {}, &top);
        // "before" in the window and 0x5A in write_buf show whether a failed load touched them.
        w.set_window_text(kWrite, "before");
        module.write_buf = EdidImage(0x5A);
        vc.ui.messages.clear();
        // Every case chooses filter 4, whatever its extension. The .hex, .bin, .ddc and .txt files
        // are still each read their own way, so the kind read follows the extension rather than
        // the filter.
        vc.ui.files.push_back(FileDialogResult{file, 4});
        f.cmd_load_Click();

        EXPECT_EQ(f.file_ok, c.ok);
        // "untouched" marks the cases whose window must still read "before".
        EXPECT_EQ(w.write_text(), std::string(c.window) == "untouched" ? "before" : c.window);
        // A failed load leaves write_buf as it was. A working one holds the file's first bytes
        // with FF behind them.
        EXPECT_EQ(module.write_buf, c.ok ? image_of(c.img) : EdidImage(0x5A));
        EXPECT_EQ(vc.ui.texts(), c.messages);
        // A null label1 leaves block 1's label unchecked for that case.
        if (c.label1) {
            EXPECT_EQ(w.lab_write_checksum[1]->text(), c.label1);
        }
        // TRANS and SUM follow the load's success, just as WRITE does.
        EXPECT_EQ(w.cmd_write_translate->isEnabled(), c.ok);
        EXPECT_EQ(w.cmd_sum_write->isEnabled(), c.ok);
        // Whatever the file held, it is the current file and leads the list; only usable
        // data enables WRITE.
        EXPECT_EQ(module.edid_file, file);
        EXPECT_EQ(l.entries[0], file);
        EXPECT_EQ(p.lab_pre_f[0]->text(), file);
        EXPECT_EQ(top.windowTitle(), "VELMAR  - " + file);
        EXPECT_EQ(w.cmd_write->isEnabled(), c.ok);
        EXPECT_EQ(w.cmd_verify->isEnabled(), c.ok);
        EXPECT_EQ(w.cmd_w_auto->isEnabled(), c.ok);
    }
}

// A block the file does not reach shows its plain label and no repair button, whatever the
// previous file showed for it.
TEST_F(Files, ABlockTheFileDoesNotReachShowsItsPlainLabel) {
    // Both blocks carry a wrong checksum byte, so loading this file shows both repair buttons.
    std::vector<uint8_t> bad = edid_bytes(256, 2);
    bad[127] ^= 0x01;
    bad[255] ^= 0x01;
    const QString previous_file = make("bad.bin", to_bytes(bad));
    // The label block 0 shows when its stored checksum byte is wrong.
    const std::string bad0 =
        edid::checksum_label(0, edid::checksum_of(std::span(bad).first(127)), bad[127]).text;
    struct Case {
        const char* name;
        const char* file;
        QByteArray content;
        std::string label0;
        bool repair0;
    } cases[] = {
        {"100 bytes", "a.hex", QByteArray::fromStdString(edid::bytes_text(pattern(100))), "BK0",
         false},
        {"200 bytes, block 0 wrong", "b.bin", to_bytes(bad).left(200), bad0, true},
        {"an empty .bin", "c.bin", "", "BK0", false},
        {"a .ddc without the header", "d.ddc", to_bytes(pattern(256)), "BK0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the bad file, so both repair buttons are up and the next load must
        // take down whatever its file does not reach.
        open(previous_file);
        ASSERT_FALSE(windows.cmd_recover[0]->isHidden());
        ASSERT_FALSE(windows.cmd_recover[1]->isHidden());
        open(make(c.file, c.content));
        // Of these files, only the 200-byte one holds all of block 0, so only it is judged there
        // and keeps the repair button.
        EXPECT_EQ(windows.lab_write_checksum[0]->text().toStdString(), c.label0);
        EXPECT_EQ(windows.cmd_recover[0]->isHidden(), !c.repair0);
        EXPECT_EQ(windows.lab_write_checksum[1]->text(), "BK1");
        // Plain black text, unlike a judged label.
        EXPECT_EQ(common::view::text_color(windows.lab_write_checksum[1]), QColor(0, 0, 0));
        EXPECT_TRUE(windows.cmd_recover[1]->isHidden());
    }
}

// The WRITE side (WRITE, VERIFY, AUTO, TRANS, SUM) and COMP follow the last load: a file
// that gave usable data enables them until CLEAR or a load that gives none. A repair, an
// entry that loads nothing and a file that cannot be read leave them as they are.
TEST_F(Files, WriteSideFollowsTheLastLoad) {
    // The steps run in order on one fixture, so each step's expected state follows from the ones
    // before it. A failing load turns the WRITE side off and a usable one turns it on. Actions
    // that load nothing keep the state of the last load, until CLEAR.
    std::vector<uint8_t> bad = edid_bytes(256, 6);
    bad[127] ^= 0x01;
    const QString valid = make("valid.bin", to_bytes(bad));
    const QString short_file = make("short.hex", "00 01 02");
    const QString broken = make("broken.hex", "01\r\nx12\r\n");
    const QString empty_bin = make("empty.bin", "");
    const QString big = make("big.bin", QByteArray(64 * 1024 + 1, '\x11'));
    const QString wrong_kind = make("edid.txt", "00 FF");
    const QString no_bytes = make("none.hex", "// nothing yet\r\n");
    // A folder named folder.hex exists but cannot be read as a file.
    QDir().mkdir(path("folder.hex"));
    // The READ window holds an image, so COMP's complaint below depends only on the WRITE side.
    module.read_buf = image_of(bad);
    windows.buf2win(2, kRead);
    windows.set_read_shows_image(true);
    // load and entry build step actions: one opens the file through the dialog, the other puts it
    // in slot 9 and clicks it there.
    const auto load = [this](const QString& file) { return [this, file] { open(file); }; };
    const auto entry = [this](const QString& file) {
        return [this, file] {
            list.entries[9] = file;
            files.lab_pre_f_Click(9);
        };
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool enabled;
    } steps[] = {
        {"at start", [] {}, false},
        {"a valid file", load(valid), true},
        {"its checksum repair", [this] { windows.cmd_recover_Click(0); }, true},
        {"a file with an invalid line", load(broken), false},
        {"a valid file from the list", entry(valid), true},
        {"an empty .bin", load(empty_bin), false},
        {"a short valid file", load(short_file), true},
        {"a file over the size limit", load(big), false},
        {"a valid file again", load(valid), true},
        {"a file of another kind", load(wrong_kind), false},
        {"a valid file once more", load(valid), true},
        {"a .hex without bytes", load(no_bytes), false},
        {"and again a valid file", load(valid), true},
        {"an empty entry", entry(QString()), true},
        {"a missing entry", entry(path("gone.hex")), true},
        {"a folder named like a file", load(path("folder.hex")), true},
        {"CLEAR", [this] { windows.cmd_clear_file_Click(); }, false},
        {"an empty entry after CLEAR", entry(QString()), false},
        {"a missing entry after CLEAR", entry(path("gone.hex")), false},
        {"a folder named like a file after CLEAR", entry(path("folder.hex")), false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        for (QPushButton* b : write_side())
            EXPECT_EQ(b->isEnabled(), step.enabled) << b->text().toStdString();
        // write_image_valid tracks the same state as the buttons.
        EXPECT_EQ(windows.write_image_valid(), step.enabled);
        vc.ui.messages.clear();
        // COMP complains exactly when the WRITE side is off.
        transfers.cmd_compare_Click();
        EXPECT_EQ(vc.ui.texts(),
                  step.enabled ? QStringList{} : QStringList{"READ or WRITE data is empty!"});
    }
}

TEST_F(Files, LoadersJudgeTheBlocksTheyReach) {
    // A valid 256-byte EDID whose block 0 checksum byte is one bit wrong, while block 1 stays
    // right.
    std::vector<uint8_t> bad = edid_bytes(256);
    bad[127] ^= 0x01;
    open(make("bad.bin", to_bytes(bad)));
    const uint8_t want0 = edid::checksum_of(std::span(bad).first(127));
    EXPECT_EQ(windows.lab_write_checksum[0]->text().toStdString(),
              edid::checksum_label(0, want0, bad[127]).text);
    EXPECT_FALSE(windows.cmd_recover[0]->isHidden());
    // good_sum holds the checksum byte the repair would write.
    EXPECT_EQ(windows.good_sum[0], want0);
    EXPECT_TRUE(windows.cmd_recover[1]->isHidden());

    // A .ddc with block 0 only: block 1's "R" goes, block 0 is judged on its own bytes.
    bad.resize(128);
    // Block 1's repair button is shown by hand, so the .ddc load must be what hides it.
    windows.cmd_recover[1]->show();
    open(make("bad.ddc", to_bytes(bad)));
    EXPECT_FALSE(windows.cmd_recover[0]->isHidden());
    EXPECT_TRUE(windows.cmd_recover[1]->isHidden());
    EXPECT_EQ(common::view::text_color(windows.lab_write_checksum[1]), QColor(0, 0, 0));
}

TEST_F(Files, OpenDialogAndMissingFile) {
    // A null path stands for a cancelled dialog, which still records the settings it was opened
    // with.
    open(QString());  // cancelled
    ASSERT_EQ(vc.ui.dialogs.size(), 1u);
    const common::FileDialogSpec& spec = vc.ui.dialogs[0];
    EXPECT_EQ(spec.title, "Open edid file");
    // Description and pattern pairs separated by "|"; index 1 picks the first pair.
    EXPECT_EQ(spec.filter,
              "hex / bin / ddc|*.hex;*.bin;*.ddc|*.hex|*.hex|*.bin|*.bin|*.ddc|*.ddc|*.*|*.*");
    EXPECT_EQ(spec.filter_index, 1);
    EXPECT_EQ(spec.file_name, "");
    EXPECT_EQ(spec.init_dir, "") << "no current file, no previous one";

    QDir().mkdir(path("old"));
    // With no current file, the dialog opens in the folder of list entry 0.
    list.entries[0] = make("old/a.hex", "00");
    open(QString());
    EXPECT_EQ(vc.ui.dialogs.back().init_dir, path("old")) << "the newest previous file's folder";

    // A FIFO or a device holds no EDID file: reading one could wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.hex")).constData(), 0600), 0);
    for (const QString& gone : {path("gone.hex"), path("pipe.hex"), QString("/dev/null")}) {
        SCOPED_TRACE(gone.toStdString());
        vc.ui.messages.clear();
        open(gone);
        EXPECT_EQ(vc.ui.texts(), QStringList{gone + " dosen't exist !"});
        EXPECT_EQ(module.edid_file, "");
        EXPECT_EQ(list.entries[0], path("old/a.hex"));
    }

    QDir().mkdir(path("cur"));
    // The current file's folder wins over the list's.
    module.edid_file = path("cur/x.hex");
    open(QString());
    EXPECT_EQ(vc.ui.dialogs.back().init_dir, path("cur")) << "the current file's folder first";
}

TEST_F(Files, SaveRoundTripsInEveryLayoutWithTheRepairedByte) {
    // A valid EDID with bit 4 of byte 127 flipped. Repairing block 0 flips it back, so repaired
    // equals the valid image.
    std::vector<uint8_t> bad = edid_bytes(256, 4);
    bad[127] ^= 0x10;
    open(make("panel.bin", to_bytes(bad)));
    windows.cmd_recover_Click(0);
    std::vector<uint8_t> repaired = bad;
    repaired[127] ^= 0x10;
    ASSERT_EQ(module.write_buf, image_of(repaired)) << "the repair reaches write_buf";

    struct Case {
        const char* name;
        const char* chosen;
        int filter;
        int layout;
        QByteArray content;  // what the file must hold
    } cases[] = {
        {"simple HEX", "simple", 1, 1,
         QByteArray::fromStdString(edid::simple_hex_file(edid::bytes_text(repaired)))},
        {"C-language HEX", "c.txt", 1, 2,
         QByteArray::fromStdString(edid::c_hex_file(edid::bytes_text(repaired)))},
        {"BIN", "raw.hex", 2, 1, to_bytes(repaired)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        layout = c.layout;
        const int asked = layout_asked;
        // save_target gives the path a save writes for the chosen name and filter. Filter 2 writes
        // BIN even for a name ending in .hex, and that path becomes current and leads the list.
        save(1, path(c.chosen), c.filter);
        const QString saved = edid::save_target(path(c.chosen), c.filter).path;
        // Only a HEX save, filter 1, asks for the layout.
        EXPECT_EQ(layout_asked, asked + (c.filter == 1 ? 1 : 0));
        EXPECT_EQ(files.save_format, c.filter);
        EXPECT_EQ(read_all(saved), c.content);
        EXPECT_EQ(module.edid_file, saved);
        EXPECT_EQ(list.entries[0], saved);
        EXPECT_EQ(top.windowTitle(), "VELMAR  - " + saved);

        // Loading the saved file gives the repaired image.
        module.write_buf = EdidImage(0);
        open(saved);
        EXPECT_TRUE(files.file_ok);
        EXPECT_EQ(module.write_buf, image_of(repaired));
        // Reloading shows the same text whichever layout the file was saved in.
        EXPECT_EQ(windows.write_text(), edid::bytes_text(repaired));
    }
    EXPECT_TRUE(vc.ui.messages.empty()) << vc.ui.texts().join("|").toStdString();
}

TEST_F(Files, SaveDialogSetUpForBothWindows) {
    // The dialogs come in order: the OPEN of panel.hex, then the READ save, then the WRITE save.
    // Both saves suggest "panel" in the current file's folder.
    open(make("panel.hex", "00 01"));
    module.read_buf = EdidImage(0x22);
    windows.buf2win(2, kRead);
    windows.set_read_shows_image(true);
    // A null result is a cancel, so nothing is written yet.
    save(2, QString(), 1);  // cancelled
    save(1, QString(), 1);
    ASSERT_EQ(vc.ui.dialogs.size(), 3u);
    for (std::size_t i : {1u, 2u}) {
        const common::FileDialogSpec& spec = vc.ui.dialogs[i];
        EXPECT_EQ(spec.title, "Save EDID file");
        EXPECT_EQ(spec.filter, "*.hex|*.hex|*.bin|*.bin");
        EXPECT_EQ(spec.filter_index, 1);
        EXPECT_EQ(spec.init_dir, dir.path());
        EXPECT_EQ(spec.file_name, "panel");
    }

    // The READ window's save writes its image and changes no state.
    layout = 1;
    // The READ save writes read_buf's image as buf2win shows it, and leaves the current file and
    // the list alone.
    save(2, path("read"), 1);
    EXPECT_EQ(read_all(path("read.hex")),
              QByteArray::fromStdString(edid::simple_hex_file(edid::buf2win(EdidImage(0x22)))));
    EXPECT_EQ(module.edid_file, path("panel.hex"));
    EXPECT_EQ(list.entries[0], path("panel.hex"));
}

TEST_F(Files, ReadWindowSavesItsImageWithoutTheLinesOfAFailedVerify) {
    // The image the READ window shows. The failed-VERIFY lines appended after it must stay out of
    // the saved file.
    const EdidImage shown(0x22);
    const Text image_text = edid::buf2win(shown);
    struct Case {
        const char* name;
        const char* verify_lines;  // what a failed VERIFY read appended to the READ window
        const char* chosen;
        int filter, layout;
        QByteArray content;
    } cases[] = {
        {"simple HEX after a time-out", "\r\nTimeout ! Read fail !", "a", 1, 1,
         QByteArray::fromStdString(edid::simple_hex_file(image_text))},
        {"C-language HEX after a link error", "\r\nLink Error !\r\n", "b", 1, 2,
         QByteArray::fromStdString(edid::c_hex_file(image_text))},
        {"BIN after a time-out", "\r\nTimeout ! Read fail !", "c", 2, 1,
         QByteArray(reinterpret_cast<const char*>(shown.data()), EdidImage::kSize)},
        {"BIN after two failed reads", "\r\nLink Error !\r\n\r\nTimeout ! Read fail !", "d", 2, 1,
         QByteArray(reinterpret_cast<const char*>(shown.data()), EdidImage::kSize)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        module.read_buf = shown;
        windows.buf2win(2, kRead);
        windows.set_read_shows_image(true);
        // Appended after the image, as a failed VERIFY read would append them.
        windows.append_window_text(kRead, c.verify_lines);
        layout = c.layout;
        save(2, path(c.chosen), c.filter);
        EXPECT_EQ(read_all(edid::save_target(path(c.chosen), c.filter).path), c.content);
        // Saving leaves the window's text as it was, verify lines included.
        EXPECT_EQ(windows.read_text(), image_text + c.verify_lines) << "the window keeps its lines";
    }
    EXPECT_TRUE(vc.ui.messages.empty()) << vc.ui.texts().join("|").toStdString();
}

TEST_F(Files, EmptyWindowsAndAReadWindowWithoutAnImage) {
    // Both windows are empty, then the READ window gets only progress and failure text and no
    // image. Each save is refused with a box before any dialog opens.
    files.cmd_save_write_Click();
    files.cmd_save_read_Click();
    windows.set_window_text(kRead, "Reading HDMI/DVI-OUT's edid ...\r\nTimeout ! Read fail !");
    files.cmd_save_read_Click();
    EXPECT_EQ(vc.ui.texts(), (QStringList{"WRITE window is empty", "EDID of Read is empty",
                                          "EDID of Read is empty"}));
    EXPECT_EQ(vc.ui.messages[0].icon, common::MsgIcon::Critical);
    EXPECT_TRUE(vc.ui.dialogs.empty());
}

TEST_F(Files, OverwriteQuestion) {
    // Sixteen bytes in the WRITE window, so a save has something to write.
    windows.set_window_text(kWrite, edid::bytes_text(pattern(16)));
    const QString target = make("old.bin", "OLD");
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        std::size_t dialogs;
        QByteArray content;
    } cases[] = {
        {"Cancel", {Answer::Cancel}, 1, "OLD"},
        {"No asks again, then Cancel", {Answer::No, Answer::Cancel}, 2, "OLD"},
        {"No, then Yes", {Answer::No, Answer::Yes}, 2, to_bytes(pattern(16))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // old.bin is recreated with "OLD" before every case.
        make("old.bin", "OLD");
        vc.ui.messages.clear();
        vc.ui.dialogs.clear();
        // Answers to the overwrite question, in order: No opens the save dialog again, Cancel ends
        // the save and Yes writes.
        vc.ui.answers.assign(c.answers.begin(), c.answers.end());
        // Both queued results reach old.bin with filter 2: "old.hex" for the first dialog, then
        // "old" for a second dialog if one opens.
        vc.ui.files.push_back(FileDialogResult{path("old.hex"), 2});
        vc.ui.files.push_back(FileDialogResult{path("old"), 2});
        files.cmd_save_write_Click();
        // Results left over are dropped, so they don't feed the next case.
        vc.ui.files.clear();
        EXPECT_EQ(vc.ui.dialogs.size(), c.dialogs);
        EXPECT_EQ(read_all(target), c.content);
        ASSERT_FALSE(vc.ui.messages.empty());
        EXPECT_EQ(vc.ui.messages[0].text, target + " exists. Overwrite it ?");
        EXPECT_EQ(vc.ui.messages[0].icon, common::MsgIcon::None);
        EXPECT_EQ(vc.ui.messages[0].buttons, common::MsgButtons::YesNoCancel);
        if (c.dialogs == 2) {
            // The dialog opened again suggests the same name as the first one.
            EXPECT_EQ(vc.ui.dialogs[1].file_name, vc.ui.dialogs[0].file_name);
        }
    }
}

// A save that cannot be written says so with the system's reason and changes nothing; a
// cancelled dialog stays silent.
TEST_F(Files, SaveThatCannotBeWrittenSaysWhyAndChangesNothing) {
    // A current file and a READ image give both saves data, and give state to prove unchanged.
    open(make("panel.hex", QByteArray::fromStdString(edid::bytes_text(pattern(256)))));
    module.read_buf = EdidImage(0x22);
    windows.buf2win(2, kRead);
    windows.set_read_shows_image(true);
    make("plain", "kept");  // a regular file: nothing can be created below it, not even by root
    const Text write_text = windows.write_text();
    const Text read_text = windows.read_text();
    const QString caption = top.windowTitle();
    const auto entries = list.entries;
    struct Case {
        const char* name;
        int which;
        std::optional<FileDialogResult> chosen;
        QStringList messages;
    } cases[] = {
        {"WRITE window as HEX",
         1,
         FileDialogResult{path("plain/edid"), 1},
         {"Can not write " + path("plain/edid.hex") + " : Not a directory"}},
        {"WRITE window as BIN",
         1,
         FileDialogResult{path("plain/edid"), 2},
         {"Can not write " + path("plain/edid.bin") + " : Not a directory"}},
        {"READ window",
         2,
         FileDialogResult{path("plain/read.hex"), 1},
         {"Can not write " + path("plain/read.hex") + " : Not a directory"}},
        {"WRITE window, dialog cancelled", 1, std::nullopt, {}},
        {"READ window, dialog cancelled", 2, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        vc.ui.messages.clear();
        // An empty optional stands for a cancelled dialog.
        vc.ui.files.push_back(c.chosen);
        c.which == 1 ? files.cmd_save_write_Click() : files.cmd_save_read_Click();
        EXPECT_EQ(vc.ui.texts(), c.messages);
        for (const auto& m : vc.ui.messages) EXPECT_EQ(m.icon, common::MsgIcon::Critical);
        EXPECT_EQ(module.edid_file, path("panel.hex"));
        EXPECT_EQ(top.windowTitle(), caption);
        EXPECT_EQ(list.entries, entries);
        EXPECT_EQ(windows.write_text(), write_text);
        EXPECT_EQ(windows.read_text(), read_text);
    }
    // The regular file under the chosen paths still holds its text.
    EXPECT_EQ(read_all(path("plain")), "kept");
}

TEST_F(Files, SaveIntoAFolderThatCannotBeWrittenChangesNothing) {
    open(make("panel.hex", QByteArray::fromStdString(edid::bytes_text(pattern(256)))));
    QDir().mkdir(path("locked"));
    const QString old = make("locked/old.bin", "OLD");
    // Read-only too: a writable file in a read-only folder is written in place.
    QFile::setPermissions(old, QFileDevice::ReadOwner);
    const QString caption = top.windowTitle();
    const auto entries = list.entries;
    {
        // The saves run only while the ReadOnlyFolder is alive. When ok() is false this user can
        // still write there, and the test is skipped.
        ReadOnlyFolder locked(path("locked"));
        if (!locked.ok()) GTEST_SKIP() << "this user can write into a read-only folder";
        // Yes answers the overwrite question for old.bin. That question is the first of the three
        // messages; the other two are the failed writes.
        vc.ui.answers.push_back(Answer::Yes);
        save(1, old, 2);
        save(1, path("locked/new.hex"), 1);
    }
    ASSERT_EQ(vc.ui.messages.size(), 3u) << vc.ui.texts().join("|").toStdString();
    EXPECT_TRUE(vc.ui.messages[1].text.startsWith("Can not write " + old + " : "));
    EXPECT_TRUE(
        vc.ui.messages[2].text.startsWith("Can not write " + path("locked/new.hex") + " : "));
    EXPECT_EQ(read_all(old), "OLD");
    // No new or temporary file, hidden or not, is left in the folder.
    EXPECT_EQ(QDir(path("locked")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bin"});
    EXPECT_EQ(module.edid_file, path("panel.hex"));
    EXPECT_EQ(top.windowTitle(), caption);
    EXPECT_EQ(list.entries, entries);
}

// --- files that exist but cannot be read

TEST_F(Files, AFolderNamedLikeAFileCannotBeRead) {
    // The path exists, but it is a folder.
    QDir().mkdir(path("folder.hex"));
    expect_unreadable(path("folder.hex"), QString());
}

// Root reads through the permission bits, so this runs as "nobody".
TEST_F(Files, AFileWithoutReadPermissionCannotBeRead) {
    RUN_AS_NOBODY_WHEN_ROOT();
    for (const char* name : {"locked.hex", "locked.bin", "locked.ddc"}) {
        SCOPED_TRACE(name);
        const QString file = make(name, to_bytes(edid_bytes(256)));
        // Only the owner's write bit is left, so opening the file for reading fails with
        // "Permission denied".
        QFile::setPermissions(file, QFileDevice::WriteOwner);
        expect_unreadable(file, "Permission denied");
    }
}

// --- the previous-files list

TEST_F(Files, PreviousFilesClicks) {
    // f0 to f9 fill all ten slots.
    for (int i = 0; i < 10; ++i)
        list.entries[std::size_t(i)] = make(QString("f%1.hex").arg(i), "00 01 02");
    previous.show_list();

    previous.fra_pre_f->show();
    // Clicking slot 4 hides the frame, loads f4 and moves it to the front. f0 to f3 shift down
    // one, and f5 onward stay where they are.
    files.lab_pre_f_Click(4);
    EXPECT_TRUE(previous.fra_pre_f->isHidden());
    EXPECT_EQ(module.edid_file, path("f4.hex"));
    EXPECT_EQ(list.entries[0], path("f4.hex"));
    EXPECT_EQ(list.entries[1], path("f0.hex"));
    EXPECT_EQ(list.entries[4], path("f3.hex"));
    EXPECT_EQ(list.entries[5], path("f5.hex"));
    EXPECT_EQ(previous.lab_pre_f[4]->text(), path("f3.hex"));
    EXPECT_EQ(windows.write_text(), edid::bytes_text(std::vector<uint8_t>{0, 1, 2}));
    EXPECT_TRUE(windows.cmd_write->isEnabled());

    // The order is now f4, f0, f1, f2, f3, f5 … f9. A new file goes to the front and pushes f9
    // off, so slot 9 holds f8.
    open(make("new.hex", "03"));
    EXPECT_EQ(list.entries[0], path("new.hex"));
    EXPECT_EQ(list.entries[9], path("f8.hex")) << "f9 dropped";

    // Slot 3 now holds f1. With its file removed, the click reports it, drops the entry, moves the
    // later entries up one and leaves slot 9 empty.
    QFile::remove(list.entries[3]);
    const QString gone = list.entries[3];
    const auto before = list.entries;
    files.lab_pre_f_Click(3);
    EXPECT_EQ(vc.ui.texts(), QStringList{gone + " doesn't exist !"});
    for (int i = 3; i < 9; ++i) EXPECT_EQ(list.entries[std::size_t(i)], before[std::size_t(i) + 1]);
    EXPECT_EQ(list.entries[9], "");
    EXPECT_EQ(previous.lab_pre_f[9]->text(), "");
    EXPECT_EQ(module.edid_file, path("new.hex")) << "a missing entry does not become current";
}

TEST_F(Files, PressedEntryIsWhiteOnBlueUntilAnotherIsPressed) {
    list.entries[1] = "/e/a.hex";
    previous.show_list();
    // The frame's own background, which every unpressed label should show.
    const QColor frame = previous.fra_pre_f->palette().color(QPalette::Window);
    // For each of two presses, a press and two clicks of cmd_pre_f leave only the pressed label
    // white on blue. The second press shows that the first one's colours are taken off.
    for (int pressed : {2, 5}) {
        previous.lab_pre_f_MouseDown(pressed);
        previous.cmd_pre_f_Click();
        previous.cmd_pre_f_Click();
        for (int i = 0; i < 10; ++i) {
            const QLabel* l = previous.lab_pre_f[std::size_t(i)];
            EXPECT_EQ(l->palette().color(QPalette::Window),
                      i == pressed ? QColor(0, 0, 255) : frame)
                << pressed << " " << i;
            EXPECT_EQ(common::view::text_color(l),
                      i == pressed ? QColor(255, 255, 255) : QColor(0, 0, 0))
                << pressed << " " << i;
        }
    }
}

}  // namespace
}  // namespace velmar::test
