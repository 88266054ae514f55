// Why the real serial device did not open, told apart from what the system shows of the
// device: the same Qt error stands for a denied open and for a lock held elsewhere.

#include "link/qt_serial_device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include "support/as_nobody.h"
#include "support/pty.h"

namespace velmar::test {
namespace {

using link::OpenFailure;

TEST(QtSerialDevice, OpenFailureKinds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Pty held;
    ASSERT_FALSE(held.path().isEmpty());
    QSerialPort other;  // another program holding the device
    other.setPortName(held.path());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));

    struct Case {
        const char* name;
        QString path;
        OpenFailure kind;
    } cases[] = {
        {"Missing", dir.filePath("no-such-tty"), OpenFailure::Missing},
        {"PlainFile", dir.filePath("plain"), OpenFailure::NotSerial},
        {"Folder", dir.path(), OpenFailure::NotSerial},
        {"CharacterDeviceThatIsNoTty", "/dev/null", OpenFailure::NotSerial},
        {"LockedByAnother", held.path(), OpenFailure::Busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link::QtSerialDevice dev;
        EXPECT_FALSE(dev.open(c.path, {}));
        EXPECT_FALSE(dev.isOpen());
        const link::OpenError e = dev.open_error();
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.device, c.path);
        EXPECT_FALSE(e.system_text.isEmpty());
    }

    other.close();
    link::QtSerialDevice dev;
    EXPECT_TRUE(dev.open(held.path(), {})) << "free again once the other lets go";
}

// Root opens any device, so this runs as "nobody".
TEST(QtSerialDevice, PermissionDeniedNamesOwnerAndGroup) {
    RUN_AS_NOBODY_WHEN_ROOT();
    Pty pty;
    ASSERT_FALSE(pty.path().isEmpty());
    const QByteArray name = QFile::encodeName(pty.path());
    ASSERT_EQ(::chmod(name.constData(), S_IRUSR | S_IRGRP | S_IWGRP), 0);
    link::QtSerialDevice dev;
    EXPECT_FALSE(dev.open(pty.path(), {}));
    const link::OpenError e = dev.open_error();
    EXPECT_EQ(e.kind, OpenFailure::PermissionDenied);
    EXPECT_FALSE(e.owner.isEmpty());
    EXPECT_FALSE(e.group.isEmpty());
    EXPECT_TRUE(e.group_may_use);
}

}  // namespace
}  // namespace velmar::test
