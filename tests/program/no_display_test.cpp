// The installed window program where no display is: --help and --version answer, and a
// start says in one line why no display opened and what to do, with exit status 1
// (never Qt's abort). Runs the real executable.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "support/process_run.h"

namespace {

using VelmarRun = velmar::test::ProcessRun;

// Runs velmar with no display in its environment, then `set` ("NAME=VALUE") added.
VelmarRun run_velmar(const QStringList& args, const QStringList& set = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        env.remove(QString::fromLatin1(name));
    for (const QString& s : set) env.insert(s.section(u'=', 0, 0), s.section(u'=', 1));
    return velmar::test::run_process(QStringLiteral(VELMAR_PROGRAM_PATH), args, {}, env);
}

TEST(NoDisplay, HelpAndVersionAnswer) {
    struct Case {
        const char* name;
        QStringList args;
        const char* starts;
    } cases[] = {
        {"--help", {"--help"}, "usage: velmar "},
        {"-h", {"-h"}, "usage: velmar "},
        {"--version", {"--version"}, "velmar " VELMAR_VERSION "\n"},
        {"-v", {"-v"}, "velmar " VELMAR_VERSION "\n"},
        {"after a Qt option", {"-platform", "xcb", "--version"}, "velmar " VELMAR_VERSION "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VelmarRun r = run_velmar(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.out.startsWith(c.starts)) << r.out.toStdString();
        EXPECT_EQ(r.err, QByteArray());
    }
    // The help is the manual page's text: its sections must be there for help2man.
    const QByteArray help = run_velmar({"--help"}).out;
    for (const char* heading :
         {"\nOptions:\n", "\nExit status:\n", "\nEnvironment:\n", "\nFiles:\n"})
        EXPECT_TRUE(help.contains(heading)) << heading;
    EXPECT_EQ(run_velmar({"--version"}).out, "velmar " VELMAR_VERSION "\n");
}

TEST(NoDisplay, AStartSaysWhyInOneLineAndEndsWithStatusOne) {
    const QByteArray x_remedy =
        ". Set DISPLAY to a running X display (e.g. DISPLAY=:0 velmar), or run the program on "
        "a virtual display: xvfb-run velmar\n";
    // A display number that no X server serves: none has its socket.
    int n = 4093;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
    const QByteArray dead = ":" + QByteArray::number(n);
    struct Case {
        const char* name;
        QStringList args;
        QStringList set;
        QByteArray starts;
        QByteArray ends;
    } cases[] = {
        {"nothing set",
         {},
         {},
         "velmar: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set" + x_remedy,
         x_remedy},
        {"X11 asked for",
         {},
         {"QT_QPA_PLATFORM=xcb"},
         "velmar: no display to open: DISPLAY is not set" + x_remedy,
         x_remedy},
        {"X11 asked for by option",
         {"-platform", "xcb"},
         {},
         "velmar: no display to open: DISPLAY is not set" + x_remedy,
         x_remedy},
        {"a display that no server serves",
         {},
         {QString::fromLatin1("DISPLAY=" + dead)},
         "velmar: cannot connect to the display \"" + dead + "\" that DISPLAY names" + x_remedy,
         x_remedy},
        {"a platform Qt does not have",
         {"-platform", "nosuch"},
         {},
         "velmar: the Qt platform \"nosuch\" named by -platform could not be started (Qt has: ",
         "). Name another, or run the program on a virtual display: xvfb-run velmar\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VelmarRun r = run_velmar(c.args, c.set);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, QByteArray());
        EXPECT_TRUE(r.err.startsWith(c.starts)) << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(c.ends)) << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}

}  // namespace
