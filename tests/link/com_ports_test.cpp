// Which device each COM number reaches: the order of the reported ports, the link folder
// before them, and the texts that name a port.

#include "link/com_ports.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace velmar::test {
namespace {

using link::PortInfo;

PortInfo builtin(const char* name) {
    return {name, QStringLiteral("/dev/") + name, "", false};
}
PortInfo usb(const char* name) {
    return {name, QStringLiteral("/dev/") + name, "USB serial adapter", true};
}

TEST(ComOrder, AdaptersFirstThenByNameWithNumbersAsNumbers) {
    struct Case {
        const char* name;
        std::vector<PortInfo> reported;
        QStringList com_order;  // COM1, COM2, ...
    } cases[] = {
        {"NoPorts", {}, {}},
        {"OneAdapter", {builtin("ttyS0"), usb("ttyUSB0")}, {"ttyUSB0", "ttyS0"}},
        {"PhantomBuiltInAndTwoAdapters",
         {builtin("ttyS0"), usb("ttyUSB1"), usb("ttyUSB0")},
         {"ttyUSB0", "ttyUSB1", "ttyS0"}},
        {"AcmDevicesAreAdaptersToo",
         {usb("ttyACM1"), builtin("ttyS0"), usb("ttyUSB0"), usb("ttyACM0")},
         {"ttyACM0", "ttyACM1", "ttyUSB0", "ttyS0"}},
        {"NumbersComparedAsNumbers",
         {usb("ttyUSB10"), builtin("ttyS10"), usb("ttyUSB9"), builtin("ttyS2")},
         {"ttyUSB9", "ttyUSB10", "ttyS2", "ttyS10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got;
        for (const PortInfo& p : link::com_order(c.reported)) got << p.name;
        EXPECT_EQ(got, c.com_order);
    }
}

TEST(ComOrder, NaturalOrderIsStrict) {
    EXPECT_TRUE(link::natural_less("ttyUSB9", "ttyUSB10"));
    EXPECT_FALSE(link::natural_less("ttyUSB10", "ttyUSB9"));
    // Equal as numbers, still ordered one way only.
    EXPECT_NE(link::natural_less("ttyS01", "ttyS1"), link::natural_less("ttyS1", "ttyS01"));
    EXPECT_FALSE(link::natural_less("ttyS1", "ttyS1"));
}

TEST(ComTarget, LinkFolderFirstThenReportedPortsAndTheirTexts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("COM1")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("COM2")));
    // The device behind COM1's link is also reported: its description shows with the link.
    const std::vector<PortInfo> ordered = {
        {"null", "/dev/null", "Bit bucket", false}, usb("ttyUSB0"), builtin("ttyS0")};
    struct Case {
        int n;
        QString text;
    } cases[] = {
        {1, "/dev/null \u00b7 Bit bucket, link " + dir.filePath("COM1")},
        {2, dir.filePath("gone") + " \u00b7 link " + dir.filePath("COM2") + " (not present)"},
        {3, "/dev/ttyS0"},  // the third reported port, which has no description
        {4, "No device behind COM4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(link::com_target_text(c.n, link::com_target(c.n, dir.path(), ordered)), c.text);
    }
    EXPECT_EQ(link::com_target_text(2, link::com_target(2, "/nonexistent", ordered)),
              "/dev/ttyUSB0 \u00b7 USB serial adapter");
}

}  // namespace
}  // namespace velmar::test
