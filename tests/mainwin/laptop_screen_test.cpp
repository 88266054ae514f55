// The window on a laptop screen: a 1366x768 screen with a 40-pixel panel leaves 1366x728 for
// windows, less than the layout needs. The window fits that area, frame included, and the
// content scrolls; the programmer dialog and the report window fit it too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "decoder/view/translate_view.h"
#include "edid/view/edid_panel.h"
#include "edid/view/edid_windows.h"
#include "edid/view/frm_diag.h"
#include "mainwin/frm_main.h"
#include "report/view/frm_report.h"
#include "support/program_folder.h"
#include "support/scripted_ui.h"

namespace velmar::mainwin {
namespace {

constexpr QSize kLaptopArea(1366, 728);

QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

struct ChildRun {
    enum class Verdict { Passed, Failed, Skipped } verdict;
    QString output;
};

// Runs this test again, alone, in a child process whose offscreen screen is `size`, and
// gives its verdict; nothing when this process has that screen and the test goes on here.
std::optional<ChildRun> run_on_screen(QSize size) {
    if (available().size() == size) return std::nullopt;
    if (qEnvironmentVariableIsSet("VELMAR_TEST_SCREEN_CHILD"))
        return ChildRun{ChildRun::Verdict::Skipped,
                        "the platform did not take the screen configuration"};
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    {
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly)) return ChildRun{ChildRun::Verdict::Failed, config};
        f.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1,
                                "height": %2, "logicalDpi": 96}]})")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8());
    }
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name =
        QString::fromLatin1(info->test_suite_name()) + '.' + QString::fromLatin1(info->name());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert("VELMAR_TEST_SCREEN_CHILD", "1");
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + name});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return ChildRun{ChildRun::Verdict::Failed, "the child did not end"};
    }
    const QString out = QString::fromLocal8Bit(child.readAll());
    if (out.contains("[  SKIPPED ] " + name)) return ChildRun{ChildRun::Verdict::Skipped, out};
    if (out.contains("[       OK ] " + name)) return ChildRun{ChildRun::Verdict::Passed, out};
    return ChildRun{ChildRun::Verdict::Failed, out};
}

// At the top of a test that needs a screen of `size`: ends here with the child's verdict,
// or goes on in this process when it has that screen.
#define RUN_ON_SCREEN(size)                                                        \
    if (const std::optional<ChildRun> child = run_on_screen(size)) {               \
        if (child->verdict == ChildRun::Verdict::Skipped)                          \
            GTEST_SKIP() << child->output.toStdString();                           \
        EXPECT_TRUE(child->verdict == ChildRun::Verdict::Passed)                   \
            << "on a " << (size).width() << "x" << (size).height() << " screen:\n" \
            << child->output.toStdString();                                        \
        return;                                                                    \
    }

std::string where(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

std::string name_of(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text().toStdString();
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) return g->title().toStdString();
    return w->metaObject()->className();
}

struct LaptopWindow {
    test::ProgramFolder folder;
    test::ScriptedUi ui;
    frm_main w{folder.path(), ui};
    QScrollArea* scroll = qobject_cast<QScrollArea*>(w.centralWidget());

    LaptopWindow() {
        w.show();
        test::spin_until([] { return false; }, 100);  // let the layout settle
    }
    QWidget* content() const { return scroll->widget(); }
    // Where `c` shows in the window now, or an empty rectangle when it is scrolled away.
    QRect shown(const QWidget* c) const {
        const QRect in_view(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size());
        if (!scroll->viewport()->rect().contains(in_view)) return {};
        return QRect(c->mapTo(&w, QPoint(0, 0)), c->size());
    }
};

TEST(LaptopScreen, WindowFitsTheScreenAndEveryEdidButtonScrollsIntoView) {
    RUN_ON_SCREEN(kLaptopArea);
    LaptopWindow lw;
    frm_main& w = lw.w;
    ASSERT_TRUE(lw.scroll);
    EXPECT_TRUE(available().contains(w.frameGeometry())) << where(w.frameGeometry());
    // The content keeps its full-size layout and scrolls: the window is lower than it.
    EXPECT_GE(lw.content()->width(), 1200);
    EXPECT_GE(lw.content()->height(), 740);
    EXPECT_LT(lw.scroll->viewport()->height(), lw.content()->height());
    EXPECT_TRUE(lw.scroll->verticalScrollBar()->isVisible());

    w.cmd_edid->click();
    QCoreApplication::processEvents();
    const QList<QPushButton*> buttons = w.edid_panel()->fra_edid->findChildren<QPushButton*>();
    ASSERT_GE(buttons.size(), 15);
    int out_of_view = 0;  // the ones the window cuts off before scrolling
    for (QPushButton* b : buttons) {
        if (!b->isVisibleTo(w.edid_panel()->fra_edid)) continue;
        if (lw.shown(b).isEmpty()) ++out_of_view;
        lw.scroll->ensureWidgetVisible(b, 0, 0);
        QCoreApplication::processEvents();
        const QRect r = lw.shown(b);
        ASSERT_FALSE(r.isEmpty()) << name_of(b) << " cannot be scrolled into view";
        // The window's picture shows the button where it stands: nothing covers it.
        const QImage window = w.grab().toImage();
        const QImage button = b->grab().toImage();
        // The rounded corners show what lies behind, so the inside is compared.
        const QRect inside = b->rect().adjusted(2, 2, -2, -2);
        EXPECT_TRUE(
            window.copy(inside.translated(r.topLeft())).convertToFormat(QImage::Format_RGB32) ==
            button.copy(inside).convertToFormat(QImage::Format_RGB32))
            << name_of(b) << " at " << where(r);
    }
    EXPECT_GT(out_of_view, 0) << "the screen was large enough to show every button at once";
}

TEST(LaptopScreen, EveryPanelStaysInsideTheScrolledContent) {
    RUN_ON_SCREEN(kLaptopArea);
    LaptopWindow lw;
    frm_main& w = lw.w;
    for (int p = 0; p < common::kPanelCount; ++p) {
        w.selector_buttons()[static_cast<std::size_t>(p)]->click();
        QCoreApplication::processEvents();
        for (QWidget* c : w.panel_controls()) {
            if (!c->isVisible()) continue;
            const QRect r(c->mapTo(lw.content(), QPoint(0, 0)), c->size());
            EXPECT_TRUE(lw.content()->rect().contains(r))
                << "panel " << p << ": " << name_of(c) << " at " << where(r);
        }
    }
}

TEST(LaptopScreen, ProgrammerDialogAndReportWindowFitTheScreen) {
    RUN_ON_SCREEN(kLaptopArea);
    LaptopWindow lw;
    frm_main& w = lw.w;
    w.cmd_edid->click();
    auto* windows = w.edid_panel()->edid_windows;

    // Each dialog is checked while it shows, then closed by its own button.
    std::vector<std::string> seen;
    const auto check_modal = [&seen](const char* what) {
        QTimer::singleShot(0, [&seen, what] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            test::spin_until([] { return false; }, 50);
            seen.push_back(what);
            EXPECT_TRUE(available().contains(d->frameGeometry()))
                << what << " at " << where(d->frameGeometry());
            if (auto* diag = qobject_cast<edid::view::frm_diag*>(d)) diag->cmd_ok->click();
            if (auto* report = qobject_cast<report::view::frm_report*>(d))
                report->cmd_exit->click();
        });
    };
    windows->set_write_buttons(true);  // as after a usable load
    check_modal("the programmer dialog (AUTO)");
    windows->cmd_w_auto->click();
    check_modal("the programmer dialog (SUM)");
    windows->cmd_sum_write->setEnabled(true);
    windows->cmd_sum_write->click();

    windows->cmd_read_translate->setEnabled(true);
    windows->cmd_read_translate->click();
    check_modal("the report window");
    w.translate_view()->cmd_edid_report->click();
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace velmar::mainwin
