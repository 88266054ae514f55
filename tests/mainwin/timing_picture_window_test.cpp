// The pictures of a timing in the whole window: on Timing Select and in the translate view,
// at the window's smallest size, with the screenshots for the documentation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTreeWidget>

#include "common/view/timing_picture_view.h"
#include "decoder/view/translate_view.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_windows.h"
#include "mainwin/frm_main.h"
#include "panels/view/desk.h"
#include "panels/view/list_view.h"
#include "panels/view/timing_select.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace velmar::mainwin {
namespace {

using test::spin_until;

// The rows of the shipped table that the screenshots show.
constexpr int k1080p60Row = 40;

// The whole window at its smallest size, with the shipped table.
struct SmallestWindow {
    test::ProgramFolder folder;
    test::ScriptedUi ui;
    // Members are built in declaration order, so folder and ui already exist when w is built from
    // them.
    frm_main w{folder.path(), ui};

    SmallestWindow() {
        w.show();
        // minimumSize() is the smallest size the layout allows. processEvents lets the resize and
        // relayout finish before any geometry is read.
        w.resize(w.minimumSize());
        QCoreApplication::processEvents();
    }
    // Opens Timing Select, selects `row` in the desk's list and calls the list's click handler
    // directly, then lets the resulting layout run.
    void select_timing(int row) {
        w.cmd_timing->click();
        w.desk()->lstv_timing->select(row);
        w.timing_select()->lstv_timing_Click();
        QCoreApplication::processEvents();
    }
    // A real EDID in the READ window, translated, with its first detailed timing shown.
    void translate_sample() {
        // The samples folder comes from the build as a string literal, joined at compile time to
        // the file name.
        QFile sample(QStringLiteral(VELMAR_SAMPLES_DIR "/real/SAM-0D90-5fe41f5c.bin"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        const QByteArray bytes = sample.readAll();
        // At most 256 bytes are copied, and a shorter file leaves the rest of read_buf as it was.
        for (int i = 0; i < 256 && i < bytes.size(); ++i)
            w.module.read_buf[i] = static_cast<uint8_t>(bytes[i]);
        w.cmd_edid->click();
        auto* windows = w.edid_panel()->edid_windows;
        windows->buf2win(2, 0);
        // The button is enabled first, because click() does nothing on a disabled button.
        windows->cmd_read_translate->setEnabled(true);
        windows->cmd_read_translate->click();
        decoder::view::TranslateView* view = w.translate_view();
        // Every node whose user-role data is "block0_detail1" gets its parent expanded and is
        // clicked, which shows that timing in the view.
        for (QTreeWidgetItem* n : view->nodes()) {
            if (n->data(0, Qt::UserRole).toString() != QLatin1String("block0_detail1")) continue;
            if (n->parent()) n->parent()->setExpanded(true);
            view->tree_edid_NodeClick(n);
        }
        QCoreApplication::processEvents();
    }
};

// At the smallest window size, the Timing Select picture must lie inside fra_desk and overlap no
// other visible sibling. After translating, the view's picture must lie within the text view's
// viewport.
TEST(TimingPictureWindow, BothPicturesFitTheSmallestWindowAndOverlapNothing) {
    SmallestWindow win;
    frm_main& w = win.w;
    win.select_timing(k1080p60Row);
    const panels::view::TimingSelect* t = w.timing_select();
    ASSERT_TRUE(t->pic_timing->isVisible());
    ASSERT_TRUE(t->pic_timing->picture());
    const QRect pic = t->pic_timing->geometry();
    EXPECT_TRUE(w.desk()->fra_desk->geometry().contains(pic))
        << pic.x() << "," << pic.y() << " " << pic.width() << "x" << pic.height();
    // Only direct children of the picture's parent are compared, since their geometries share one
    // coordinate system with the picture's.
    for (QWidget* c :
         t->pic_timing->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c == t->pic_timing || c == w.desk()->fra_desk || !c->isVisible()) continue;
        EXPECT_FALSE(c->geometry().intersects(pic)) << c->metaObject()->className();
    }

    win.translate_sample();
    const decoder::view::TranslateView* view = w.translate_view();
    ASSERT_TRUE(view->pic_timing->isVisible());
    ASSERT_TRUE(view->pic_timing->picture());
    EXPECT_TRUE(view->txt_edid->viewport()->rect().contains(view->pic_timing->geometry()));
}

// Screenshots for the documentation: VELMAR_SCREENSHOTS=<folder> writes them.
TEST(TimingPictureScreenshots, TimingSelectAndTranslateView) {
    const QString out = qEnvironmentVariable("VELMAR_SCREENSHOTS");
    if (out.isEmpty()) GTEST_SKIP() << "set VELMAR_SCREENSHOTS to a folder to take them";
    // The Fusion style, where available, keeps the screenshots' look independent of the platform's
    // default style.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    SmallestWindow t;
    QDir().mkpath(out);
    t.select_timing(k1080p60Row);
    // The condition is never true, so spin_until runs the event loop for its whole limit, letting
    // painting settle before grab().
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(t.w.grab().save(out + "/main-window-timing-picture.png"));
    t.translate_sample();
    spin_until([] { return false; }, 100);
    EXPECT_TRUE(t.w.grab().save(out + "/main-window-translate-timing.png"));
}

}  // namespace
}  // namespace velmar::mainwin
