// velmar-cli timings and patterns: the rows of the timing and pattern table as lines and as
// JSON, and what a missing or short table gives.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli/cli.h"
#include "cli_fixture.h"

namespace velmar::test {
namespace {

// Names that JSON must escape: a tab, quotes, a backslash, and a letter beyond ASCII.
const QByteArray kTable =
    "2\r\n"
    "\"[01] tab\there\",800,640,16,96,NEG,525,480,10,2,NEG,25.175\r\n"
    "[02] say \"hi\" \\ \xC3\xA9,1056,800,40,128,POS,628,600,1,4,POS,40\r\n"
    "3\r\n"
    "\"[01] Black\"\r\n\"[02] White\"\r\n\"[03] Grey\"\r\n";
// The quoted first name comes back without its quotes, and its tab is kept.
const QString kTiming1 = QStringLiteral("[01] tab\there");
// The second name is unquoted, so its inner quotes and backslash stay; its two UTF-8 bytes read as
// one letter.
const QString kTiming2 = QStringLiteral("[02] say \"hi\" \\ \u00E9");

struct ListRun {
    cli::Status status;
    QByteArray out;
    // Each line written to standard error, collected separately.
    QStringList err;
};

// The command line `args` in a program folder whose table holds `table` (none when null).
ListRun run_in_folder(const QStringList& args, const char* table) {
    // The folder and the table in it are removed when the function returns.
    QTemporaryDir folder;
    if (table) {
        // The file name is fixed, so it must be timing_pattern.ini for the program to find it.
        EXPECT_TRUE(write_file(folder.filePath(QStringLiteral("timing_pattern.ini")), table));
    }
    CapturedConsole console;
    // The program folder points at the temporary folder, so no real installation is read.
    cli::Context ctx{console, common::ProgramFolders::in(folder.path())};
    const cli::Status s = cli::run(args, ctx);
    // The status and the captured standard output and error are returned together.
    return {s, QByteArray::fromStdString(console.out_text), console.err_lines};
}

TEST(CliTable, RowsAsLines) {
    struct Case {
        const char* name;
        QStringList args;
        const char* table;
        cli::Status status;
        QString out;
        const char* err;  // the one line on standard error begins so; "" for none
    } cases[] = {
        {"timings",
         {"timings"},
         kTable.constData(),
         cli::kOk,
         "1 " + kTiming1 + "\n2 " + kTiming2 + "\n",
         ""},
        {"patterns",
         {"patterns"},
         kTable.constData(),
         cli::kOk,
         "1 [01] Black\n2 [02] White\n3 [03] Grey\n",
         ""},
        {"the rows of a short table, and status 1",
         {"patterns"},
         "0\n3\n\"[01] Black\"\n",
         cli::kFailed,
         "1 [01] Black\n",
         "velmar-cli: The timing and pattern table "},
        {"no table",
         {"timings"},
         nullptr,
         cli::kFailed,
         "",
         "velmar-cli: "},
        {"an argument",
         {"timings", "3"},
         kTable.constData(),
         cli::kUsage,
         "",
         "velmar-cli: timings takes no arguments"},
    };
    // Each case uses its own fresh folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListRun r = run_in_folder(c.args, c.table);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(QString::fromUtf8(r.out), c.out);
        // An empty err string means standard error must stay empty.
        if (*c.err) {
            ASSERT_FALSE(r.err.isEmpty());
            EXPECT_TRUE(r.err.first().startsWith(QString::fromUtf8(c.err)))
                << r.err.first().toStdString();
        } else {
            EXPECT_EQ(r.err, QStringList());
        }
    }
}

TEST(CliTable, RowsAsJson) {
    // Each JSON row is an object with only a number and a name.
    const auto row = [](int n, const QString& name) {
        return QJsonObject{{QStringLiteral("number"), n}, {QStringLiteral("name"), name}};
    };
    struct Case {
        const char* name;
        const char* subcommand;
        QJsonArray rows;
    } cases[] = {
        {"timings", "timings", {row(1, kTiming1), row(2, kTiming2)}},
        {"patterns", "patterns", {row(1, "[01] Black"), row(2, "[02] White"), row(3, "[03] Grey")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListRun r =
            run_in_folder({QLatin1String(c.subcommand), "--json"}, kTable.constData());
        EXPECT_EQ(r.status, cli::kOk);
        EXPECT_EQ(r.err, QStringList());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        EXPECT_EQ(doc.array(), c.rows) << r.out.toStdString();
    }
    // An empty list is an empty array.
    const ListRun empty = run_in_folder({"timings", "--json"}, "0\n0\n");
    EXPECT_EQ(empty.status, cli::kOk);
    EXPECT_EQ(QJsonDocument::fromJson(empty.out).array(), QJsonArray());
    // An unparsable output also gives an empty array() result, so isArray checks that the output
    // really is an empty array.
    EXPECT_TRUE(QJsonDocument::fromJson(empty.out).isArray());
}

}  // namespace
}  // namespace velmar::test
