#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "mainwin/qt_ui.h"

namespace velmar::mainwin {
namespace {

// The program asks its own " exists. Overwrite it ?" question about the name it will
// write; the save dialog must not ask a second one about the name chosen.
TEST(QtUi, SaveDialogDoesNotAskAboutAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("edid.txt"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    bool dialog_asked = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        // A question of the dialog's own is answered Yes so that the dialog can close.
        auto* poll = new QTimer(dlg);
        QObject::connect(poll, &QTimer::timeout, poll, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box && box->isVisible()) {
                    dialog_asked = true;
                    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                        yes->click();
                    else
                        box->reject();
                }
            }
        });
        poll->start(10);
        dlg->selectFile(existing);
        static_cast<QDialog*>(dlg)->accept();  // the Save button
    });
    QtUi ui;
    common::FileDialogSpec spec;
    spec.title = QStringLiteral("Save EDID Report");
    spec.filter = QStringLiteral("*.txt|*.txt");
    spec.init_dir = dir.path();
    const auto chosen = ui.show_save(spec);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog_asked);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->file_name, existing);
}

}  // namespace
}  // namespace velmar::mainwin
