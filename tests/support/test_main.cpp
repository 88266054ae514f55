#include <gtest/gtest.h>

#include <QApplication>

// Every test binary runs with a QApplication, offscreen unless told otherwise,
// so widget tests and timers work without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
