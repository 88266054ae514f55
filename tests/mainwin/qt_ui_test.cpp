/*
 * Checks three QtUi behaviours against a running Qt event loop. First, qt_name_filters turns
 * "description|patterns" pairs into Qt name filters. Second, message() shows its texts as plain
 * text and maps the pressed button to an Answer. Third, a long second text wraps without splitting
 * a path and the box stays within the screen. Each message test queues a zero-delay timer before
 * the call. The timer fires inside the modal box's own event loop, inspects the active modal
 * widget and closes it with done(), and only then does message() return. shown_lines rebuilds the
 * label's wrapping in a QTextDocument so the wrapped lines can be examined.
 */
#include "mainwin/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>

namespace velmar::mainwin {
namespace {

// Patterns are appended to the description in parentheses, and a description's own parenthesised
// part is replaced by them, as "All (*.*)|*" becomes "All (*)". A ';' between patterns becomes a
// blank, and a last description with no pattern after it is dropped.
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
        // message() does not return until the modal box closes. This timer is queued before the
        // call, so it runs inside the box's event loop, records what the box shows and closes it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            format = box->textFormat();
            shown = box->text();
            informative = box->informativeText();
            // The second text sits in a separate label, found by its object name. If that label is
            // missing, informative_format keeps AutoText and the check below fails.
            if (auto* l = box->findChild<QLabel*>("qt_msgbox_informativelabel"))
                informative_format = l->textFormat();
            // done() closes the box with this standard button's value. The EXPECT below checks
            // that message() turns it into the case's Answer.
            box->done(c.press);
        });
        QtUi ui;
        EXPECT_EQ(ui.message(c.text, common::MsgIcon::Question, c.buttons, c.informative), c.want)
            << c.name;
        // PlainText rather than AutoText, so that "<b>a</b>" in a file name shows literally
        // instead of being rendered bold.
        EXPECT_EQ(format, Qt::PlainText) << c.name;
        EXPECT_EQ(shown, c.text) << c.name;
        EXPECT_EQ(informative, c.informative) << c.name;
        // Without a second text there is no format worth checking, so this check runs only when
        // one is given.
        if (!c.informative.isEmpty()) {
            EXPECT_EQ(informative_format, Qt::PlainText) << c.name;
        }
    }
}

// The lines `label` shows its text in, wrapped as a label wraps at its width.
QStringList shown_lines(const QLabel* label) {
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    // A zero margin and the label's contents width make the document wrap at the same width as the
    // label's text area.
    doc.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setPlainText(label->text());
    doc.setTextWidth(label->contentsRect().width());
    (void)doc.size();  // lays the text out
    QStringList lines;
    // Each block is one paragraph, split at '\n', and holds one or more laid-out lines. Each
    // line's text is cut out of its block by start and length, so no entry contains a line break.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            lines << b.text().mid(line.textStart(), line.textLength());
        }
    return lines;
}

// Each path listed in `paths` must appear whole within one wrapped line, and the joined lines must
// still hold the whole text. The 300-character path has no path to keep, so only the box's width
// is checked for it.
TEST(QtUi, SecondTextKeepsEveryPathOnOneLine) {
    struct Case {
        const char* name;
        QString text;
        QString informative;
        QStringList paths;  // each shown whole on one line
    } cases[] = {
        {"a device after words",
         "RS232 can not work on COM 1: !",
         "Permission denied on /dev/ttyUSB0. Its group dialout may use it: join that group "
         "with\n    sudo usermod -aG dialout $USER\nthen log out and in again.",
         {"/dev/ttyUSB0."}},
        {"a long link path",
         "RS232 can not work on COM 3: !",
         "No such device: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0.\nPorts "
         "present: COM1: /dev/ttyS0, COM2: /dev/ttyUSB0.",
         {"/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0.", "/dev/ttyS0,"}},
        {"a path wider than the screen allows",
         "RS232 can not work on COM 3: !",
         "No such device: /dev/" + QString(300, u'x') + ".",
         {}},
    };
    // The available geometry leaves out areas such as task bars, so the bound is the width a
    // window can really use.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        QStringList lines;
        int width = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (auto* l = box->findChild<QLabel*>("qt_msgbox_informativelabel"))
                lines = shown_lines(l);
            width = box->width();
            box->done(QMessageBox::Ok);
        });
        QtUi ui;
        ui.message(c.text, common::MsgIcon::None, common::MsgButtons::Ok, c.informative);
        // All whitespace is removed from both sides before comparing, because wrapping may drop or
        // move blanks at a break. Every other character must still appear, in order.
        const auto without_blanks = [](QString t) { return t.remove(QRegularExpression("\\s")); };
        EXPECT_EQ(without_blanks(lines.join(QString())).toStdString(),
                  without_blanks(c.informative).toStdString())
            << c.name << ": the whole text shows";
        for (const QString& path : c.paths)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const QString& l) { return l.contains(path); }))
                << c.name << ": " << path.toStdString() << " in\n"
                << lines.join(u'\n').toStdString();
        // The box must not grow past the screen, even when a path cannot be broken.
        EXPECT_LE(width, screen.width()) << c.name;
    }
}

}  // namespace
}  // namespace velmar::mainwin
