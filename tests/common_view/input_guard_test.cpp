// One exchange at a time: while a wait runs, user input is dropped, a close request is
// held until the exchange ends, a message box raised meanwhile still works, and so does a
// window marked to keep its input; a long wait shows the wait cursor. The event passes of
// a handler keep input out of it as well, but deliver it, in its order, after the handler.

#include "common/view/input_guard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include "link/link_fixture.h"

namespace velmar::test {
namespace {

void click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A click as the system delivers it: to the window, which finds the widget under the point.
void window_click(QWidget* w) {
    QWindow* window = w->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    const QPoint at(w->width() / 2, w->height() / 2);
    const QPointF in_window = w->mapTo(w->window(), at);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, in_window, w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QGuiApplication::sendEvent(window, &e);
    }
}

// A click and a key as they wait in the queue while a handler runs.
void post_click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            w, new QMouseEvent(t, at, w->mapToGlobal(at), Qt::LeftButton,
                               t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                               Qt::NoModifier));
}

void post_key(QWidget* w, char c) {
    const auto k = static_cast<Qt::Key>(Qt::Key_0 + (c - '0'));
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(w, new QKeyEvent(t, k, Qt::NoModifier, QString(QChar(c))));
}

// The guard as the main window installs it, counting the exchanges that ended.
class CountingGuard : public common::ExchangeObserver {
  public:
    void exchange_begins() override { guard.exchange_begins(); }
    void exchange_ended() override {
        guard.exchange_ended();
        ++finished;
    }
    common::view::ExchangeGuard guard;
    int finished = 0;
};

class Guard : public LinkFixture {
  protected:
    void SetUp() override {
        link.set_observer(&observer);
        open_port();
        observer.finished = 0;
        button.resize(80, 30);
        button.show();
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
    }
    // Runs `during` from inside a wait that gets no reply.
    void during_wait(std::function<void()> during) {
        fake->on_write = [during](FakeDevice& f, const QByteArray&) {
            if (f.writes.size() == 1) QTimer::singleShot(0, during);
        };
        link.send_wait("TIM001");
    }

    CountingGuard observer;
    QPushButton button{"SET"};
    int clicks = 0;
};

TEST_F(Guard, ClickDuringWaitIsDroppedNotQueued) {
    click(&button);
    ASSERT_EQ(clicks, 1);  // the event path works outside an exchange
    bool busy_seen = false;
    during_wait([&] {
        busy_seen = link.busy();
        click(&button);
    });
    QApplication::processEvents();
    EXPECT_TRUE(busy_seen);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(link.busy());
}

TEST_F(Guard, InputToDialogOpenBeforeTheExchangeIsDropped) {
    QWidget dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    QPushButton ok("OK", &dialog);
    int oks = 0;
    QObject::connect(&ok, &QPushButton::clicked, [&] { ++oks; });
    dialog.show();
    during_wait([&] { click(&ok); });
    EXPECT_EQ(oks, 0);
}

TEST_F(Guard, CloseRequestIsHeldUntilTheExchangeEnds) {
    bool closed_inside = true;
    during_wait([&] { closed_inside = button.close(); });
    EXPECT_FALSE(closed_inside);
    EXPECT_TRUE(button.isVisible());  // the exchange is over, the close not yet re-issued
    EXPECT_GE(observer.finished, 1);
    QApplication::processEvents();
    EXPECT_FALSE(button.isVisible());
}

TEST_F(Guard, MessageBoxRaisedDuringExchangeWorks) {
    int answer = -1;
    during_wait([&] {
        QMessageBox box(QMessageBox::Critical, "", "Link Error !", QMessageBox::Ok);
        QTimer::singleShot(0, [&] { click(box.button(QMessageBox::Ok)); });
        QTimer::singleShot(2000, &box, [&] { box.done(-2); });  // rescue if the click is lost
        answer = box.exec();
    });
    EXPECT_EQ(answer, QMessageBox::Ok);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Guard, NestedExchangeEndsWithTheOutermost) {
    {
        link::Link::Exchange outer(link);
        link.send_wait("TIM001");
        EXPECT_TRUE(link.busy());
        EXPECT_EQ(observer.finished, 0);
        click(&button);
    }
    EXPECT_FALSE(link.busy());
    EXPECT_EQ(observer.finished, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Guard, MarkedWindowKeepsItsInputDuringExchanges) {
    struct Case {
        const char* name;
        void (*deliver)(QWidget*);
    } cases[] = {
        {"to the widget", click},
        {"to its window, as the system delivers it", window_click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        QPushButton ok("+", &dialog);
        ok.resize(40, 30);
        int presses = 0;
        QObject::connect(&ok, &QPushButton::clicked, [&] { ++presses; });
        common::view::keep_input_during_exchanges(&dialog);
        dialog.resize(120, 60);
        dialog.show();
        clicks = 0;
        fake->writes.clear();
        during_wait([&] {
            c.deliver(&ok);
            c.deliver(&button);
        });
        EXPECT_EQ(presses, 1);
        EXPECT_EQ(clicks, 0) << "other windows still take no input";
    }
}

// What reached the button and the box, in order.
class HandlerPass : public Guard {
  protected:
    void SetUp() override {
        Guard::SetUp();
        box.show();
        QObject::connect(&button, &QPushButton::clicked, [this] { seen << "click"; });
        QObject::connect(&box, &QLineEdit::textChanged, [this](const QString& t) { seen << t; });
    }
    QLineEdit box;
    QStringList seen;
};

TEST_F(HandlerPass, InputQueuedDuringThePassRunsAfterTheHandlerInItsOrder) {
    post_key(&box, '1');
    post_click(&button);
    post_key(&box, '2');
    common::view::process_events();
    EXPECT_TRUE(seen.isEmpty()) << "nothing runs inside the handler";
    EXPECT_FALSE(link.busy());
    QApplication::processEvents();  // the handler has returned
    EXPECT_EQ(seen, QStringList({"1", "click", "12"}));
}

TEST_F(HandlerPass, HeldInputOutlivesTheExchangeThatFollowsWhoseOwnInputIsDropped) {
    post_click(&button);
    common::view::process_events();
    during_wait([&] {
        click(&button);
        post_key(&box, '7');
        common::view::process_events();  // a pass inside the exchange
    });
    EXPECT_TRUE(seen.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(seen, QStringList{"click"});
}

TEST_F(HandlerPass, HeldInputWaitsWhileADialogOfTheHandlerIsOpen) {
    post_key(&box, '5');
    common::view::process_events();
    QDialog dialog;
    dialog.setModal(true);
    QStringList seen_in_dialog;
    QTimer::singleShot(100, &dialog, [&] {
        seen_in_dialog = seen;
        dialog.accept();
    });
    dialog.exec();
    EXPECT_TRUE(seen_in_dialog.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(seen, QStringList{"5"});
}

TEST_F(Guard, LongWaitShowsTheWaitCursorAndRestoresIt) {
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    bool shown_early = true;
    Qt::CursorShape late = Qt::ArrowCursor;
    during_wait([&] {
        shown_early = QApplication::overrideCursor() != nullptr;
        QTimer::singleShot(common::view::ExchangeGuard::kWaitCursorMs + 50, [&] {
            if (const QCursor* c = QApplication::overrideCursor()) late = c->shape();
        });
    });
    EXPECT_FALSE(shown_early) << "a short exchange does not flicker the cursor";
    EXPECT_EQ(late, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace velmar::test
