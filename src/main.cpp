#include <QApplication>
#include <QStyleFactory>

#include "common/program_folders.h"
#include "mainwin/close_on_signals.h"
#include "mainwin/frm_main.h"
#include "mainwin/qt_ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
