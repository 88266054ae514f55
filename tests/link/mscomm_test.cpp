// The serial control stand-in: the COM map and the line settings text.

#include "link/mscomm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "link/fake_device.h"

namespace velmar::test {
namespace {

using link::PortInfo;

// COM n resolves to a link named COMn in the link folder when one exists, else to the nth reported
// port, with the adapter flagged true ordered ahead of the built-in port. So COM1 is /dev/ttyUSB0
// and COM2 is /dev/ttyS0.
TEST(MSComm, ComMapPrefersLinkInFolderThenTheReportedPorts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("COM3")));
    // The link's target never exists, so COM5 names that path but is not present.
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("COM5")));  // dangling
    link::MSComm comm;
    comm.setLinkFolder(dir.path());
    comm.setPortLister([] {
        return std::vector<PortInfo>{{"ttyS0", "/dev/ttyS0", "", false},
                                     {"ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", true}};
    });
    struct Case {
        int port;
        QString device;
        bool present;
    } cases[] = {
        {1, "/dev/ttyUSB0", true},  // the adapter comes first
        {2, "/dev/ttyS0", true},
        {3, "/dev/null", true},
        {4, "", false},  // past the reported ports, no link: nothing
        {5, dir.filePath("gone"), false},
    };
    // The table always has eight entries, one per COM number, whether or not anything is behind
    // it.
    const std::vector<link::ComTarget> targets = comm.targets();
    ASSERT_EQ(targets.size(), 8u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(targets[c.port - 1].device, c.device);
        EXPECT_EQ(targets[c.port - 1].present, c.present);
    }

    // Choosing a number succeeds even when nothing usable is behind it; only the open fails.
    ASSERT_TRUE(comm.setCommPort(5));
    EXPECT_FALSE(comm.setPortOpen(true));  // a dangling link does not fall back
    EXPECT_FALSE(comm.PortOpen());
    EXPECT_EQ(comm.openError().kind, link::OpenFailure::Missing);
    EXPECT_EQ(comm.openError().device, dir.filePath("gone"));
}

TEST(MSComm, OpenPortKeepsItsDeviceWhenTheListingDropsIt) {
    // The system's probe of a built-in port fails while this program holds it open.
    std::vector<PortInfo> listed{{"ttyS0", "/dev/ttyS0", "", false}};
    link::MSComm comm;
    QTemporaryDir empty;
    comm.setLinkFolder(empty.path());
    // The lister captures `listed` by reference, so clearing it later changes what the next
    // listing reports.
    comm.setPortLister([&] { return listed; });
    auto dev = std::make_unique<FakeDevice>();
    FakeDevice* fake = dev.get();
    comm.setDevice(std::move(dev));
    ASSERT_TRUE(comm.setCommPort(1));
    ASSERT_TRUE(comm.setPortOpen(true));
    EXPECT_EQ(fake->opened_path, "/dev/ttyS0");
    listed.clear();
    // While the port is open, COM1 keeps the device it opened even though the listing no longer
    // reports it.
    EXPECT_EQ(comm.targets()[0].device, "/dev/ttyS0");
    comm.setPortOpen(false);
    // Once closed, the empty listing decides, and COM1 maps to nothing.
    EXPECT_EQ(comm.targets()[0].device, "");
}

// Settings text is baud, parity letter in either case, data bits and stop bits. A zero or
// non-numeric baud, an unknown parity, nine data bits, three stop bits or a missing field is
// refused.
TEST(MSComm, SettingsText) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"19200,N,8,1", true}, {"9600,e,7,2", true},   {"19200,X,8,1", false},
        {"fast,N,8,1", false}, {"19200,N,9,1", false}, {"19200,N,8", false},
        {"0,N,8,1", false},    {"19200,N,8,3", false},
    };
    link::MSComm comm;
    for (const auto& c : cases) EXPECT_EQ(comm.setSettings(c.text), c.ok) << c.text;
    EXPECT_EQ(comm.Settings(), "9600,e,7,2");  // a refused text leaves the last good one
}

TEST(MSComm, CommPortRefusesBadNumber) {
    link::MSComm comm;
    // Zero is refused.
    EXPECT_FALSE(comm.setCommPort(0));
    EXPECT_TRUE(comm.setCommPort(2));
    EXPECT_EQ(comm.CommPort(), 2);
}

}  // namespace
}  // namespace velmar::test
