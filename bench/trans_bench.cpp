// velmar-bench trans: the READ side's TRANS and a click on every node of the tree it
// builds, over the sample corpus, each timed from the user's action until the window has
// laid out and painted what it shows. The first TRANS of the run is printed on its own: it
// is the one that meets a translate view never shown before. A frame at 60 Hz is 16.7 ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench.h"
#include "common/module.h"
#include "common/view/context.h"
#include "common/view/input_guard.h"
#include "corpus.h"
#include "decoder/view/translate_view.h"
#include "link/link.h"
#include "sim_link.h"

namespace velmar::bench {
namespace {

// The main window's work area at its preferred size.
constexpr QSize kArea(1040, 690);
constexpr double kFrameMs = 1000.0 / 60.0;

double timed_ms(const std::function<void()>& op) {
    QElapsedTimer t;
    t.start();
    op();
    // What the action left to lay out and paint.
    QApplication::processEvents();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// A left click at the centre of a node, delivered to the window as the system delivers it.
void click_node(QTreeWidget* tree, QTreeWidgetItem* node) {
    QWidget* vp = tree->viewport();
    const QPoint at = tree->visualItemRect(node).center();
    const QPointF in_window = vp->mapTo(vp->window(), at);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, in_window, vp->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QGuiApplication::sendEvent(vp->window()->windowHandle(), &e);
    }
}

void print_row(const char* name, const std::vector<double>& ms) {
    const auto over = std::count_if(ms.begin(), ms.end(), [](double v) { return v > kFrameMs; });
    std::printf("%-26s %8zu %10.2f %10.2f %10lld\n", name, ms.size(), median(ms),
                ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()),
                static_cast<long long>(over));
}

int trans_bench(const QStringList&) {
    int full = 0, half = 0;
    const std::vector<common::EdidImage> corpus = load_corpus(full, half);
    if (corpus.empty()) {
        std::fprintf(stderr, "trans: no sample EDIDs under %s\n", VELMAR_SAMPLES_DIR);
        return 1;
    }
    PrintUi ui;
    common::Module module;
    common::GeneratorState gen;
    link::Link l(ui, [] { return link::CompletionContext(); });
    common::view::ExchangeGuard guard;
    l.set_observer(&guard);
    common::view::Context ctx{l, ui, module, gen, QString(), [&gen](int p) { gen.panel = p; }};

    QWidget area;
    area.resize(kArea);
    decoder::view::TranslateView view(ctx, &area);
    // As the main window does: every panel hidden, then placed in the work area.
    view.fra_edid_edit->hide();
    view.place(area.rect().adjusted(8, 8, -8, -8));
    area.show();
    QApplication::processEvents();

    std::vector<double> trans, clicks;
    double first = 0;
    for (const common::EdidImage& img : corpus) {
        module.read_buf = img;
        trans.push_back(timed_ms([&] { view.cmd_read_translate_Click(); }));
        if (trans.size() == 1) first = trans.front();
        for (QTreeWidgetItem* node : view.nodes()) {
            view.tree_edid->scrollToItem(node);
            QApplication::processEvents();
            clicks.push_back(timed_ms([&] { click_node(view.tree_edid, node); }));
        }
        // Back to the EDID panel, as between two TRANS of a session.
        view.cmd_edid_back_Click();
        QApplication::processEvents();
    }
    // velmar-bench paints off screen unless QT_QPA_PLATFORM names a platform, even under a
    // virtual display: the figures of the two differ, so the line says which it was.
    std::printf(
        "trans: corpus %zu EDIDs (%d of 256 bytes, %d of 128 bytes), a frame %.1f ms, "
        "platform %s\n",
        corpus.size(), full, half, kFrameMs, qUtf8Printable(QGuiApplication::platformName()));
    std::printf("%-26s %8s %10s %10s %10s\n", "velmar-bench trans", "count", "median ms", "max ms",
                "> frame");
    std::printf("%-26s %8d %10.2f %10.2f %10d\n", "first TRANS", 1, first, first,
                first > kFrameMs ? 1 : 0);
    print_row("TRANS", trans);
    print_row("node click", clicks);
    return 0;
}

}  // namespace

VELMAR_BENCH("trans", "TRANS and node clicks of the translate view over the sample corpus",
             trans_bench);

}  // namespace velmar::bench
