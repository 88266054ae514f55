// Panel Control and the colour level rows without traffic: the highlighters, where the
// rows and Download sit, and what the colour rows do while nothing may be sent.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "common/view/caption.h"
#include "common/view/colours.h"
#include "panels/panels_fixture.h"

namespace velmar::test {
namespace {

using common::view::back_color;
using common::view::button_face;

// Every push button is painted this colour before each case, so a button that the call under test
// leaves alone still reads green afterwards.
const QColor kGreen(0, 255, 0);

// Each case calls one show_* member through a member pointer and expects the button at index lit
// of its row in green and the rest of that row in the button face. For example, "HDMI" passes 4
// and lights index 3, and "INT SINE" passes 3 and lights index 2. Values that have no button, such
// as 0, 5 or 999 for the outputs, leave the whole row unlit.
TEST(Highlighters, LightTheButtonOfTheValueAndTouchNoOtherRow) {
    PanelsFixture f;
    auto& c = f.control;
    struct Case {
        const char* name;
        // Called as (c.*k.show)(k.v), so a single table drives every row's member.
        void (panels::view::PanelControl::*show)(int);
        // A view over one of the control's own button arrays; the buttons are later matched by
        // address against the setup frame's children.
        std::span<QPushButton* const> row;
        int v;
        int lit;  // -1: none
    } cases[] = {
        {"HDMI", &panels::view::PanelControl::show_out_state, c.cmd_out, 4, 3},
        {"PC", &panels::view::PanelControl::show_out_state, c.cmd_out, 1, 0},
        {"output 0", &panels::view::PanelControl::show_out_state, c.cmd_out, 0, -1},
        {"output 5", &panels::view::PanelControl::show_out_state, c.cmd_out, 5, -1},
        {"output 999", &panels::view::PanelControl::show_out_state, c.cmd_out, 999, -1},
        {"HDCP off", &panels::view::PanelControl::show_hdcp_state, c.cmd_hdcp, 0, 0},
        {"HDCP 2", &panels::view::PanelControl::show_hdcp_state, c.cmd_hdcp, 2, -1},
        {"audio 4", &panels::view::PanelControl::show_asc_state, c.cmd_asc, 4, -1},
        {"INT SINE", &panels::view::PanelControl::show_asc_state, c.cmd_asc, 3, 2},
        {"LPCM 100", &panels::view::PanelControl::show_lpcm_state, c.cmd_lpcm, 100, -1},
        {"YUV422", &panels::view::PanelControl::show_csc_state, c.cmd_csc, 3, 2},
        {"10 BIT", &panels::view::PanelControl::show_deep_state, c.cmd_deep, 2, 1},
        {"autorun on", &panels::view::PanelControl::show_auto_state, c.cmd_auto_go, 1, 1},
        {"favourites 254", &panels::view::PanelControl::show_fav_state, c.cmd_fav, 254, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Every other row lit, to see that none of them changes.
        for (auto* b : f.area.findChildren<QPushButton*>()) common::view::set_back_color(b, kGreen);
        // This colour is neither green nor the button face, so a button the call skipped fails
        // whether it should have been lit or cleared.
        for (QPushButton* b : k.row) common::view::set_back_color(b, QColor(1, 2, 3));
        (c.*k.show)(k.v);
        // The index is cast to int so that the -1 of an unlit case never equals any position.
        for (std::size_t i = 0; i < k.row.size(); ++i)
            EXPECT_EQ(back_color(k.row[i]), static_cast<int>(i) == k.lit ? kGreen : button_face())
                << i;
        // Only the setup frame's buttons are checked for keeping green; std::find leaves out the
        // row under test, whose colours were checked above.
        for (auto* b : f.control.fra_setup->findChildren<QPushButton*>()) {
            if (std::find(k.row.begin(), k.row.end(), b) == k.row.end()) {
                EXPECT_EQ(back_color(b), kGreen) << b->objectName().toStdString();
            }
        }
    }
}

// Every button that starts an exchange looks before its first exchange as it does after:
// a flat fill of the button face, as the selectors and Panel Control's rows are.
TEST(ButtonLooks, ExchangeButtonsStartInTheButtonFace) {
    PanelsFixture f;
    QPushButton* const buttons[] = {
        f.desk.cmd_run,       f.desk.cmd_download,   f.status.cmd_refresh, f.pattern.cmd_upload,
        f.desk.cmd_check_all, f.desk.cmd_check_none, f.control.cmd_reset,  f.control.cmd_out[0]};
    for (QPushButton* b : buttons) {
        // The trace carries each button's text, so a failure names the button.
        SCOPED_TRACE(b->text().toStdString());
        // A fixed size puts the three sample points inside every button, whatever its text: near
        // the top-left, near the bottom-right and at the top middle.
        b->resize(110, 40);
        const QImage img = b->grab().toImage();
        // Colours are compared by their #rrggbb names, so alpha plays no part and a failure prints
        // readable values.
        for (const QPoint p : {QPoint(6, 5), QPoint(103, 34), QPoint(55, 5)})
            EXPECT_EQ(QColor(img.pixel(p)).name(), button_face().name()) << p.x() << "," << p.y();
    }
}

// Opens the setup panel in a 1200x740 area and checks each caption line of lab_setup. The line's
// buttons must straddle its middle, stay clear of Download, lie inside fra_setup and sit below the
// previous row.
TEST(PanelControlLayout, RowsBesideTheirCaptionsAndNothingUnderDownload) {
    PanelsFixture f;
    f.area.resize(1200, 740);
    // An 8-pixel margin on every side, as the fixture places the panels.
    f.control.place(f.area.rect().adjusted(8, 8, -8, -8));
    f.control.cmd_setup_Click();
    EXPECT_EQ(f.vc.gen.panel, common::kPanelSetup);
    EXPECT_FALSE(f.control.fra_setup->isHidden());
    EXPECT_FALSE(f.desk.cmd_download->isHidden());
    EXPECT_TRUE(f.desk.cmd_run->isHidden());
    // Here Download sits at (180, 140), unlike the (376, 150) it takes on the pattern and
    // favourite panels.
    EXPECT_EQ(f.desk.cmd_download->pos(), QPoint(180, 140));

    const QRect download = f.desk.cmd_download->geometry();
    // Maps a widget's top-left into the area's coordinates, so buttons inside fra_setup and the
    // label outside it are measured on one scale.
    const auto in_area = [&](const QWidget* w) {
        return QRect(w->mapTo(&f.area, QPoint()), w->size());
    };
    // The caption is one string whose lines are joined by CR LF. Each key below must equal a whole
    // line exactly, trailing blank included, or indexOf yields -1 and the ASSERT stops that row.
    const QStringList captions = common::view::caption(f.control.lab_setup).split("\r\n");
    // Holds the bottom of the previous row's first button; the starting -1 lets the first row pass
    // the order check.
    int last_top = -1;
    std::vector<std::pair<QString, std::span<QPushButton* const>>> rows = {
        {"Output Format = ", f.control.cmd_out},
        {"HDCP =", f.control.cmd_hdcp},
        {"Audio Source = ", f.control.cmd_asc},
        {"LPCM CH = ", f.control.cmd_lpcm},
        {"Color Space = ", f.control.cmd_csc},
        {"Deep Color = ", f.control.cmd_deep},
        {"Autorun = ", f.control.cmd_auto_go},
        {"My Favorite = ", f.control.cmd_fav},
        {"System Reset = ", std::span<QPushButton* const>(&f.control.cmd_reset, 1)}};
    // Uses the label's own font, so the measured lines have the height the label draws them with.
    const QFontMetrics fm(f.control.lab_setup->font());
    for (const auto& [caption, buttons] : rows) {
        SCOPED_TRACE(caption.toStdString());
        const int line = static_cast<int>(captions.indexOf(caption));
        ASSERT_GE(line, 0);
        // The caption's line, as the label lays it out.
        const int line_y = in_area(f.control.lab_setup).top() +
                           fm.boundingRect(QRect(0, 0, 4000, 4000), Qt::AlignLeft | Qt::AlignTop,
                                           QStringList(captions.mid(0, line + 1)).join('\n'))
                               .bottom() -
                           fm.height() / 2;
        // line_y is the middle of the caption's line: take the bounding box of all lines up to and
        // including it, then its bottom less half a line. With a 16-pixel line, the third caption
        // line gives a box about 48 high, bottom near 47, so line_y lands about 39 below the
        // label's top.
        for (QPushButton* b : buttons) {
            const QRect r = in_area(b);
            EXPECT_FALSE(r.intersects(download)) << b->objectName().toStdString();
            EXPECT_TRUE(r.top() <= line_y && line_y <= r.bottom()) << b->objectName().toStdString();
            // geometry() is in the parent's coordinates, so this keeps the button within the
            // frame's own rectangle.
            EXPECT_TRUE(f.control.fra_setup->rect().contains(b->geometry()));
            EXPECT_GT(r.top(), last_top);
        }
        // Only the first button decides where the next row must start.
        last_top = in_area(buttons.front()).bottom();
    }
    EXPECT_EQ(f.control.cmd_reset->text(), "Reset");
    EXPECT_EQ(f.control.cmd_out[3]->text(), "HDMI");
    EXPECT_EQ(f.control.cmd_asc[0]->text(), "EXT 7.1CH");
}

// With no port open, any attempt to send leaves a message in f.vc.ui.messages. The test checks
// three things: slider moves under a bulk update send nothing, refused typed values send nothing,
// and one accepted value tries exactly one word.
TEST(ColourRows, NothingGoesOutWhileABulkUpdateRunsOrTheTypedValueIsNotALevel) {
    // The port is closed: a word that tried to go out would raise "RS232 is disconnected !".
    PanelsFixture f;
    f.area.show();
    auto& p = f.pattern;
    // Pattern row 13 is the one whose panel shows the four colour rows.
    f.desk.lstv_pattern->select(13);
    p.cmd_pattern_Click();
    // The rows start disabled, and the "x" in each box shows whether a slider move writes its
    // value back.
    for (int i = 0; i < 4; ++i) {
        p.txt_color_setting[i]->setEnabled(true);
        p.hsr_color_setting[i]->setEnabled(true);
        p.txt_color_setting[i]->setText("x");
    }
    {
        // The guard lives until the end of the block; slider moves made while it lives neither
        // send nor rewrite the boxes.
        panels::view::BulkUpdate bulk(f.vc.gen);
        for (int i = 0; i < 4; ++i) p.hsr_color_setting[i]->setValue(50 + i);
    }
    EXPECT_TRUE(f.vc.ui.messages.empty());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.txt_color_setting[i]->text(), "x") << i;

    // The refused texts are: above 255, negative, not all digits, a blank, empty, and a four-digit
    // number.
    for (const char* typed : {"256", "-1", "1a", " ", "", "1000"}) {
        SCOPED_TRACE(typed);
        p.txt_color_setting[0]->setText(typed);
        // 13 is the carriage return that Enter produces.
        p.txt_color_setting_KeyPress(0, 13);
        EXPECT_TRUE(f.vc.ui.messages.empty());
        // 50 is the value the bulk update left, so a refused text does not move the slider.
        EXPECT_EQ(p.hsr_color_setting[0]->value(), 50);
        EXPECT_EQ(p.txt_color_setting[0]->text(), typed);
        // The whole refused text stays selected, so the next keys typed replace it.
        EXPECT_EQ(p.txt_color_setting[0]->selectedText(), typed);
    }
    // A valid value tries one word: the slider it moves sends none of its own.
    p.txt_color_setting[0]->setText("7");
    // The accepted value moves the slider. The slider's own change must not add a second word, so
    // exactly one message appears.
    p.txt_color_setting_KeyPress(0, 13);
    EXPECT_EQ(f.vc.ui.texts(), QStringList{"RS232 is disconnected !"});
    EXPECT_EQ(p.hsr_color_setting[0]->value(), 7);
    // The bulk flag is false again once the guard's block ends, and it stays false through the
    // handler.
    EXPECT_FALSE(f.vc.gen.bulk_update);
}

// Keys the user types on while a box handles Enter: they reach the queue the moment the
// box gets Enter.
class TypedOn : public QObject {
  public:
    TypedOn(QWidget* box, QString text) : box_(box), text_(std::move(text)) {
        // An event filter sees the box's events before the box does.
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return &&
            !text_.isEmpty()) {
            // std::exchange empties text_, so only the first Enter posts the keys. Each character
            // becomes a press and a release whose key is Qt::Key_0 plus its offset from '0', which
            // fits digits only. postEvent queues them, so they reach the box only when the event
            // loop runs.
            for (const QChar c : std::exchange(text_, QString()))
                for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease})
                    QCoreApplication::postEvent(
                        box_, new QKeyEvent(t, Qt::Key_0 + (c.unicode() - '0'), Qt::NoModifier,
                                            QString(c)));
        }
        // Returning false lets the box handle Enter itself.
        return false;
    }

  private:
    QWidget* box_;
    QString text_;
};

// The digits typed after Enter land in the box once Enter has been handled, over the text
// it selected: none is lost.
TEST(ColourRows, DigitsTypedWhileEnterIsHandledAreNotLost) {
    PanelsFixture f;
    FakeDevice* fake = f.open_fake_port();
    ASSERT_NE(fake, nullptr);
    f.area.show();
    auto& p = f.pattern;
    f.desk.lstv_pattern->select(13);
    p.cmd_pattern_Click();
    // Box 0 of the colour rows.
    QLineEdit* box = p.txt_color_setting[0];
    box->setEnabled(true);
    box->setText("7");
    const auto enter = [box] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        // sendEvent is synchronous: the box's Enter handler has finished by the time enter()
        // returns.
        QCoreApplication::sendEvent(box, &press);
    };
    // Posts "8" and "9" the moment the first Enter arrives.
    TypedOn typed(box, "89");
    enter();
    EXPECT_EQ(box->text(), "7") << "nothing typed gets into the running handler";
    // Delivers the posted keys. The handler left "7" selected, so the digits replace it.
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), "89");
    enter();
    // Each accepted value is written as CRR plus three digits: 7 becomes "CRR007" and 89 becomes
    // "CRR089".
    EXPECT_EQ(fake->writes, (std::vector<QByteArray>{"CRR007", "CRR089"}));
    EXPECT_TRUE(f.vc.ui.messages.empty());
}

TEST(ColourRows, FocusSelectsTheWholeText) {
    PanelsFixture f;
    f.area.show();
    // Focus only moves inside the active window, so the test cannot run on a platform that does
    // not activate it.
    QApplication::setActiveWindow(&f.area);
    if (!f.area.isActiveWindow()) GTEST_SKIP() << "this platform activates no window";
    auto& p = f.pattern;
    for (int i = 0; i < 4; ++i) {
        p.txt_color_setting[i]->show();
        p.txt_color_setting[i]->setEnabled(true);
        // A leading blank in each text shows that the selection covers all of it, blank included.
        p.txt_color_setting[i]->setText(QStringLiteral(" 12%1").arg(i));
    }
    // The order is shuffled, so each focus arrives from another box.
    for (int i : {2, 0, 3}) {
        SCOPED_TRACE(i);
        // QLineEdit on its own selects all text only for Tab, Backtab and shortcut focus; a mouse
        // focus shows the box selects its text on that reason too.
        p.txt_color_setting[i]->setFocus(Qt::MouseFocusReason);
        // Runs anything the focus change posted before the selection is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(p.txt_color_setting[i]->selectedText(), QStringLiteral(" 12%1").arg(i));
    }
}

}  // namespace
}  // namespace velmar::test
