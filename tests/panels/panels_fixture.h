/*
 * Builds the generator panels around one shared view context, so tests can drive them without the
 * main window. The constructor fills the desk and autorun lists from a TimingTable and copies the
 * timing rows and counts into vc.gen. It then hides every panel control and lays the panels out in
 * an 8-pixel inset of a 1000x700 area. The context's open callback appends the panel number to
 * opened, hides the controls again and stores the number in vc.gen.panel. Members are built in
 * declaration order, so vc, opened and ctx exist before the panels that take them.
 */
#pragma once

// The generator panels around one desk and status frame, as the main window puts them
// together, with a made-up table and no port unless a test opens one. Opening a panel
// hides every panel control first, as the main window's shell does.

#include <QCoreApplication>
#include <QWidget>
#include <memory>
#include <vector>

#include "common/timing_table.h"
#include "common/view/context.h"
#include "link/fake_device.h"
#include "panels/view/autorun_config.h"
#include "panels/view/desk.h"
#include "panels/view/favorite_list.h"
#include "panels/view/list_view.h"
#include "panels/view/panel_control.h"
#include "panels/view/pattern_select.h"
#include "panels/view/status_frame.h"
#include "panels/view/timing_select.h"
#include "support/view_context.h"

namespace velmar::test {

// `timings` records named "[nn] Tnn" (the first one 1080p60, the others 640x480), and
// `patterns` names "[nn] Pnn".
inline common::TimingTable made_up_table(int timings, int patterns) {
    common::TimingTable t;
    for (int i = 1; i <= timings; ++i) {
        common::TimingRecord r;
        // %1 appears twice and both take the same zero-padded value: i = 7 gives "[07] T07".
        r.name = QStringLiteral("[%1] T%1").arg(i, 2, 10, QLatin1Char('0'));
        // Only record 1 is 1080p60: 148.5 MHz over 2200 x 1125 gives 67.5 kHz and 60 Hz. The rest
        // give 25.175 MHz over 800 x 525, about 31.469 kHz and 59.94 Hz.
        const bool hd = i == 1;
        r.htotal = hd ? 2200 : 800;
        r.hactive = hd ? 1920 : 640;
        r.hdelay = hd ? 88 : 16;
        r.hsw = hd ? 44 : 96;
        r.hpol = hd ? QStringLiteral("POS") : QStringLiteral("NEG");
        r.vtotal = hd ? 1125 : 525;
        r.vactive = hd ? 1080 : 480;
        r.vdelay = hd ? 4 : 10;
        r.vsw = hd ? 5 : 2;
        r.vpol = r.hpol;
        r.pix_f = hd ? 148.5f : 25.175f;
        t.timings.push_back(r);
    }
    for (int i = 1; i <= patterns; ++i)
        t.patterns.push_back(QStringLiteral("[%1] P%1").arg(i, 2, 10, QLatin1Char('0')));
    return t;
}

struct PanelsFixture {
    // The tests rely on the default of 30 timings and 48 patterns: rows 13 and 41, Check All's
    // counts of 30 and 48, and End landing on row 48.
    explicit PanelsFixture(const common::TimingTable& table = made_up_table(30, 48)) {
        desk.fill(table);
        autorun.fill_intervals();
        autorun.fill_names(table);
        autorun.add_empty_rows();
        vc.gen.lstv_timing_sub = table.timings;
        vc.gen.timing_count = static_cast<int>(table.timings.size());
        vc.gen.pattern_count = static_cast<int>(table.patterns.size());
        // The panels start hidden, as before any panel is opened.
        hide_panels();
        area.resize(1000, 700);
        // adjusted(8, 8, -8, -8) on the 1000x700 rectangle gives a top-left of (8, 8) and a size
        // of 984x684.
        desk.place(area.rect().adjusted(8, 8, -8, -8));
        autorun.place(area.rect().adjusted(8, 8, -8, -8));
        control.place(area.rect().adjusted(8, 8, -8, -8));
        control.set_fixed_texts();
    }

    // Gathers the controls of the desk, autorun, control, timing and pattern panels; the two
    // favourite lists add none here.
    std::vector<QWidget*> panel_controls() const {
        std::vector<QWidget*> v = desk.controls();
        for (const auto& part :
             {autorun.controls(), control.controls(), timing.controls(), pattern.controls()})
            v.insert(v.end(), part.begin(), part.end());
        return v;
    }
    void hide_panels() {
        for (QWidget* w : panel_controls()) w->hide();
    }
    // An open port whose far end is an in-memory device.
    FakeDevice* open_fake_port() {
        // The link takes ownership of the device; the raw pointer stays usable for as long as the
        // link holds it.
        auto dev = std::make_unique<FakeDevice>();
        FakeDevice* fake = dev.get();
        vc.link.set_device(std::move(dev));
        vc.link.set_com_port(1);
        vc.link.set_comm();
        // Returns nullptr when the port did not open, and the tests stop on that.
        return vc.link.port_open() ? fake : nullptr;
    }

    ViewContext vc;
    // Panel numbers, in the order the context's callback received them.
    std::vector<int> opened;
    // Declared after vc and opened because it refers to both, and members are built in declaration
    // order.
    common::view::Context ctx{vc.link, vc.ui, vc.module, vc.gen, QString(), [this](int p) {
                                  opened.push_back(p);
                                  hide_panels();
                                  vc.gen.panel = p;
                              }};
    QWidget area;
    // Each panel takes the context and the panels declared above it, so their order here cannot
    // change.
    panels::view::Desk desk{ctx, &area};
    panels::view::StatusFrame status{ctx, desk, &area};
    panels::view::TimingSelect timing{ctx, desk, status, &area};
    panels::view::PatternSelect pattern{ctx, desk, status, &area};
    panels::view::FavoriteList fav_timing{ctx, desk, panels::view::FavoriteList::Kind::Timings};
    panels::view::FavoriteList fav_pattern{ctx, desk, panels::view::FavoriteList::Kind::Patterns};
    panels::view::AutorunConfig autorun{ctx, desk, &area};
    panels::view::PanelControl control{ctx, desk, status, &area};
};

}  // namespace velmar::test
