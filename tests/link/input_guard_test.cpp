// One exchange at a time: while a wait runs, user input is dropped, a close request is
// held until the exchange ends, and a message box raised meanwhile still works.

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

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

class Guard : public LinkFixture {
  protected:
    void SetUp() override {
        open_port();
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
    int finished = 0;
    QObject::connect(&link, &link::Link::exchangeFinished, [&] { ++finished; });
    bool closed_inside = true;
    during_wait([&] { closed_inside = button.close(); });
    EXPECT_FALSE(closed_inside);
    EXPECT_TRUE(button.isVisible());  // the exchange is over, the close not yet re-issued
    EXPECT_GE(finished, 1);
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
    int finished = 0;
    QObject::connect(&link, &link::Link::exchangeFinished, [&] { ++finished; });
    {
        link::Link::Exchange outer(link);
        link.send_wait("TIM001");
        EXPECT_TRUE(link.busy());
        EXPECT_EQ(finished, 0);
        click(&button);
    }
    EXPECT_FALSE(link.busy());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace velmar::test
