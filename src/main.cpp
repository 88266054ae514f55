// velmar: the window. --help and --version answer before Qt opens a display, so that they
// work in a terminal without one; a display that cannot be opened is told in one line of
// our own, with exit status 1, in place of Qt's lines and an abort.

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_folders.h"
#include "mainwin/close_on_signals.h"
#include "mainwin/frm_main.h"
#include "mainwin/qt_ui.h"

namespace {

// Also the text of the manual page (help2man): "Options:", "Exit status:", "Environment:"
// and "Files:" become its sections. No line ends in a hyphen, which help2man would join.
constexpr const char kHelp[] = R"(usage: velmar [QT-OPTION]...
       velmar --help | --version

The control program of the VELMAR video signal generator, a desktop window. Over a
serial line (19200 baud, 8N1) on a port from COM1 to COM8 it sets the generator's
output timing and test pattern, its favourites, autorun sequence, output, audio and
colour levels, and reads them back; through the generator it reads, writes, verifies
and erases the EDID of the display on its HDMI/DVI output, its HDMI/DVI input or its
VGA output. It opens and saves EDID files (.hex, .bin, and .ddc for reading), decodes
an EDID into a tree and a text report, and programs EDIDs with serial numbers in
production runs. velmar-cli does this work from the command line; velmar-sim plays
the generator on a pseudo-terminal, to try the program without an instrument.

Options:
  -h, --help        this help
  -v, --version     the program's name and version
  -platform NAME    Qt's platform plugin, as QT_QPA_PLATFORM: xcb (X11), wayland, or
                    offscreen (a window that no screen shows)
  -display NAME     the X display, as DISPLAY
Qt's other standard options are taken as every Qt program takes them, among them
-style NAME, -reverse and -qwindowgeometry WxH+X+Y.

Exit status:
  0  the window was closed: by its close box, or on SIGTERM, SIGINT (Ctrl+C in the
     terminal), SIGHUP (the terminal closed) or SIGQUIT; also after --help and
     --version
  1  no display could be opened; a line on standard error says why

Environment:
  DISPLAY, WAYLAND_DISPLAY
                    the display the window opens on; without one, run the program
                    on a virtual display: xvfb-run velmar
  QT_QPA_PLATFORM   Qt's platform plugin, as -platform
  XDG_CONFIG_HOME   the folder the settings folder velmar is in (~/.config when it
                    is not set)

Files:
  tarno_rs232.ini   in the settings folder: the port, the ten previous EDID files
                    and the programmer dialog's options; written whenever one of
                    them changes, and when the window closes
  COM1 ... COM8     in the settings folder: links to serial devices, as
                    velmar-sim --link makes them; COMn opens the device its link
                    points to, else the n-th serial port the system reports, USB
                    adapters first
  production_log.csv
                    in the settings folder: a CSV line for each run of the
                    programmer dialog
  timing_pattern.ini
                    the timing and pattern table: the one in the settings folder,
                    else the one in share/velmar beside the program's bin folder
                    (/usr/share/velmar for the package)
  example.bin, example.hex
                    in share/velmar/examples beside the program's bin folder: an
                    example EDID, as bytes and as C-language .hex text, to open in
                    the window or to give to velmar-cli

The settings folder is ~/.config/velmar ($XDG_CONFIG_HOME/velmar when that is set) for
an installed program. Where the program's own folder holds a timing_pattern.ini (a
build tree, a copy of the program), that folder is the settings folder and its table
is the one read.
)";

enum class Asked { Run, Help, Version };

Asked asked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return Asked::Help;
        if (a == "--version" || a == "-v") return Asked::Version;
    }
    return Asked::Run;
}

// The value of Qt's option -NAME VALUE (Qt also takes --NAME), the last one given.
const char* qt_option(int argc, char** argv, std::string_view name) {
    const char* value = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        if (a.starts_with("--")) a.remove_prefix(1);
        if (a.size() == name.size() + 1 && a[0] == '-' && a.substr(1) == name) value = argv[++i];
    }
    return value;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// What was asked of Qt before it opens the display, for the line that tells why it could not.
struct DisplayRequest {
    std::string platform;  // -platform, else QT_QPA_PLATFORM; empty: Qt's own choice
    bool platform_by_option = false;
    std::string display;  // -display
};

DisplayRequest display_request(int argc, char** argv) {
    DisplayRequest r;
    if (const char* p = qt_option(argc, argv, "platform")) {
        r.platform = p;
        r.platform_by_option = true;
    } else {
        r.platform = env("QT_QPA_PLATFORM");
    }
    if (const char* d = qt_option(argc, argv, "display")) r.display = d;
    return r;
}

// `available`: the platform plugins Qt lists in its message, possibly empty.
std::string no_display_line(const DisplayRequest& r, const std::string& available) {
    const std::string remedy = "run the program on a virtual display: xvfb-run velmar";
    // "xcb:option=value" and "wayland;xcb" (a list to try in turn) name the plugin first.
    const std::string plugin = r.platform.substr(0, r.platform.find_first_of(":;"));
    if (!plugin.empty() && plugin != "xcb") {
        std::string line = "velmar: the Qt platform \"" + r.platform + "\" named by " +
                           (r.platform_by_option ? "-platform" : "QT_QPA_PLATFORM") +
                           " could not be started";
        if (!available.empty()) line += " (Qt has: " + available + ")";
        return line + ". Name another, or " + remedy + "\n";
    }
    const std::string x_remedy =
        ". Set DISPLAY to a running X display (e.g. DISPLAY=:0 velmar), or " + remedy + "\n";
    if (!r.display.empty())
        return "velmar: cannot connect to the display \"" + r.display + "\" named by -display" +
               x_remedy;
    const std::string display = env("DISPLAY");
    if (!display.empty())
        return "velmar: cannot connect to the display \"" + display + "\" that DISPLAY names" +
               x_remedy;
    const std::string wayland = env("WAYLAND_DISPLAY");
    if (plugin.empty() && !wayland.empty())
        return "velmar: cannot open the Wayland display \"" + wayland +
               "\" that WAYLAND_DISPLAY names, and DISPLAY is not set" + x_remedy;
    if (plugin.empty())
        return "velmar: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set" + x_remedy;
    return "velmar: no display to open: DISPLAY is not set" + x_remedy;
}

// Qt's messages while QApplication opens the display are held back: when it cannot, Qt
// ends with a fatal message and an abort, and the held lines would only blur our one line.
// When it can, they are passed on in their order.
struct HeldMessage {
    QtMsgType type;
    const char* file;  // Qt's context strings are literals, valid for the whole run
    int line;
    const char* function;
    const char* category;
    QString text;
};

struct StartupWatch {
    std::mutex lock;
    std::vector<HeldMessage> held;
    DisplayRequest request;
    QtMessageHandler previous = nullptr;
};

StartupWatch& startup_watch() {
    static StartupWatch w;
    return w;
}

void pass_on_held() {
    StartupWatch& w = startup_watch();
    std::lock_guard guard(w.lock);
    for (const HeldMessage& m : w.held)
        w.previous(m.type, QMessageLogContext(m.file, m.line, m.function, m.category), m.text);
    w.held.clear();
}

void hold_startup_message(QtMsgType type, const QMessageLogContext& ctx, const QString& text) {
    StartupWatch& w = startup_watch();
    if (type == QtFatalMsg && text.contains(QLatin1String("Qt platform plugin"))) {
        // Qt ends its message with "Available platform plugins are: a, b, c."
        const QLatin1String mark("Available platform plugins are: ");
        const qsizetype at = text.lastIndexOf(mark);
        QString available = at < 0 ? QString() : text.mid(at + mark.size()).trimmed();
        if (available.endsWith(u'.')) available.chop(1);
        const std::string line = no_display_line(w.request, available.toStdString());
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Nothing is open yet and nothing is to be written: end here, before Qt aborts.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        pass_on_held();
        w.previous(type, ctx, text);  // Qt aborts after this, as it would have
        return;
    }
    std::lock_guard guard(w.lock);
    w.held.push_back({type, ctx.file, ctx.line, ctx.function, ctx.category, text});
}

}  // namespace

int main(int argc, char** argv) {
    switch (asked(argc, argv)) {
        case Asked::Help:
            std::fputs(kHelp, stdout);
            return 0;
        case Asked::Version:
            std::fputs("velmar " VELMAR_VERSION "\n", stdout);
            return 0;
        case Asked::Run:
            break;
    }
    startup_watch().request = display_request(argc, argv);
    startup_watch().previous = qInstallMessageHandler(hold_startup_message);
    QApplication app(argc, argv);
    qInstallMessageHandler(startup_watch().previous);
    pass_on_held();

    // The per-user folder is named after the application; desktop shells match the window
    // to its menu entry by the desktop file's name.
    QCoreApplication::setApplicationName(QString::fromLatin1(velmar::common::kApplicationName));
    QGuiApplication::setDesktopFileName(QStringLiteral("velmar"));
    // A style that paints the back colour of push buttons: the program marks
    // the open panel, the port state and running exchanges by colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    const velmar::common::ProgramFolders folders =
        velmar::common::program_folders(QCoreApplication::applicationDirPath());
    velmar::mainwin::QtUi ui;
    velmar::mainwin::frm_main w(folders, ui);
    ui.set_parent(&w);
    velmar::mainwin::CloseOnSignals closer(w);
    // Ends every event loop, a dialog's too, once the window has closed on a signal.
    QObject::connect(&closer, &velmar::mainwin::CloseOnSignals::closed, &app,
                     [] { QCoreApplication::exit(0); });
    w.show();
    return app.exec();
}
