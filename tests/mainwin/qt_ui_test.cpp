#include "mainwin/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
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
        common::MsgButtons buttons;
        QMessageBox::StandardButton press;
        common::Answer want;
    } cases[] = {
        {"file name that looks like markup", "/home/u/<b>a</b>.hex exists. Overwrite it ?",
         common::MsgButtons::YesNoCancel, QMessageBox::No, common::Answer::No},
        {"plain box", "RS232 is disconnected !", common::MsgButtons::Ok, QMessageBox::Ok,
         common::Answer::Ok},
    };
    for (const auto& c : cases) {
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            shown = box->text();
            box->done(c.press);
        });
        QtUi ui;
        EXPECT_EQ(ui.message(c.text, common::MsgIcon::Question, c.buttons), c.want) << c.name;
        EXPECT_EQ(format, Qt::PlainText) << c.name;
        EXPECT_EQ(shown, c.text) << c.name;
    }
}

}  // namespace
}  // namespace velmar::mainwin
