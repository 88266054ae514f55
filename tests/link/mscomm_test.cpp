// The serial control stand-in: the COM map and the line settings text.

#include "link/mscomm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velmar::test {
namespace {

TEST(MSComm, ComMapPrefersLinkInFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("COM3")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("COM5")));  // dangling
    link::MSComm comm;
    comm.setLinkFolder(dir.path());
    struct Case {
        int port;
        QString path;
    } cases[] = {
        {3, dir.filePath("COM3")},
        {5, dir.filePath("COM5")},
        {1, "/dev/ttyS0"},
        {8, "/dev/ttyS7"},
    };
    for (const auto& c : cases) EXPECT_EQ(comm.devicePath(c.port), c.path) << c.port;

    ASSERT_TRUE(comm.setCommPort(5));
    EXPECT_FALSE(comm.setPortOpen(true));  // a dangling link does not fall back
    EXPECT_FALSE(comm.PortOpen());
}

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
    EXPECT_FALSE(comm.setCommPort(0));
    EXPECT_TRUE(comm.setCommPort(2));
    EXPECT_EQ(comm.CommPort(), 2);
}

}  // namespace
}  // namespace velmar::test
