// The transfers' handling of a port that fails under them, and COMPARE, over an in-memory
// port; the traffic itself is tested end to end against velmar-sim (tests/e2e).

#include "edid/view/edid_transfers.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/view/colours.h"
#include "edid/hex_text.h"
#include "edid/view/edid_windows.h"
#include "link/fake_device.h"
#include "support/view_context.h"

namespace velmar::test {
namespace {

using common::EdidImage;
using edid::view::EdidTransfers;
using edid::view::EdidWindows;

constexpr int kWrite = EdidWindows::kWriteWindow;
constexpr int kRead = 2;

// Members are built in declaration order, so windows exists before t takes it by reference; both
// share vc.ctx and use frame as parent.
struct Transfers : ::testing::Test {
    ViewContext vc;
    QWidget frame;
    EdidWindows windows{vc.ctx, &frame};
    EdidTransfers t{vc.ctx, windows, &frame};
    // Stays null until open_port runs, and the closed-port test relies on never calling it.
    FakeDevice* fake = nullptr;

    void open_port() {
        auto dev = std::make_unique<FakeDevice>();
        // The raw pointer is taken before the move, because dev is empty once vc.link has it.
        fake = dev.get();
        vc.link.set_device(std::move(dev));
        vc.link.set_com_port(1);
        vc.link.set_comm();
        // An ASSERT in a void helper only leaves open_port, so the test goes on even if the port
        // did not open.
        ASSERT_TRUE(vc.link.port_open());
    }
};

TEST_F(Transfers, AByteThatCannotBeSentEndsTheWriteAtOnce) {
    struct Case {
        const char* name;
        void (*fail)(FakeDevice&);
    } cases[] = {
        {"output stops draining", [](FakeDevice& f) { f.stuck_output = 1; }},
        {"port lost", [](FakeDevice& f) { f.lose(); }},
    };
    // Each case opens a fresh port and device, so one case's failure cannot carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open_port();
        int bytes = 0;
        // Six-byte writes are answered by echoing them back; every other write counts as one data
        // byte, and the tenth triggers the case's failure.
        fake->on_write = [&](FakeDevice& f, const QByteArray& w) {
            if (w.size() == 6) {
                f.chunks.push_back(w);  // the source command and EWR001 are answered
            } else if (++bytes == 10) {
                c.fail(f);
            }
        };
        vc.module.write_buf = EdidImage(0x42);
        windows.set_write_buttons(true);  // as after a valid file load
        t.cmd_write_Click();

        // Exactly ten shows the transfer stopped at the failing byte rather than sending the rest.
        EXPECT_EQ(bytes, 10) << "no byte after the one that failed";
        EXPECT_EQ(t.msg_text(), "Writing WRITE data ...\r\nWRITE timeout error !\r\n");
        EXPECT_EQ(t.lab_pass->text(), "FAIL");
        EXPECT_TRUE(windows.cmd_write->isEnabled());
        EXPECT_EQ(common::view::back_color(windows.cmd_write), common::view::button_face());
        // The receive timer must be stopped as well as the message and label set.
        EXPECT_FALSE(vc.link.rx_timer_active());
    }
}

TEST_F(Transfers, CompareUsesTheImagesNotTheWindows) {
    EdidImage img;
    // Every index holds a different value, so any byte compared against the wrong offset would
    // mismatch.
    for (int i = 0; i < 256; ++i) img[i] = uint8_t(i);
    vc.module.write_buf = img;
    vc.module.read_buf = img;
    windows.buf2win(1, kWrite);
    windows.set_write_buttons(true);  // as after a valid file load
    windows.buf2win(2, kRead);
    windows.set_read_shows_image(true);
    // Both images change, neither window: the windows differ from the images, which match.
    vc.module.write_buf[20] = vc.module.read_buf[20] = 0xEE;

    // PASS here shows the compare read the images, because the windows still hold the old byte at
    // index 20.
    t.cmd_compare_Click();
    EXPECT_EQ(t.msg_text(), "Comparing ...\r\nMatch entirely.");
    EXPECT_EQ(t.lab_pass->text(), "PASS");
    EXPECT_EQ(t.lab_pass->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_TRUE(t.cmd_ok->isEnabled());
    EXPECT_TRUE(vc.ui.messages.empty());

    // Clearing the file leaves the compare with an empty image, so it reports that and leaves the
    // label blank.
    windows.cmd_clear_file_Click();
    t.cmd_compare_Click();
    EXPECT_EQ(vc.ui.texts(), QStringList{"READ or WRITE data is empty!"});
    EXPECT_EQ(t.lab_pass->text(), "");
}

// open_port is never called, so each transfer finds the link closed and raises its own disconnect
// message.
TEST_F(Transfers, ClosedPortReportsLinkErrors) {
    vc.module.write_buf = EdidImage(0x42);
    windows.set_write_buttons(true);
    t.cmd_write_Click();
    EXPECT_EQ(t.msg_text(), "Writing WRITE data ...\r\nLink Error !");
    t.cmd_read_Click();
    EXPECT_EQ(windows.read_text(), "Reading HDMI/DVI-OUT's edid ...\r\nLink Error !\r\n");
    EXPECT_EQ(vc.ui.texts(), (QStringList{"RS232 is disconnected !", "RS232 is disconnected !"}));
}

}  // namespace
}  // namespace velmar::test
