#include "mainwin/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

namespace velmar::mainwin {
namespace {

TEST(QtUi, FilterPairsBecomeQtNameFilters) {
    struct Case {
        const char* name;
        const char* filter;
        QStringList want;
    } cases[] = {
        {"one pair", "Text (*.txt)|*.txt", {"Text (*.txt)"}},
        {"two pairs, description without patterns",
         "EDID hex|*.hex|EDID bin|*.bin",
         {"EDID hex (*.hex)", "EDID bin (*.bin)"}},
        {"several patterns", "EDID files (*.hex;*.bin)|*.hex;*.bin", {"EDID files (*.hex *.bin)"}},
        {"description shows other patterns than it matches", "All (*.*)|*", {"All (*)"}},
        {"dangling description ignored", "Text|*.txt|Orphan", {"Text (*.txt)"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qt_name_filters(c.filter), c.want) << c.name;
}

TEST(QtUi, MessageTextIsShownAsGivenAndTheBoxAnswers) {
    struct Case {
        const char* name;
        QString text;
        QString informative;
        common::MsgButtons buttons;
        QMessageBox::StandardButton press;
        common::Answer want;
    } cases[] = {
        {"file name that looks like markup", "/home/u/<b>a</b>.hex exists. Overwrite it ?", "",
         common::MsgButtons::YesNoCancel, QMessageBox::No, common::Answer::No},
        {"plain box", "RS232 is disconnected !", "", common::MsgButtons::Ok, QMessageBox::Ok,
         common::Answer::Ok},
        {"second text, also never markup", "RS232 can not work on COM 1: !",
         "Permission denied on /dev/<i>x</i>. Its group dialout may use it", common::MsgButtons::Ok,
         QMessageBox::Ok, common::Answer::Ok},
    };
    for (const auto& c : cases) {
        Qt::TextFormat format = Qt::AutoText;
        Qt::TextFormat informative_format = Qt::AutoText;
        QString shown;
        QString informative;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            shown = box->text();
            informative = box->informativeText();
            if (auto* l = box->findChild<QLabel*>("qt_msgbox_informativelabel"))
                informative_format = l->textFormat();
            box->done(c.press);
        });
        QtUi ui;
        EXPECT_EQ(ui.message(c.text, common::MsgIcon::Question, c.buttons, c.informative), c.want)
            << c.name;
        EXPECT_EQ(format, Qt::PlainText) << c.name;
        EXPECT_EQ(shown, c.text) << c.name;
        EXPECT_EQ(informative, c.informative) << c.name;
        if (!c.informative.isEmpty()) {
            EXPECT_EQ(informative_format, Qt::PlainText) << c.name;
        }
    }
}

}  // namespace
}  // namespace velmar::mainwin
