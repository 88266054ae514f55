#include <QApplication>
#include <QStyleFactory>

#include "mainwin/frm_main.h"
#include "mainwin/qt_ui.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A style that paints the back colour of push buttons: the program marks
    // the open panel, the port state and running exchanges by colour.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    velmar::mainwin::QtUi ui;
    velmar::mainwin::frm_main w(QCoreApplication::applicationDirPath(), ui);
    ui.set_parent(&w);
    w.show();
    return app.exec();
}
