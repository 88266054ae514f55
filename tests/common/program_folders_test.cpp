/*
 * Checks how program_folders picks the data folder, the timing and pattern table, and the folder
 * the save dialogs start in, from the executable's folder and the environment. A fixture gives
 * each test a scratch root standing in for the file system, with HOME moved into it and
 * XDG_CONFIG_HOME unset, and afterwards restores both variables and the application name. Each
 * case rebuilds the tree, places its table files and compares the three returned paths with names
 * below the root.
 */
#include "common/program_folders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

#include "support/read_only_folder.h"

namespace velmar::common {
namespace {

// A scratch root that plays the file system: HOME points into it, XDG_CONFIG_HOME too when
// a case asks, and the application name is the program's. All of it is put back afterwards.
class ProgramFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        old_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(kApplicationName);
        for (const char* var : {"HOME", "XDG_CONFIG_HOME"})
            saved.push_back({var, qEnvironmentVariableIsSet(var), qgetenv(var)});
        qputenv("HOME", at("home").toLocal8Bit());
        // XDG_CONFIG_HOME starts unset, so a case sees it only when it sets it itself.
        qunsetenv("XDG_CONFIG_HOME");
        QDir().mkpath(at("home"));
    }
    void TearDown() override {
        for (const Saved& s : saved) {
            // A variable that was unset before is unset again rather than left with an empty
            // value; the saved flag tells the two apart.
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
        QCoreApplication::setApplicationName(old_name);
    }
    // Joins with a single slash, so each expectation is a plain string below the root.
    QString at(const QString& rel) const { return root.path() + u'/' + rel; }
    void put_table(const QString& rel) const {
        // Makes the parent folders first, so a table can be placed at any depth below the root.
        QDir().mkpath(QFileInfo(at(rel)).path());
        QFile f(at(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << rel.toStdString();
        f.write("0\r\n0\r\n");
    }

    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    QTemporaryDir root;
    QString old_name;
    std::vector<Saved> saved;
};

TEST_F(ProgramFoldersTest, TheTableBesideTheProgramDecidesTheLayout) {
    const char* const shipped = "usr/share/velmar/timing_pattern.ini";
    struct Case {
        const char* name;
        std::vector<const char*> tables;  // table files present, below the root
        bool xdg;                         // XDG_CONFIG_HOME set to <root>/xdg
        const char* exe;                  // the executable's folder
        const char* data;                 // expected, below the root
        const char* table;
        const char* dialogs;
        bool user_folder_made;
    } cases[] = {
        // clang-format off
        {"own folder holds the table",
         {"portable/timing_pattern.ini", shipped}, false, "portable",
         "portable", "portable/timing_pattern.ini", "portable", false},
        {"own folder without it: installed",
         {shipped}, false, "usr/bin",
         "home/.config/velmar", shipped, "home", true},
        {"a table in the per-user folder",
         {shipped, "home/.config/velmar/timing_pattern.ini"}, false, "usr/bin",
         "home/.config/velmar", "home/.config/velmar/timing_pattern.ini", "home", true},
        {"XDG_CONFIG_HOME set: ~/.config is not looked at",
         {shipped, "home/.config/velmar/timing_pattern.ini"}, true, "usr/bin",
         "xdg/velmar", shipped, "home", true},
        {"XDG_CONFIG_HOME set, the user's table there",
         {shipped, "xdg/velmar/timing_pattern.ini"}, true, "usr/bin",
         "xdg/velmar", "xdg/velmar/timing_pattern.ini", "home", true},
        {"installed without any table: the shipped place, reported at start-up",
         {}, false, "usr/bin",
         "home/.config/velmar", shipped, "home", true},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty root, so a per-user folder made by an earlier case
        // cannot count for a later one; the removal takes the root itself, and the mkpath after it
        // brings the root back.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(at("home"));
        QDir().mkpath(at(c.exe));
        for (const char* t : c.tables) put_table(t);
        // Set or unset on every pass, since an earlier case may have set it.
        if (c.xdg)
            qputenv("XDG_CONFIG_HOME", at("xdg").toLocal8Bit());
        else
            qunsetenv("XDG_CONFIG_HOME");

        const ProgramFolders f = program_folders(at(c.exe));
        EXPECT_EQ(f.data, at(c.data));
        EXPECT_EQ(f.table, at(c.table));
        EXPECT_EQ(f.dialogs, at(c.dialogs));
        // Whatever layout is chosen, the data folder must exist after the call.
        EXPECT_TRUE(QFileInfo(f.data).isDir());
        // Both per-user places are checked at once: the portable case must create neither of them,
        // and each installed case must create one.
        EXPECT_EQ(
            QFileInfo::exists(at("home/.config/velmar")) || QFileInfo::exists(at("xdg/velmar")),
            c.user_folder_made);
    }
}

// A portable copy on a medium the user cannot write: its files are read from there, the
// save dialogs start at home.
TEST_F(ProgramFoldersTest, ReadOnlyOwnFolderSendsTheDialogsHome) {
    put_table("portable/timing_pattern.ini");
    test::ReadOnlyFolder read_only(at("portable"));
    // Where the folder stays writable despite ReadOnlyFolder, the test is skipped rather than
    // failed.
    if (!read_only.ok()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    const ProgramFolders f = program_folders(at("portable"));
    EXPECT_EQ(f.data, at("portable"));
    EXPECT_EQ(f.table, at("portable/timing_pattern.ini"));
    EXPECT_EQ(f.dialogs, at("home"));
}

}  // namespace
}  // namespace velmar::common
