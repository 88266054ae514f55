/*
 * Tests the EDID report window and the rule that picks the saved file's name. The window is driven
 * through a scripted UI that records each dialog and message box and replays queued file choices
 * and overwrite answers. Each window is built over a fixture module, and Form_Load with the fixed
 * stamp fills the report before any save. The save tests then queue results in ui.files and
 * answers in ui.answers, call cmd_save_Click, and check the files left in a temporary folder. The
 * last test opens the window through the Report button and inspects it from a zero-delay timer
 * while it is modal.
 */
#include "report/view/frm_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "common/view/caption.h"
#include "report/report_file.h"
#include "report_fixture.h"
#include "support/read_only_folder.h"
#include "support/scripted_ui.h"

namespace velmar::test {
namespace {

using common::Answer;
using common::Text;

// Returns the whole file, or an empty array when the file cannot be opened, so a missing file
// never equals a non-empty expected content.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper returns only from this helper on failure; the calling test goes on,
// so a failed setup write shows up as later mismatches.
void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Copies the Text bytes as they are, with no encoding conversion, so saved files are compared byte
// for byte with the report.
QByteArray bytes_of(const Text& t) {
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

TEST(ReportFileName, TxtRule) {
    struct Case {
        const char* name;
        const char* chosen;
        const char* written;
    } cases[] = {
        {"txt kept as chosen", "/d/A.TXT", "/d/A.TXT"},
        {"mixed case txt kept", "/d/r.TxT", "/d/r.TxT"},
        {"three-character extension replaced", "/d/edid.doc", "/d/edid.txt"},
        {"upper-case extension replaced", "/d/EDID.BIN", "/d/EDID.txt"},
        {"no extension gets one", "/d/report", "/d/report.txt"},
        {"longer extension kept, txt added", "/d/a.html", "/d/a.html.txt"},
        {"two-character extension kept, txt added", "/d/a.md", "/d/a.md.txt"},
        {"dot of a folder is not an extension", "/d/x./ab", "/d/x./ab.txt"},
        {"dot of a Windows folder is not an extension", "C:\\x.\\ab", "C:\\x.\\ab.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report::report_file_name(QString::fromUtf8(c.chosen)).toStdString(), c.written)
            << c.name;
    }
}

// Before Form_Load the box shows a placeholder and both buttons are off. Form_Load builds the
// report, enables the buttons and leaves the decoded serial number in m.serial_no.
TEST(ReportWindow, LoadBuildsShowsAndEnables) {
    common::Module m = plain_module();
    ScriptedUi ui;
    report::view::frm_report w(m, ui);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("EDID Report"));
    EXPECT_EQ(w.txt_report->toPlainText(), QStringLiteral("Parsing ..."));
    EXPECT_TRUE(w.txt_report->isReadOnly());
    EXPECT_FALSE(w.cmd_save->isEnabled());
    EXPECT_FALSE(w.cmd_exit->isEnabled());
    EXPECT_EQ(w.cmd_save->text(), QStringLiteral("Save"));
    EXPECT_EQ(w.cmd_exit->text(), QStringLiteral("Exit"));

    w.Form_Load(kStamp);
    EXPECT_TRUE(w.cmd_save->isEnabled());
    EXPECT_TRUE(w.cmd_exit->isEnabled());
    EXPECT_EQ(w.report_text(), plain_report());
    // The box shows the same text with plain line feeds.
    Text lf = plain_report();
    // Removing every CR turns each CR LF of the report into the LF that the text box returns.
    std::erase(lf, '\r');
    EXPECT_EQ(w.txt_report->toPlainText().toStdString(), lf);
    EXPECT_EQ(m.serial_no, 305419896u);
    EXPECT_EQ(ui.messages.size(), 0u);
}

// The report's bytes are Windows-1252: the box shows their characters, and
// the report text keeps the bytes.
TEST(ReportWindow, ShowsTheCodePagesCharacters) {
    common::Module m = plain_module();
    // A name with bytes that differ between Windows-1252 and UTF-8 / Latin-1.
    put_hex(m.decode_buf, 90, "00 00 00 FC 00 80 E9 93 41 94 0A 20 20 20 20 20 20 20");
    ScriptedUi ui;
    report::view::frm_report w(m, ui);
    // The report text keeps the raw code-page bytes with CR LF, while the box holds the decoded
    // characters with LF only.
    w.Form_Load(kStamp);
    EXPECT_NE(w.report_text().find("\r\nMonitor Name = \x80\xE9\x93"
                                   "A\x94\r\n"),
              Text::npos);
    const QString shown = w.txt_report->toPlainText();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("\nMonitor Name = \u20AC\u00E9\u201CA\u201D\n")));
    EXPECT_FALSE(shown.contains(QLatin1Char('\r')));
}

// The save flow with the dialog and the overwrite question answered by the test.
class ReportSave : public ::testing::Test {
  protected:
    // Each test gets a fresh temporary folder, set as the dialog's starting folder, and a loaded
    // window. saved is the expected file content: the report followed by exactly one CR LF.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        m = plain_module();
        w = std::make_unique<report::view::frm_report>(m, ui);
        w->set_folder(dir.path());
        w->Form_Load(kStamp);
        saved = bytes_of(plain_report() + "\r\n");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Queues a dialog result naming a file in the temporary folder; each cmd_save_Click takes
    // queued results in order.
    void choose(const char* name) { ui.files.push_back(common::FileDialogResult{path(name), 1}); }
    // Lists regular files with hidden ones included, so a leftover temporary file from a save
    // would be counted.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    common::Module m;
    ScriptedUi ui;
    std::unique_ptr<report::view::frm_report> w;
    QByteArray saved;
    // Content of a file that exists before a save, checked afterwards to prove it was not touched.
    const QByteArray old = "old report\r\n";
};

// The single dialog opens with the save title, a pipe-separated txt filter, the fixture folder and
// no preset name. The file then holds exactly saved, and no other file appears.
TEST_F(ReportSave, DialogIsSetUpAndFileHoldsReportAndOneCrLf) {
    choose("A.TXT");
    w->cmd_save_Click();
    ASSERT_EQ(ui.dialogs.size(), 1u);
    const common::FileDialogSpec& s = ui.dialogs[0];
    EXPECT_EQ(s.title, QStringLiteral("Save EDID Report"));
    EXPECT_EQ(s.filter, QStringLiteral("*.txt|*.txt"));
    EXPECT_EQ(s.filter_index, 1);
    EXPECT_EQ(s.init_dir, dir.path());
    EXPECT_TRUE(s.file_name.isEmpty());
    EXPECT_EQ(files(), QStringList{QStringLiteral("A.TXT")});
    EXPECT_EQ(read_all(path("A.TXT")), saved);
    EXPECT_TRUE(saved.endsWith("END.\r\n"));
    EXPECT_TRUE(ui.messages.empty());
}

// Each case runs in its own folder and window, so queued results and answers cannot carry over
// between cases; only the fixture's module is shared.
TEST_F(ReportSave, Flows) {
    struct Case {
        const char* name;
        const char* existing;             // a file there before the save, or nullptr
        std::vector<const char*> chosen;  // dialog results in turn; "" = cancelled
        std::vector<Answer> answers;      // answers to the overwrite question
        const char* written;              // the file that must hold the report, or nullptr
        int questions;
    } cases[] = {
        {"extension replaced, existing file replaced after Yes",
         "edid.txt",
         {"edid.doc"},
         {Answer::Yes},
         "edid.txt",
         1},
        {"no extension: .txt appended", nullptr, {"report"}, {}, "report.txt", 0},
        {"no extension: asks about the name written",
         "report.txt",
         {"report"},
         {Answer::Yes},
         "report.txt",
         1},
        {"No reopens the dialog, then Yes",
         "edid.txt",
         {"edid.txt", "edid.txt"},
         {Answer::No, Answer::Yes},
         "edid.txt",
         2},
        {"No, then another name",
         "edid.txt",
         {"edid.txt", "other.txt"},
         {Answer::No},
         "other.txt",
         1},
        {"Cancel keeps the old file", "edid.txt", {"edid.txt"}, {Answer::Cancel}, nullptr, 1},
        {"No, then the dialog cancelled", "edid.txt", {"edid.txt", ""}, {Answer::No}, nullptr, 1},
        {"dialog cancelled", nullptr, {""}, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir d;
        ASSERT_TRUE(d.isValid());
        ScriptedUi u;
        report::view::frm_report win(m, u);
        win.Form_Load(kStamp);
        if (c.existing) write_all(d.filePath(QString::fromUtf8(c.existing)), old);
        for (const char* name : c.chosen) {
            // Queued as nullopt, a cancel differs from a result with an empty path, which
            // EmptyNameEndsTheSave covers.
            if (*name)
                u.files.push_back(common::FileDialogResult{d.filePath(QString::fromUtf8(name)), 1});
            else
                u.files.push_back(std::nullopt);
        }
        u.answers.assign(c.answers.begin(), c.answers.end());

        win.cmd_save_Click();

        // One dialog opens per queued result, so each No reopens it and every queued result is
        // used.
        EXPECT_EQ(u.dialogs.size(), c.chosen.size());
        for (const auto& spec : u.dialogs) EXPECT_TRUE(spec.file_name.isEmpty());
        ASSERT_EQ(static_cast<int>(u.messages.size()), c.questions);
        if (c.questions > 0) {
            // Only the first question is checked. It names the existing file, which for a name
            // without extension is the .txt name actually written: chosen report, asked about
            // report.txt.
            const QString asked = d.filePath(QString::fromUtf8(c.existing));
            EXPECT_EQ(u.messages[0].text, asked + QStringLiteral(" exists. Overwrite it ?"));
            EXPECT_EQ(u.messages[0].icon, common::MsgIcon::None);
            EXPECT_EQ(u.messages[0].buttons, common::MsgButtons::YesNoCancel);
        }
        // same marks a case where the report replaced the existing file; then only the written
        // file is checked, since its old content is gone.
        const bool same =
            c.written && c.existing && QLatin1String(c.written) == QLatin1String(c.existing);
        if (c.written) {
            EXPECT_EQ(read_all(d.filePath(QString::fromUtf8(c.written))), saved);
        }
        if (c.existing && !same) {
            EXPECT_EQ(read_all(d.filePath(QString::fromUtf8(c.existing))), old);
        }
        // Example: No then other.txt leaves edid.txt with old plus other.txt, 2 files. Cancel
        // leaves only the old file, 1 file. Dialog cancelled with no existing file leaves 0 files.
        const int expected_files = (c.existing ? 1 : 0) + (c.written && !same ? 1 : 0);
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden).size(), expected_files);
    }
}

// A dialog result with an empty path ends the save without writing a file or asking anything.
TEST_F(ReportSave, EmptyNameEndsTheSave) {
    ui.files.push_back(common::FileDialogResult{QString(), 1});
    w->cmd_save_Click();
    EXPECT_EQ(ui.dialogs.size(), 1u);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(ui.messages.empty());
}

// Each save takes the next queued result, and the second writes the same bytes as the first, so
// saving leaves the built report unchanged.
TEST_F(ReportSave, SavingTwiceWritesTheSameReport) {
    choose("one.txt");
    choose("two.txt");
    w->cmd_save_Click();
    w->cmd_save_Click();
    EXPECT_EQ(read_all(path("one.txt")), saved);
    EXPECT_EQ(read_all(path("two.txt")), saved);
}

// A save that cannot be written says so with the system's reason, leaves
// nothing behind (no half-written report, no temporary file) and keeps the
// window as it was.
TEST_F(ReportSave, FailedSaveSaysWhyAndLeavesNothingBehind) {
    write_all(path("plain"), old);  // nothing can be created below a regular file
    choose("plain/edid.txt");
    w->cmd_save_Click();
    ASSERT_EQ(ui.texts(),
              QStringList{"Can not write " + path("plain/edid.txt") + " : Not a directory"});
    EXPECT_EQ(ui.messages[0].icon, common::MsgIcon::Critical);
    EXPECT_EQ(ui.messages[0].buttons, common::MsgButtons::Ok);
    EXPECT_EQ(read_all(path("plain")), old);
    // The box still shows the report as shown_text renders it, and Save stays enabled for another
    // try.
    EXPECT_EQ(common::view::shown_text(w->report_text()), w->txt_report->toPlainText());
    EXPECT_TRUE(w->cmd_save->isEnabled());

    // A folder of the target's name: asked about, then refused with a reason.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("busy.txt")));
    // busy.txt exists as a folder, so the overwrite question is asked (message 1). The Yes then
    // leads to a write failure (message 2). The folder stays, and no file is created.
    choose("busy.txt");
    ui.answers.push_back(Answer::Yes);
    w->cmd_save_Click();
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_TRUE(ui.messages[2].text.startsWith("Can not write " + path("busy.txt") + " : "));
    EXPECT_TRUE(QFileInfo(path("busy.txt")).isDir());
    EXPECT_EQ(files(), QStringList{"plain"});
}

// The old file is made owner-read-only and its folder is locked. The first save answers Yes to
// overwrite edid.txt, and the second tries new.txt. Both must fail, with the old file intact and
// no new or temporary file left.
TEST_F(ReportSave, ReadOnlyFolderKeepsOldFile) {
    const QString sub = path("ro");
    ASSERT_TRUE(QDir().mkdir(sub));
    write_all(sub + QStringLiteral("/edid.txt"), old);
    // Read-only too: a writable file in a read-only folder is written in place.
    QFile::setPermissions(sub + QStringLiteral("/edid.txt"), QFileDevice::ReadOwner);
    {
        ReadOnlyFolder locked(sub);
        // Locking has no effect for a user who can still write there, so the test is skipped
        // rather than failed.
        if (!locked.ok()) GTEST_SKIP() << "this user can write into a read-only folder";
        ui.files.push_back(common::FileDialogResult{sub + QStringLiteral("/edid.txt"), 1});
        ui.files.push_back(common::FileDialogResult{sub + QStringLiteral("/new.txt"), 1});
        ui.answers.push_back(Answer::Yes);
        w->cmd_save_Click();
        w->cmd_save_Click();
    }
    EXPECT_EQ(read_all(sub + QStringLiteral("/edid.txt")), old);
    EXPECT_EQ(QDir(sub).entryList(QDir::Files | QDir::Hidden), QStringList{"edid.txt"});
    ASSERT_EQ(ui.messages.size(), 3u);  // the question, then a box for each failed save
    EXPECT_TRUE(ui.messages[1].text.startsWith("Can not write " + sub + "/edid.txt : "));
    EXPECT_TRUE(ui.messages[2].text.startsWith("Can not write " + sub + "/new.txt : "));
}

// The Report button opens the window modally over the main window, built
// before it shows; Exit closes it and returns to the caller.
TEST(ReportWindow, ReportButtonOpensModalWindowAndExitCloses) {
    common::Module m = plain_module();
    // Block 1 gets tag 2 and offset byte 0. The report then ends with the no-data-blocks line, and
    // m.block1_is_cea is set.
    m.decode_buf[128] = 2;
    m.decode_buf[130] = 0;
    ScriptedUi ui;
    QWidget owner;
    QString shown;
    bool exit_enabled = false;
    // The zero-delay timer fires only once an event loop runs, which is inside the modal call
    // below. From there it can find the open window, read it and click Exit to end that call.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<report::view::frm_report*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &owner);
        shown = w->txt_report->toPlainText();
        exit_enabled = w->cmd_exit->isEnabled();
        w->cmd_exit->click();
    });
    // Blocks in the window's modal loop until Exit is clicked from the timer, so the checks below
    // see what the timer recorded.
    report::view::cmd_edid_report_Click(&owner, m, ui, QString());
    EXPECT_TRUE(exit_enabled);
    // The box text has LF line ends, and the title line keeps its trailing space before the line
    // end.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("EDID Analysis Report \n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("There are no data blocks.\n\n\nEND.")));
    EXPECT_TRUE(m.block1_is_cea);
}

}  // namespace
}  // namespace velmar::test
