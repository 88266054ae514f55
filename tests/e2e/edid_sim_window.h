#pragma once

// What the end-to-end tests of the EDID workspace share: a main window on COM1 of a folder
// whose COM1 is a running velmar-sim, whose three EDID memories start from test images.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "edid/checksum.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_transfers.h"
#include "edid/view/edid_windows.h"
#include "mainwin/frm_main.h"
#include "sim_window.h"
#include "support/made_edid.h"

// In a namespace of its own: its SimWindow extends the panels' one of the same name.
namespace velmar::test::edid_sim {

using common::EdidImage;
using edid::view::EdidTransfers;
using edid::view::EdidWindows;

inline constexpr int kRead = 2;
inline constexpr int kWrite = EdidWindows::kWriteWindow;

inline QByteArray bytes_of(const EdidImage& img) {
    return QByteArray(reinterpret_cast<const char*>(img.data()), EdidImage::kSize);
}

inline QString raw_line(const EdidImage& img) {
    return "RAW 256 " + QString::fromLatin1(bytes_of(img).toHex().toUpper());
}

inline QColor text_colour(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

// A left click as the user gives it: press and release queued for the widget, to be taken
// (or dropped) by the next event pass.
inline void post_click(QWidget* w) {
    const QPointF at(4, 4);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            w, new QMouseEvent(t, at, w->mapToGlobal(at), Qt::LeftButton,
                               t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                               Qt::NoModifier));
}

// The EDID files the simulator's three memories start from.
struct SimMemories {
    QTemporaryDir dir;
    QStringList args;
    SimMemories() {
        const char* options[] = {"--edid-out", "--edid-in", "--edid-vga"};
        for (int c = 0; c < 3; ++c) {
            const QString path = dir.filePath(QStringLiteral("memory%1.bin").arg(c + 1));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write(bytes_of(image(c + 1)));
            args << options[c] << path;
        }
    }
    static EdidImage image(int src) { return sample_edid(uint8_t(0x10 * src)); }
};

// The panels' main window against the simulator, whose memories start from SimMemories
// (constructed first, as a base, so that their files exist when the simulator starts).
struct WithMemories {
    SimMemories files;
};
struct SimWindow : WithMemories, test::SimWindow {
    explicit SimWindow(const QStringList& sim_args) : test::SimWindow(files.args + sim_args) {}
    // Shows the window with the EDID Read/Write panel open; false when the port is closed.
    bool start() {
        if (!w) return false;
        w->show();
        w->cmd_edid->click();
        return w->link().port_open();
    }
    EdidTransfers& t() const { return *w->edid_panel()->transfers; }
    EdidWindows& win() const { return *w->edid_panel()->edid_windows; }
    common::Module& module() const { return w->module; }
    // The simulator's log once it holds n lines (or what it holds after a while).
    QStringList log(int n) const { return sim.wait_log(n); }
    // A WRITE side ready to write `write_image`: shown in the WRITE window and in write_buf.
    void prepare(const EdidImage& write_image) {
        module().write_buf = write_image;
        win().buf2win(1, kWrite);
        win().set_write_buttons(true);
    }
};

#define EDID_START_OR_SKIP(s)                                                          \
    if (!(s).sim.started())                                                            \
        GTEST_SKIP() << "velmar-sim did not start: " << (s).sim.error().toStdString(); \
    ASSERT_TRUE((s).start()) << "cannot open " << (s).sim.path().toStdString()

}  // namespace velmar::test::edid_sim
