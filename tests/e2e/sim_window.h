#pragma once

// A whole main window against velmar-sim, for the end-to-end tests of the panels.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringList>
#include <memory>

#include "mainwin/frm_main.h"
#include "panels/view/desk.h"
#include "panels/view/status_frame.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"
#include "support/sim_process.h"

namespace velmar::test {

// A main window on COM1 of a program folder whose COM1 is the simulator.
struct SimWindow {
    explicit SimWindow(const QStringList& sim_args, const QByteArray& table = {})
        : sim(sim_args), folder(true, 1, sim.path()) {
        if (!table.isEmpty()) folder.write_table(table);
        if (sim.started()) w = std::make_unique<mainwin::frm_main>(folder.path(), ui);
    }
    panels::view::Desk& desk() const { return *w->desk(); }
    panels::view::StatusFrame& status() const { return *w->status(); }

    // The receive log once it holds `n` lines, and a moment more to show nothing follows.
    QStringList log_of(int n) const {
        sim.wait_log(n);
        return sim.wait_log(n + 1, 150);
    }

    // SET on a panel that uploads several words: what reached the generator, the boxes
    // shown, and Download disabled while a box showed.
    void set_with_download_held(const QStringList& log, const QStringList& boxes) {
        bool download_enabled = true;
        ui.on_message = [&](const QString&) {
            download_enabled = w->desk()->cmd_download->isEnabled();
        };
        w->desk()->cmd_run->click();
        ui.on_message = nullptr;
        EXPECT_EQ(log_of(static_cast<int>(log.size())), log);
        EXPECT_EQ(ui.texts(), boxes);
        if (!boxes.isEmpty()) {
            EXPECT_FALSE(download_enabled);
        }
    }

    SimProcess sim;
    ProgramFolder folder;
    ScriptedUi ui;
    std::unique_ptr<mainwin::frm_main> w;
};

#define START_OR_SKIP(s)                                                               \
    if (!(s).sim.started())                                                            \
        GTEST_SKIP() << "velmar-sim did not start: " << (s).sim.error().toStdString(); \
    ASSERT_TRUE((s).w->link().port_open())

// "WORD " lines of words built from a mnemonic and the numbers first to last.
inline QStringList words(const char* mnemonic, int first, int last) {
    QStringList l;
    for (int n = first; n <= last; ++n)
        l << QStringLiteral("WORD %1%2").arg(mnemonic).arg(n, 3, 10, QLatin1Char('0'));
    return l;
}

inline QStringList word(const char* w) {
    return {QStringLiteral("WORD ") + w};
}

// A table of `timings` timings named "[nn] T" and `patterns` patterns "[nn] P", then the
// extra names.
inline QByteArray small_table(int timings, int patterns, const QStringList& extra_timings = {},
                              const QStringList& extra_patterns = {}) {
    QByteArray t = QByteArray::number(timings + extra_timings.size()) + "\r\n";
    QStringList names;
    for (int i = 1; i <= timings; ++i)
        names << QStringLiteral("[%1] T").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& n : names + extra_timings)
        t += "\"" + n.toLatin1() + "\",800,640,16,96,NEG,525,480,10,2,NEG,25.175\r\n";
    t += QByteArray::number(patterns + extra_patterns.size()) + "\r\n";
    QStringList pnames;
    for (int i = 1; i <= patterns; ++i)
        pnames << QStringLiteral("[%1] P").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString& n : pnames + extra_patterns) t += "\"" + n.toLatin1() + "\"\r\n";
    return t;
}

}  // namespace velmar::test
